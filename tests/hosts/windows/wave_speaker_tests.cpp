// The Windows host's tone side on its own: the waveOut speaker (synth and
// scheduler) driven as the services drive it (ToneOn, the length told before
// the delay, the delay, ToneOff), every buffer taken as it goes to the
// device, and each tone measured in those samples to the sample. Runs under
// Wine, on a real waveOut device; a device that is missing at first is its
// opener failing until the test lets it through.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "hosts/speaker_synth.h"
#include "hosts/windows/wave_speaker.h"
#include "tone_segments.h"

namespace {

// Every buffer the speaker hands to the device, in order.
class Capture {
public:
    Capture() { InitializeCriticalSection(&lock_); }
    ~Capture() { DeleteCriticalSection(&lock_); }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    WaveSpeaker::Tap Tap()
    {
        return [this](const std::int16_t* samples, std::size_t count) {
            EnterCriticalSection(&lock_);
            samples_.insert(samples_.end(), samples, samples + count);
            LeaveCriticalSection(&lock_);
        };
    }
    std::size_t Count()
    {
        EnterCriticalSection(&lock_);
        const std::size_t count = samples_.size();
        LeaveCriticalSection(&lock_);
        return count;
    }
    // Read only once the speaker has been closed, so the audio thread is gone.
    const std::vector<std::int16_t>& Samples() const { return samples_; }

private:
    CRITICAL_SECTION lock_;
    std::vector<std::int16_t> samples_;
};

// Waits until the speaker has rendered everything scheduled, and a few
// buffers more, so the last tone's stop has reached the tap.
void WaitUntilQuiet(WaveSpeaker& speaker)
{
    for (int i = 0; i < 400 && !speaker.Quiet(); ++i) Sleep(5);
    Sleep(5 * WaveSpeaker::kBufferCount * WaveSpeaker::kBufferSamples / 48);
}

// One busy thread per processor while it lives, so the delays overshoot and
// the audio thread competes for a core.
class BusyCores {
public:
    BusyCores()
    {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        for (DWORD i = 0; i < info.dwNumberOfProcessors; ++i) {
            threads_.push_back(CreateThread(nullptr, 0, &BusyCores::Spin, &stop_, 0, nullptr));
        }
    }
    ~BusyCores()
    {
        stop_ = true;
        for (HANDLE thread : threads_) {
            WaitForSingleObject(thread, INFINITE);
            CloseHandle(thread);
        }
    }
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

private:
    static DWORD WINAPI Spin(void* stop)
    {
        volatile std::uint64_t n = 0;
        while (!static_cast<std::atomic<bool>*>(stop)->load()) n = n + 1;
        return 0;
    }
    std::atomic<bool> stop_{false};
    std::vector<HANDLE> threads_;
};

// The program's tones: the 1 ms move click, the 50 ms refusals and paints,
// the 100 ms refusal and the 200 ms decoding tone, some with delays that
// overshoot by far more than the audio lead.
const std::vector<ToneCase> kTones = {
    {1000, 1, 0}, {1000, 50, 0}, {5000, 50, 0}, {500, 50, 0}, {1000, 100, 0},
    {1000, 200, 0}, {1000, 1, 30}, {1000, 50, 60}, {5000, 50, 25}, {1000, 200, 45},
};

void PlayTones(WaveSpeaker& speaker, const std::vector<ToneCase>& tones)
{
    for (const ToneCase& tone : tones) {
        speaker.ToneOn(tone.frequencyHz);
        speaker.ToneLength(tone.lengthMs);
        Sleep(static_cast<DWORD>(tone.lengthMs + tone.delayOvershootMs));
        speaker.ToneOff();
        Sleep(20);  // the program's own pace between tones
    }
}

TEST(WaveSpeaker, EachToneLastsItsLengthToTheSampleAtItsFrequency)
{
    Capture capture;
    WaveSpeaker speaker(capture.Tap());
    PlayTones(speaker, kTones);
    WaitUntilQuiet(speaker);
    ASSERT_TRUE(speaker.Available()) << "no waveOut device";
    speaker.Close();
    ExpectExactTones(capture.Samples(), kTones);
}

TEST(WaveSpeaker, TonesStayExactWithEveryCoreBusy)
{
    Capture capture;
    WaveSpeaker speaker(capture.Tap());
    {
        BusyCores busy;
        PlayTones(speaker, kTones);
        WaitUntilQuiet(speaker);
    }
    ASSERT_TRUE(speaker.Available()) << "no waveOut device";
    speaker.Close();
    ExpectExactTones(capture.Samples(), kTones);
}

TEST(WaveSpeaker, LengthToldAgainMovesTheStopAndNoLengthIsSilence)
{
    Capture capture;
    WaveSpeaker speaker(capture.Tap());
    // Told 50 ms, then 100 ms before the stop was due: the tone lasts 100 ms.
    speaker.ToneOn(1000);
    speaker.ToneLength(50);
    speaker.ToneLength(100);
    Sleep(100);
    speaker.ToneOff();
    Sleep(20);
    // A tone stopped before any delay has no length and is not heard.
    speaker.ToneOn(5000);
    speaker.ToneOff();
    Sleep(20);
    speaker.ToneOn(500);
    speaker.ToneLength(1);
    Sleep(1);
    speaker.ToneOff();
    WaitUntilQuiet(speaker);
    ASSERT_TRUE(speaker.Available()) << "no waveOut device";
    speaker.Close();
    ExpectExactTones(capture.Samples(), {{1000, 100, 0}, {500, 1, 0}});
}

TEST(WaveSpeaker, DeviceClosesAfterSilenceAndOpensForTheNextTone)
{
    Capture capture;
    WaveSpeaker speaker(capture.Tap());
    PlayTones(speaker, {{1000, 50, 0}});
    // After two seconds of silence the device is closed: no more buffers.
    Sleep(3000);
    const std::size_t afterSilence = capture.Count();
    Sleep(500);
    EXPECT_EQ(capture.Count(), afterSilence);
    EXPECT_LT(afterSilence, 4u * SpeakerSynth::kSampleRate);
    PlayTones(speaker, {{5000, 50, 0}});
    WaitUntilQuiet(speaker);
    ASSERT_TRUE(speaker.Available()) << "no waveOut device";
    speaker.Close();
    ExpectExactTones(capture.Samples(), {{1000, 50, 0}, {5000, 50, 0}});
}

// An audio device that is not there until Appear(): until then every open
// fails as waveOutOpen fails with no device; after it, the real wave mapper.
// Notes when each attempt was made.
class LateDevice {
public:
    LateDevice() { QueryPerformanceFrequency(&ticksPerSecond_); }

