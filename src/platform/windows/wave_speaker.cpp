#include "platform/windows/wave_speaker.h"

#include <algorithm>

namespace {

// Tone changes are stamped at least one buffer beyond what has been
// rendered, so they land in a buffer not yet handed to the device.
constexpr std::uint64_t kLeadSamples = WaveSpeaker::kBufferSamples;
// A device costs CPU even while it plays silence, so it is closed once it
// has been silent this long, and opened again by the next tone.
constexpr std::uint64_t kIdleCloseSamples = 2 * SpeakerSynth::kSampleRate;

class Locked {
public:
    explicit Locked(CRITICAL_SECTION& lock) : lock_(lock) { EnterCriticalSection(&lock_); }
    ~Locked() { LeaveCriticalSection(&lock_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    CRITICAL_SECTION& lock_;
};

}  // namespace

WaveSpeaker::WaveSpeaker(Tap tap) : tap_(std::move(tap))
{
    InitializeCriticalSection(&lock_);
    QueryPerformanceFrequency(&ticksPerSecond_);
    bufferDone_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    for (auto& buffer : buffers_) buffer.assign(kBufferSamples, 0);
}

WaveSpeaker::~WaveSpeaker()
{
    Close();
    if (bufferDone_ != nullptr) CloseHandle(bufferDone_);
    DeleteCriticalSection(&lock_);
}

bool WaveSpeaker::EnsureRunning()
{
    {
        Locked locked(lock_);
        if (running_) return true;
        if (!available_ || bufferDone_ == nullptr) return false;
    }
    if (thread_ != nullptr) {
        // The thread closed the device after a silence; it is ending.
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = SpeakerSynth::kSampleRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    if (waveOutOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(bufferDone_), 0, CALLBACK_EVENT) !=
        MMSYSERR_NOERROR) {
        device_ = nullptr;
        Locked locked(lock_);
        available_ = false;  // no audio device: the program runs silently
        return false;
    }
    for (std::size_t i = 0; i < headers_.size(); ++i) {
        headers_[i] = {};
        headers_[i].lpData = reinterpret_cast<LPSTR>(buffers_[i].data());
        headers_[i].dwBufferLength = kBufferSamples * sizeof(std::int16_t);
        waveOutPrepareHeader(device_, &headers_[i], sizeof headers_[i]);
        headers_[i].dwFlags |= WHDR_DONE;  // free to be filled
    }
    {
        Locked locked(lock_);
        running_ = true;
        stopRequested_ = false;
    }
    thread_ = CreateThread(nullptr, 0, &WaveSpeaker::ThreadMain, this, 0, nullptr);
    if (thread_ == nullptr) {
        {
            Locked locked(lock_);
            running_ = false;
            available_ = false;
        }
        for (auto& header : headers_) waveOutUnprepareHeader(device_, &header, sizeof header);
        waveOutClose(device_);
        device_ = nullptr;
        return false;
    }
    SetThreadPriority(thread_, THREAD_PRIORITY_TIME_CRITICAL);
    return true;
}

DWORD WINAPI WaveSpeaker::ThreadMain(void* self)
{
    static_cast<WaveSpeaker*>(self)->RenderLoop();
    return 0;
}

void WaveSpeaker::RenderLoop()
{
    std::uint64_t silentSamples = 0;
    for (;;) {
        bool stop = false;
        for (std::size_t i = 0; i < headers_.size() && !stop; ++i) {
            WAVEHDR& header = headers_[i];
            if ((header.dwFlags & WHDR_DONE) == 0) continue;
            {
                Locked locked(lock_);
                synth_.Render(buffers_[i].data(), kBufferSamples);
                silentSamples = synth_.Idle() && !sounding_ ? silentSamples + kBufferSamples : 0;
                if (stopRequested_ || silentSamples >= kIdleCloseSamples) {
                    // From here on a tone opens the device afresh.
                    running_ = false;
                    stop = true;
                }
            }
            if (stop) break;
            if (tap_) tap_(buffers_[i].data(), kBufferSamples);
            header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
            if (waveOutWrite(device_, &header, sizeof header) != MMSYSERR_NOERROR) {
                // The device has gone (unplugged, say): silent from now on.
                Locked locked(lock_);
                running_ = false;
                available_ = false;
                stop = true;
            }
        }
        if (stop) break;
        WaitForSingleObject(bufferDone_, 100);
        Locked locked(lock_);
        if (stopRequested_) {
            running_ = false;
            break;
        }
    }
    waveOutReset(device_);  // hands back every queued buffer
    for (auto& header : headers_) waveOutUnprepareHeader(device_, &header, sizeof header);
    waveOutClose(device_);
    device_ = nullptr;
}

std::uint64_t WaveSpeaker::StampNow()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    if (synth_.Idle() && !sounding_) {
        // A new run of tones: tie the sample clock to real time afresh.
        anchorSample_ = std::max(synth_.RenderedSamples() + kLeadSamples, lastStamp_);
        anchorTicks_ = now;
        return anchorSample_;
    }
    const auto elapsed = static_cast<std::uint64_t>(now.QuadPart - anchorTicks_.QuadPart) * SpeakerSynth::kSampleRate /
                         static_cast<std::uint64_t>(ticksPerSecond_.QuadPart);
    return std::max(anchorSample_ + elapsed, lastStamp_);
}

void WaveSpeaker::ToneOn(std::uint16_t frequencyHz)
{
    if (!EnsureRunning()) return;
    Locked locked(lock_);
    const std::uint64_t stamp = StampNow();
    synth_.Schedule(stamp, frequencyHz);
    sounding_ = true;
    stopScheduled_ = false;
    toneOnStamp_ = lastStamp_ = stamp;
}

void WaveSpeaker::ToneLength(std::uint32_t lengthMs)
{
    Locked locked(lock_);
    if (!sounding_) return;
    const std::uint64_t stop = toneOnStamp_ + static_cast<std::uint64_t>(lengthMs) * SpeakerSynth::kSampleRate / 1000;
    // A later length of the same tone moves its stop, as long as the stop
    // has not been rendered yet.
    synth_.ScheduleStop(stop);
    stopScheduled_ = true;
    lastStamp_ = std::max(lastStamp_, stop);
}

void WaveSpeaker::ToneOff()
{
    Locked locked(lock_);
    if (!sounding_) return;
    if (!stopScheduled_) synth_.Schedule(toneOnStamp_, 0);  // no length told: the tone has none
    sounding_ = false;
}

bool WaveSpeaker::Available()
{
    Locked locked(lock_);
    return available_;
}

bool WaveSpeaker::Quiet()
{
    Locked locked(lock_);
    return synth_.Idle() && !sounding_;
}

void WaveSpeaker::Close()
{
    {
        Locked locked(lock_);
        stopRequested_ = true;
        sounding_ = false;
    }
    if (thread_ != nullptr) {
        SetEvent(bufferDone_);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    Locked locked(lock_);
    running_ = false;
    stopRequested_ = false;
}
