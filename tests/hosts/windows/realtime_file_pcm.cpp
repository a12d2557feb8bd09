// An ALSA output device for the Wine sessions: a sound card that plays s16
// mono 48 kHz in real time and writes what it plays to a file. ALSA's own
// null device takes every sample the moment it is written, so behind it
// Wine's audio runs as fast as the program feeds it, nothing stays queued,
// and a program one period late is heard as a gap that no card would play
// with the program's buffers still queued. This card plays from its queue at
// the sample rate. When the queue runs out it stops, as a card does (an
// underrun), and the time until it is started again is written as the
// silence it was. Samples reach the file when they are played, so what Wine
// queued and then took back never does. The file is appended to, never
// truncated: whoever reads it empties it first.
//
//   pcm_type.realtime_file { lib "PATH/libasound_module_pcm_realtime_file.so" }
//   pcm.!default { type realtime_file  file "PATH/sound.raw" }
#include <alsa/asoundlib.h>
#include <alsa/pcm_external.h>
#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr unsigned kRateHz = 48000;
constexpr std::uint64_t kNsPerSecond = 1000000000;

struct Card {
    snd_pcm_ioplug_t io{};
    int fileFd = -1;
    int pollFd = -1;
    std::vector<std::int16_t> ring;      // the queue, buffer_size frames, by the ring position
    std::uint64_t startNs = 0;           // when the card last started
    std::uint64_t playedSinceStart = 0;  // frames played since then
    bool dry = false;                    // it ran dry, and has not started again since
    std::uint64_t dryFromNs = 0;         // when it ran dry
};

std::uint64_t NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * kNsPerSecond + static_cast<std::uint64_t>(now.tv_nsec);
}

std::uint64_t FramesIn(std::uint64_t ns) { return ns * kRateHz / kNsPerSecond; }

void WriteAll(int fd, const void* data, std::size_t count)
{
    const char* bytes = static_cast<const char*>(data);
    while (count > 0) {
        const ssize_t written = write(fd, bytes, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

Card& CardOf(snd_pcm_ioplug_t* io) { return *static_cast<Card*>(io->private_data); }

// Plays what is due by now from the queue and writes it to the file; false
// when the queue ran out first, which leaves the card dry. A card stops once
// its last queued frame has played (Wine's stop threshold is the whole
// buffer), so a queue played out to the frame has run dry too.
bool Play(Card& card, snd_pcm_uframes_t& played)
{
    snd_pcm_ioplug_t& io = card.io;
    const std::uint64_t due = FramesIn(NowNs() - card.startNs) - card.playedSinceStart;
    const snd_pcm_uframes_t queued = snd_pcm_ioplug_hw_avail(&io, io.hw_ptr, io.appl_ptr);
    played = due < queued ? static_cast<snd_pcm_uframes_t>(due) : queued;
    for (snd_pcm_uframes_t done = 0, at = io.hw_ptr % io.buffer_size; done < played;) {
        const snd_pcm_uframes_t chunk = std::min(played - done, io.buffer_size - at);
        WriteAll(card.fileFd, card.ring.data() + at, chunk * sizeof(std::int16_t));
        done += chunk;
        at = (at + chunk) % io.buffer_size;
    }
    card.playedSinceStart += played;
    if (due < queued) return true;
    card.dry = true;
    card.dryFromNs = card.startNs + card.playedSinceStart * kNsPerSecond / kRateHz;
    return false;
}

int HwParams(snd_pcm_ioplug_t* io, snd_pcm_hw_params_t*)
{
    CardOf(io).ring.assign(io->buffer_size, 0);
    return 0;
}

int Start(snd_pcm_ioplug_t* io)
{
    Card& card = CardOf(io);
    const std::uint64_t now = NowNs();
    if (card.dry) {
        const std::vector<char> silence(FramesIn(now - card.dryFromNs) * sizeof(std::int16_t), 0);
        WriteAll(card.fileFd, silence.data(), silence.size());
    }
    card.dry = false;
    card.startNs = now;
    card.playedSinceStart = 0;
    return 0;
}

int Stop(snd_pcm_ioplug_t* io)
{
    Card& card = CardOf(io);
    // Stopped on purpose: what was due until now has been heard, the rest not.
    snd_pcm_uframes_t played = 0;
    if (io->state == SND_PCM_STATE_RUNNING) Play(card, played);
    card.dry = false;
    return 0;
}

snd_pcm_sframes_t Pointer(snd_pcm_ioplug_t* io)
{
    const snd_pcm_uframes_t at = io->hw_ptr % io->buffer_size;
    if (io->state != SND_PCM_STATE_RUNNING) return static_cast<snd_pcm_sframes_t>(at);
    snd_pcm_uframes_t played = 0;
    if (!Play(CardOf(io), played)) return -EPIPE;
    // Less than the whole queue played, so less than a whole ring: the ring
    // position tells ALSA how far the card got.
    return static_cast<snd_pcm_sframes_t>((at + played) % io->buffer_size);
}

// Samples queued at the application's position.
snd_pcm_sframes_t Transfer(snd_pcm_ioplug_t* io, const snd_pcm_channel_area_t* areas, snd_pcm_uframes_t offset,
                           snd_pcm_uframes_t size)
{
    Card& card = CardOf(io);
    const char* from = static_cast<const char*>(areas->addr) + (areas->first + offset * areas->step) / 8;
    for (snd_pcm_uframes_t done = 0, at = io->appl_ptr % io->buffer_size; done < size;) {
        const snd_pcm_uframes_t chunk = std::min(size - done, io->buffer_size - at);
        std::memcpy(card.ring.data() + at, from + done * sizeof(std::int16_t), chunk * sizeof(std::int16_t));
        done += chunk;
        at = (at + chunk) % io->buffer_size;
    }
    return static_cast<snd_pcm_sframes_t>(size);
}

int Close(snd_pcm_ioplug_t* io)
{
    Card* card = &CardOf(io);
    if (card->fileFd >= 0) close(card->fileFd);
    if (card->pollFd >= 0) close(card->pollFd);
    delete card;
    return 0;
}

const snd_pcm_ioplug_callback_t kCallbacks = [] {
    snd_pcm_ioplug_callback_t callbacks{};
    callbacks.start = Start;
    callbacks.stop = Stop;
    callbacks.pointer = Pointer;
    callbacks.transfer = Transfer;
    callbacks.hw_params = HwParams;
    callbacks.close = Close;
    return callbacks;
}();

int SetConstraints(snd_pcm_ioplug_t* io)
{
    const unsigned accesses[] = {SND_PCM_ACCESS_RW_INTERLEAVED};
    const unsigned formats[] = {SND_PCM_FORMAT_S16_LE};
    int err = snd_pcm_ioplug_set_param_list(io, SND_PCM_IOPLUG_HW_ACCESS, 1, accesses);
    if (err >= 0) err = snd_pcm_ioplug_set_param_list(io, SND_PCM_IOPLUG_HW_FORMAT, 1, formats);
    if (err >= 0) err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_CHANNELS, 1, 1);
    if (err >= 0) err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_RATE, kRateHz, kRateHz);
    if (err >= 0) err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_PERIOD_BYTES, 64, 1 << 20);
    if (err >= 0) err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_PERIODS, 2, 1024);
    if (err >= 0) err = snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_BUFFER_BYTES, 128, 1 << 22);
    return err;
}

}  // namespace