    WaveSpeaker::Opener Opener()
    {
        return [this](HWAVEOUT* device, const WAVEFORMATEX& format, HANDLE doneEvent) {
            LARGE_INTEGER now;
            QueryPerformanceCounter(&now);
            attempts_.push_back(now.QuadPart);
            if (!present_) return static_cast<MMRESULT>(MMSYSERR_NODRIVER);
            return waveOutOpen(device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(doneEvent), 0, CALLBACK_EVENT);
        };
    }
    void Appear() { present_ = true; }
    std::size_t Attempts() const { return attempts_.size(); }
    double MsSinceFirstAttempt() const { return MsSince(attempts_.front()); }
    double MsSinceLastAttempt() const { return MsSince(attempts_.back()); }
    // The shortest time between two attempts, in ms.
    double ShortestGapMs() const
    {
        double shortest = 1e9;
        for (std::size_t i = 1; i < attempts_.size(); ++i) {
            shortest = std::min(shortest, 1000.0 * static_cast<double>(attempts_[i] - attempts_[i - 1]) /
                                              static_cast<double>(ticksPerSecond_.QuadPart));
        }
        return shortest;
    }

private:
    double MsSince(LONGLONG ticks) const
    {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return 1000.0 * static_cast<double>(now.QuadPart - ticks) / static_cast<double>(ticksPerSecond_.QuadPart);
    }
    LARGE_INTEGER ticksPerSecond_{};
    bool present_ = false;  // set and read on the test's thread: opens happen in ToneOn
    std::vector<LONGLONG> attempts_;
};

TEST(WaveSpeaker, WithNoDeviceTriesAgainAtMostOnceASecondAndIsHeardOnceOneAppears)
{
    Capture capture;
    LateDevice device;
    WaveSpeaker speaker(capture.Tap(), device.Opener());
    PlayTones(speaker, {{1000, 50, 0}});
    ASSERT_EQ(device.Attempts(), 1u);
    EXPECT_FALSE(speaker.Available());

    // Cursor clicks for 2.5 s with still no device: an attempt on the first
    // click a second or more after the last one, none in between.
    while (device.MsSinceFirstAttempt() < 2500) PlayTones(speaker, {{1000, 1, 0}});
    EXPECT_GE(device.Attempts(), 3u);
    EXPECT_LE(static_cast<double>(device.Attempts()), 1 + device.MsSinceFirstAttempt() / 1000);
    EXPECT_GE(device.ShortestGapMs(), static_cast<double>(WaveSpeaker::kRetryIntervalMs));
    EXPECT_FALSE(speaker.Available());

    // The device is plugged in: the first tone once a retry is due is heard,
    // to the sample, and so are those after it.
    device.Appear();
    while (device.MsSinceLastAttempt() < WaveSpeaker::kRetryIntervalMs + 50) Sleep(10);
    const std::size_t attemptsBefore = device.Attempts();
    PlayTones(speaker, {{5000, 50, 0}, {1000, 100, 0}});
    EXPECT_EQ(device.Attempts(), attemptsBefore + 1);
    EXPECT_TRUE(speaker.Available());
    WaitUntilQuiet(speaker);
    speaker.Close();
    ExpectExactTones(capture.Samples(), {{5000, 50, 0}, {1000, 100, 0}});
}

}  // namespace
