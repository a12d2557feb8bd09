// The desktop's speaker on its own, on SDL's disk audio driver (a real SDL
// audio device that plays into a file at the pace of a sound card): every
// buffer taken as it goes to the device, each tone measured in those samples
// to the sample; a device that is missing at first is its opener failing
// until the test lets it through, as the Windows speaker's tests do.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hosts/sdl/sdl_speaker.h"
#include "tone_segments.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point then)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - then).count();
}

// SDL's disk audio driver, writing into a file of this test's own.
class DiskAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(file_);
    }

private:
    const std::string file_ =
        (std::filesystem::temp_directory_path() / ("sdl_speaker_" + std::to_string(getpid()) + ".raw")).string();
};

// Every buffer the speaker hands to the device, in order.
class Capture {
public:
    SdlSpeaker::Tap Tap()
    {
        return [this](const std::int16_t* samples, std::size_t count) {
            const std::lock_guard lock(mutex_);
            samples_.insert(samples_.end(), samples, samples + count);
        };
    }
    // Read only once the speaker has been closed, so the audio thread is gone.
    const std::vector<std::int16_t>& Samples() const { return samples_; }

private:
    std::mutex mutex_;
    std::vector<std::int16_t> samples_;
};

// Opens SDL's default output as the desktop does.
SDL_AudioDeviceID OpenOutput(const SDL_AudioSpec& want)
{
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec have{};
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

void PlayTones(SdlSpeaker& speaker, const std::vector<ToneCase>& tones)
{
    for (const ToneCase& tone : tones) {
        speaker.ToneOn(tone.frequencyHz);
        speaker.ToneLength(tone.lengthMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(tone.lengthMs + tone.delayOvershootMs));
        speaker.ToneOff();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the program's own pace between tones
    }
}

// Until everything scheduled has been rendered, and a few buffers more, so
// the last tone's stop has reached the tap.
void WaitUntilQuiet(SdlSpeaker& speaker)
{
    for (int i = 0; i < 1000 && !speaker.Quiet(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(speaker.Quiet());
    std::this_thread::sleep_for(std::chrono::milliseconds(4 * SdlSpeaker::kBufferSamples / 48));
}

TEST_F(DiskAudio, EachToneLastsItsLengthToTheSampleAtItsFrequency)
{
    // The program's tones: the 1 ms move click, the 50 ms refusals and
    // paints, the 100 ms refusal and the 200 ms decoding tone, some with
    // delays that overshoot by more than the audio lead.
    const std::vector<ToneCase> tones = {{1000, 1, 0},  {1000, 50, 0}, {5000, 50, 0},  {500, 50, 0},
                                         {1000, 200, 0}, {1000, 1, 30}, {5000, 50, 25}};
    Capture capture;
    SdlSpeaker speaker(capture.Tap(), OpenOutput);
    PlayTones(speaker, tones);
    ASSERT_TRUE(speaker.Available()) << "SDL's disk audio driver did not open: " << SDL_GetError();
    WaitUntilQuiet(speaker);
    speaker.Close();
    ExpectExactTones(capture.Samples(), tones);
}

// An audio device that is not there until Appear(): until then every open
// fails as SDL_OpenAudioDevice fails with no device; after it, SDL's own.
// Notes when each attempt was made, and what it opened.
class LateDevice {
public:
    SdlSpeaker::Opener Opener()
    {
        return [this](const SDL_AudioSpec& want) -> SDL_AudioDeviceID {
            attempts_.push_back(Clock::now());
            if (!present_) return 0;
            opened_ = OpenOutput(want);
            return opened_;
        };
    }
    void Appear() { present_ = true; }
    std::size_t Attempts() const { return attempts_.size(); }
    double MsSinceFirstAttempt() const { return MsSince(attempts_.front()); }
    double ShortestGapMs() const
    {
        double shortest = 1e9;
        for (std::size_t i = 1; i < attempts_.size(); ++i) {
            shortest = std::min(shortest, std::chrono::duration<double, std::milli>(attempts_[i] - attempts_[i - 1]).count());
        }
        return shortest;
    }
    SDL_AudioDeviceID Opened() const { return opened_; }

private:
    bool present_ = false;  // set and read on the test's thread: opens happen in ToneOn
    std::vector<Clock::time_point> attempts_;
    SDL_AudioDeviceID opened_ = 0;
};

// Waits until a retry is due, a second after `missingSince` (a moment after
// the speaker found the device missing: its clock runs from then), then
// plays `tones`, which the retry must make heard.
void PlayOnceARetryIsDue(SdlSpeaker& speaker, LateDevice& device, Clock::time_point missingSince,
                         const std::vector<ToneCase>& tones)
{
    while (MsSince(missingSince) < SdlSpeaker::kRetryIntervalMs + 50) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::size_t attemptsBefore = device.Attempts();
    PlayTones(speaker, tones);
    EXPECT_EQ(device.Attempts(), attemptsBefore + 1);
    EXPECT_TRUE(speaker.Available());
    EXPECT_TRUE(speaker.DeviceOpen());
}

TEST_F(DiskAudio, WithNoDeviceTriesAgainAtMostOnceASecondAndIsHeardOnceOneAppears)
{
    Capture capture;
    LateDevice device;
    SdlSpeaker speaker(capture.Tap(), device.Opener());
    PlayTones(speaker, {{1000, 50, 0}});
    ASSERT_EQ(device.Attempts(), 1u);
    EXPECT_FALSE(speaker.Available());
    EXPECT_FALSE(speaker.DeviceOpen());

    // Cursor clicks with still no device: an attempt on the first click a
    // second or more after the last one, none in between.
    // (A speaker that never tries again would keep this at 1: give up after 10 s.)
    while (device.Attempts() < 3 && device.MsSinceFirstAttempt() < 10000) PlayTones(speaker, {{1000, 1, 0}});
    ASSERT_GE(device.Attempts(), 3u);
    const Clock::time_point lastFailed = Clock::now();
    EXPECT_LE(static_cast<double>(device.Attempts()), 1 + device.MsSinceFirstAttempt() / 1000);
    EXPECT_GE(device.ShortestGapMs(), static_cast<double>(SdlSpeaker::kRetryIntervalMs));
    EXPECT_FALSE(speaker.Available());

    // The device appears: the first tone once a retry is due is heard, to
    // the sample, and so are those after it.
    device.Appear();
    PlayOnceARetryIsDue(speaker, device, lastFailed, {{5000, 50, 0}, {1000, 100, 0}});

    // It goes away (a headset switched off): silence, no attempt at once...
    WaitUntilQuiet(speaker);
    speaker.DeviceRemoved(device.Opened());
    const Clock::time_point removed = Clock::now();  // closing a device can take a while on a busy machine
    EXPECT_FALSE(speaker.DeviceOpen());
    EXPECT_FALSE(speaker.Available());
    const std::size_t attemptsAfterRemoval = device.Attempts();
    PlayTones(speaker, {{1000, 1, 0}});
    EXPECT_EQ(device.Attempts(), attemptsAfterRemoval);
    // ...and heard again from the first tone a second later.
    PlayOnceARetryIsDue(speaker, device, removed, {{500, 50, 0}});
    WaitUntilQuiet(speaker);

    speaker.Close();
    ExpectExactTones(capture.Samples(), {{5000, 50, 0}, {1000, 100, 0}, {500, 50, 0}});
}

}  // namespace