extern "C" {

SND_PCM_PLUGIN_DEFINE_FUNC(realtime_file)
{
    (void)root;
    std::string path;
    snd_config_iterator_t i, next;
    snd_config_for_each(i, next, conf)
    {
        snd_config_t* entry = snd_config_iterator_entry(i);
        const char* id = nullptr;
        if (snd_config_get_id(entry, &id) < 0) continue;
        const std::string key = id;
        if (key == "comment" || key == "type" || key == "hint") continue;
        const char* value = nullptr;
        if (key == "file" && snd_config_get_string(entry, &value) >= 0) {
            path = value;
            continue;
        }
        SNDERR("realtime_file: unknown field %s", id);
        return -EINVAL;
    }
    if (path.empty()) {
        SNDERR("realtime_file: no file");
        return -EINVAL;
    }
    if (stream != SND_PCM_STREAM_PLAYBACK) return -EINVAL;

    auto* card = new Card;
    card->fileFd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // Always writable: the card never makes a writer wait in poll().
    card->pollFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (card->fileFd < 0 || card->pollFd < 0) {
        const int err = -errno;
        Close(&card->io);
        return err;
    }
    card->io.version = SND_PCM_IOPLUG_VERSION;
    card->io.name = "Sound card that plays into a file in real time";
    card->io.callback = &kCallbacks;
    card->io.private_data = card;
    card->io.poll_fd = card->pollFd;
    card->io.poll_events = POLLOUT;
    int err = snd_pcm_ioplug_create(&card->io, name, stream, mode);
    if (err < 0) {
        Close(&card->io);
        return err;
    }
    err = SetConstraints(&card->io);
    if (err < 0) {
        snd_pcm_ioplug_delete(&card->io);
        return err;
    }
    *pcmp = card->io.pcm;
    return 0;
}

SND_PCM_PLUGIN_SYMBOL(realtime_file)

}  // extern "C"
