/*
 * Plays scheduled tones through a ring of buffers that an audio thread fills. ToneOn opens the
 * device and starts that thread when none is running; the tone calls then only change tones_ under
 * lock_. The thread renders each finished buffer, shows it to the tap, queues it and waits on
 * bufferDone_. It closes the device itself after silence, a failed write or a stop request,
 * clearing running_ first so that the next ToneOn waits for it to end and opens afresh. thread_ is
 * used without the lock, so ToneOn and Close must not run at the same time.
 */
#include "hosts/windows/wave_speaker.h"

namespace {

// Holds the lock for a scope, so that early returns and breaks release it too.
class Locked {
public:
    explicit Locked(CRITICAL_SECTION& lock) : lock_(lock) { EnterCriticalSection(&lock_); }
    ~Locked() { LeaveCriticalSection(&lock_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    CRITICAL_SECTION& lock_;
};

std::uint64_t Now()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<std::uint64_t>(now.QuadPart);
}

MMRESULT OpenWaveMapper(HWAVEOUT* device, const WAVEFORMATEX& format, HANDLE doneEvent)
{
    return waveOutOpen(device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(doneEvent), 0, CALLBACK_EVENT);
}

}  // namespace

WaveSpeaker::WaveSpeaker(Tap tap, Opener open) : tap_(std::move(tap)), open_(open ? std::move(open) : OpenWaveMapper)
{
    InitializeCriticalSection(&lock_);
    QueryPerformanceFrequency(&ticksPerSecond_);
    // Auto-reset: buffers that finish close together may wake the thread just once, which is why
    // RenderLoop looks at the whole ring after each wait.
    bufferDone_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    for (auto& buffer : buffers_) buffer.assign(kBufferSamples, 0);
}

WaveSpeaker::~WaveSpeaker()
{
    // The thread uses the event, the lock and the buffers, so it must have ended before they go.
    Close();
    if (bufferDone_ != nullptr) CloseHandle(bufferDone_);
    DeleteCriticalSection(&lock_);
}

bool WaveSpeaker::RetryDue(std::uint64_t nowTicks) const
{
    // Multiplying before dividing loses no precision: at 10,000,000 ticks a second, 1000 ms comes
    // to 10,000,000 ticks.
    const auto interval = static_cast<std::uint64_t>(ticksPerSecond_.QuadPart) * kRetryIntervalMs / 1000;
    return nowTicks - unavailableSinceTicks_ >= interval;
}

void WaveSpeaker::MarkUnavailable()
{
    available_ = false;
    unavailableSinceTicks_ = Now();
}

bool WaveSpeaker::EnsureRunning()
{
    {
        Locked locked(lock_);
        if (running_) return true;
        // Without a device, trying for one on every tone would cost each
        // click a failed open; once a second is soon enough to notice one.
        if (bufferDone_ == nullptr || (!available_ && !RetryDue(Now()))) return false;
    }
    // An ending thread still works on device_ and headers_, so neither may be set up again before
    // it is gone.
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
    // One mono sample of 16 bits is 2 bytes, so 48000 samples a second make 96000 bytes.
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    if (open_(&device_, format, bufferDone_) != MMSYSERR_NOERROR) {
        device_ = nullptr;
        Locked locked(lock_);
        MarkUnavailable();  // no audio device for now: silent until a retry finds one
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
        // Set before the thread exists, as its first pass already reads stopRequested_ and the
        // idle count.
        Locked locked(lock_);
        available_ = true;
        running_ = true;
        stopRequested_ = false;
        tones_.RestartIdleCount();
    }
    thread_ = CreateThread(nullptr, 0, &WaveSpeaker::ThreadMain, this, 0, nullptr);
    if (thread_ == nullptr) {
        {
            Locked locked(lock_);
            running_ = false;
            MarkUnavailable();
        }
        // RenderLoop normally gives the device back; with no thread to run it, that is done here.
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

// Refills whichever buffers are done until told to stop or idle for long enough. All eight start
// out marked done, so the first pass queues the full 80 ms.
void WaveSpeaker::RenderLoop()
{
    for (;;) {
        bool stop = false;
        for (std::size_t i = 0; i < headers_.size() && !stop; ++i) {
            WAVEHDR& header = headers_[i];
            if ((header.dwFlags & WHDR_DONE) == 0) continue;
            {
                // Rendering and the decision to stop share one hold of the lock, so the decision
                // fits the tones just rendered. The buffer rendered on the way out is not played.
                Locked locked(lock_);
                tones_.Render(buffers_[i].data(), kBufferSamples);
                if (stopRequested_ || tones_.IdleLongEnoughToClose()) {
                    // From here on a tone opens the device afresh.
                    running_ = false;
                    stop = true;
                }
            }
            if (stop) break;
            // Called without the lock, so a slow tap does not hold up the tone calls.
            if (tap_) tap_(buffers_[i].data(), kBufferSamples);
            // Cleared before the write: clearing it afterwards could wipe out the mark of a buffer
            // the device has already finished.
            header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
            if (waveOutWrite(device_, &header, sizeof header) != MMSYSERR_NOERROR) {
                // The device has gone (unplugged, say): silent until a
                // later tone finds one again.
                Locked locked(lock_);
                running_ = false;
                MarkUnavailable();
                stop = true;
            }
        }
        if (stop) break;
        // The 100 ms limit means a stop request is noticed even if no signal comes.
        WaitForSingleObject(bufferDone_, 100);
        Locked locked(lock_);
        if (stopRequested_) {
            running_ = false;
            break;
        }
    }
    // The order matters: a header still queued cannot be unprepared, and a device with queued
    // buffers cannot be closed.
    waveOutReset(device_);  // hands back every queued buffer
    for (auto& header : headers_) waveOutUnprepareHeader(device_, &header, sizeof header);
    waveOutClose(device_);
    device_ = nullptr;
}

void WaveSpeaker::ToneOn(std::uint16_t frequencyHz)
{
    if (!EnsureRunning()) return;
    // Read after the device is open and before the lock is taken, so neither a slow open nor a
    // render in progress shifts the tone's stamp.
    const std::uint64_t now = Now();
    Locked locked(lock_);
    tones_.ToneOn(frequencyHz, now, static_cast<std::uint64_t>(ticksPerSecond_.QuadPart));
}

void WaveSpeaker::ToneLength(std::uint32_t lengthMs)
{
    Locked locked(lock_);
    tones_.ToneLength(lengthMs);
}

void WaveSpeaker::ToneOff()
{
    Locked locked(lock_);
    tones_.ToneOff();
}

bool WaveSpeaker::Available()
{
    Locked locked(lock_);
    return available_;
}

bool WaveSpeaker::Quiet()
{
    Locked locked(lock_);
    return tones_.Quiet();
}

void WaveSpeaker::Close()
{
    {
        Locked locked(lock_);
        stopRequested_ = true;
        tones_.ToneOff();
    }
    // The lock is released by now, since the thread needs it to see the request; waiting with it
    // held would never end.
    if (thread_ != nullptr) {
        SetEvent(bufferDone_);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    // With the flags cleared, a later ToneOn can open the device again.
    Locked locked(lock_);
    running_ = false;
    stopRequested_ = false;
}
