// The sound card the Wine end-to-end test hears the program on
// (realtime_file_pcm.cpp), opened through ALSA as Wine opens it: a ramp
// written ahead reaches the file only as the card plays it, whole and in
// order; a card left dry writes the time it stood as silence; what is taken
// back before it is played never reaches the file. Every bound holds however
// late this test's thread runs: a late thread only lets more time pass.
#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr unsigned kRateHz = 48000;
constexpr snd_pcm_uframes_t kBufferFrames = 9600;  // 200 ms
constexpr snd_pcm_uframes_t kPeriodFrames = 480;

std::vector<std::int16_t> Ramp(std::size_t count, std::int16_t from)
{
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::int16_t>(from + static_cast<int>(i % 1000) + 1);
    return samples;
}

class SoundCard : public ::testing::Test {
protected:
    void SetUp() override
    {
        file_ = std::filesystem::temp_directory_path() /
                ("realtime_file_pcm_" + std::to_string(getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw");
        std::filesystem::remove(file_);
        const std::string text = "pcm_type.realtime_file { lib \"" REALTIME_FILE_PCM "\" }\n"
                                 "pcm.card { type realtime_file file \"" +
                                 file_.string() + "\" }\n";
        snd_input_t* input = nullptr;
        ASSERT_EQ(snd_config_top(&config_), 0);
        ASSERT_EQ(snd_input_buffer_open(&input, text.c_str(), static_cast<ssize_t>(text.size())), 0);
        const int loaded = snd_config_load(config_, input);
        snd_input_close(input);
        ASSERT_EQ(loaded, 0);
        ASSERT_EQ(snd_pcm_open_lconf(&pcm_, "card", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK, config_), 0);

        snd_pcm_hw_params_t* hw = nullptr;
        snd_pcm_hw_params_alloca(&hw);
        snd_pcm_uframes_t buffer = kBufferFrames, period = kPeriodFrames;
        ASSERT_GE(snd_pcm_hw_params_any(pcm_, hw), 0);
        ASSERT_GE(snd_pcm_hw_params_set_access(pcm_, hw, SND_PCM_ACCESS_RW_INTERLEAVED), 0);
        ASSERT_GE(snd_pcm_hw_params_set_format(pcm_, hw, SND_PCM_FORMAT_S16_LE), 0);
        ASSERT_GE(snd_pcm_hw_params_set_channels(pcm_, hw, 1), 0);
        ASSERT_GE(snd_pcm_hw_params_set_rate(pcm_, hw, kRateHz, 0), 0);
        ASSERT_GE(snd_pcm_hw_params_set_period_size_near(pcm_, hw, &period, nullptr), 0);
        ASSERT_GE(snd_pcm_hw_params_set_buffer_size_near(pcm_, hw, &buffer), 0);
        ASSERT_GE(snd_pcm_hw_params(pcm_, hw), 0);
        ASSERT_EQ(buffer, kBufferFrames);
        // As Wine sets it: start with the first frame, stop when the buffer has run dry.
        snd_pcm_sw_params_t* sw = nullptr;
        snd_pcm_sw_params_alloca(&sw);
        ASSERT_GE(snd_pcm_sw_params_current(pcm_, sw), 0);
        ASSERT_GE(snd_pcm_sw_params_set_start_threshold(pcm_, sw, 1), 0);
        ASSERT_GE(snd_pcm_sw_params_set_stop_threshold(pcm_, sw, kBufferFrames), 0);
        ASSERT_GE(snd_pcm_sw_params(pcm_, sw), 0);
        ASSERT_EQ(snd_pcm_prepare(pcm_), 0);
    }
    void TearDown() override
    {
        if (pcm_ != nullptr) snd_pcm_close(pcm_);
        if (config_ != nullptr) snd_config_delete(config_);
        std::filesystem::remove(file_);
    }

    void Write(const std::vector<std::int16_t>& samples)
    {
        ASSERT_EQ(snd_pcm_writei(pcm_, samples.data(), samples.size()), static_cast<snd_pcm_sframes_t>(samples.size()));
    }
    // Lets the card play for at least ms, then asks it how far it got.
    void Play(int ms)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        snd_pcm_avail_update(pcm_);
    }
    std::vector<std::int16_t> Heard() const
    {
        std::ifstream in(file_, std::ios::binary);
        std::vector<std::int16_t> samples;
        std::int16_t sample;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
        return samples;
    }

    std::filesystem::path file_;
    snd_config_t* config_ = nullptr;
    snd_pcm_t* pcm_ = nullptr;
};

TEST_F(SoundCard, PlaysWhatIsQueuedAtTheSampleRateWholeAndInOrder)
{
    const auto ramp = Ramp(4800, 0);  // 100 ms
    const auto before = std::chrono::steady_clock::now();
    Write(ramp);
    snd_pcm_avail_update(pcm_);
    const auto elapsed = std::chrono::steady_clock::now() - before;
    // No sample before its time: at most what 48 kHz plays in the time that passed.
    const auto dueFrames = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() * kRateHz / 1000000;
    EXPECT_LE(static_cast<long long>(Heard().size()), dueFrames + 1);
    EXPECT_EQ(snd_pcm_state(pcm_), SND_PCM_STATE_RUNNING);
    // All of it once its time has passed, as written.
    Play(150);
    EXPECT_EQ(Heard(), ramp);
}

TEST_F(SoundCard, RunsDryWhenTheQueueIsPlayedOutAndWritesThatTimeAsSilence)
{
    const auto first = Ramp(960, 0);
    Write(first);
    Play(60);
    // 20 ms queued and 60 ms gone: an underrun, as on a card.
    EXPECT_EQ(snd_pcm_avail_update(pcm_), -EPIPE);
    EXPECT_EQ(snd_pcm_state(pcm_), SND_PCM_STATE_XRUN);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(snd_pcm_prepare(pcm_), 0);
    const auto second = Ramp(480, 2000);
    Write(second);
    Play(40);
    const auto heard = Heard();
    ASSERT_GE(heard.size(), first.size() + second.size());
    const std::size_t silence = heard.size() - first.size() - second.size();
    EXPECT_EQ(std::vector<std::int16_t>(heard.begin(), heard.begin() + first.size()), first);
    // Dry from 20 ms after the start until 110 ms after it or later.
    EXPECT_GE(silence, 85u * kRateHz / 1000);
    EXPECT_EQ(std::vector<std::int16_t>(heard.begin() + first.size(), heard.end() - second.size()),
              std::vector<std::int16_t>(silence, 0));
    EXPECT_EQ(std::vector<std::int16_t>(heard.end() - second.size(), heard.end()), second);
}

TEST_F(SoundCard, WhatIsTakenBackBeforeItIsPlayedIsNeverHeard)
{
    const auto first = Ramp(9600, 0);  // the whole buffer, 200 ms
    Write(first);
    const snd_pcm_sframes_t rewound = snd_pcm_rewind(pcm_, 4800);
    ASSERT_GT(rewound, 0);
    const auto second = Ramp(static_cast<std::size_t>(rewound), 3000);
    Write(second);
    Play(250);
    std::vector<std::int16_t> expected(first.begin(), first.end() - rewound);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(Heard(), expected);
}

TEST_F(SoundCard, StoppedOnPurposeKeepsWhatWasHeardAndDropsTheRest)
{
    Write(Ramp(9600, 0));
    Play(30);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ASSERT_EQ(snd_pcm_drop(pcm_), 0);
    const auto heard = Heard();
    // At least the 60 ms that passed before the stop, from the start of what
    // was queued; nothing more once the card has stopped.
    EXPECT_GE(heard.size(), 60u * kRateHz / 1000);
    EXPECT_EQ(heard, Ramp(heard.size(), 0));
    Play(250);
    EXPECT_EQ(Heard().size(), heard.size());
}

}  // namespace
