// The user's state file on disk: read whole up to its bound, replaced whole
// through a temporary file, its folders made for the user alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "hosts/posix/state_file.h"

namespace {

namespace fs = std::filesystem;

class StateFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "state_file_tests.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(StateFile, MakesItsFoldersForTheUserAlone)
{
    const fs::path file = root_ / "state" / "resistor-decoder" / "window";
    ASSERT_TRUE(WriteStateFile(file.string(), "first\n"));
    EXPECT_EQ(ReadStateFile(file.string(), 100), "first\n");
    for (const fs::path& folder : {root_ / "state", root_ / "state" / "resistor-decoder"}) {
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
    }
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(StateFile, ReplacedWholeWithNothingLeftBeside)
{
    const fs::path file = root_ / "window";
    ASSERT_TRUE(WriteStateFile(file.string(), "a longer first text\n"));
    ASSERT_TRUE(WriteStateFile(file.string(), "short\n"));
    EXPECT_EQ(ReadStateFile(file.string(), 100), "short\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root_)) ++entries;
    EXPECT_EQ(entries, 1);  // no temporary file left behind
}

TEST_F(StateFile, AFailedWriteChangesNothing)
{
    const fs::path file = root_ / "window";
    ASSERT_TRUE(WriteStateFile(file.string(), "old\n"));
    // A file where a folder should be: neither it nor the folder is made.
    EXPECT_FALSE(WriteStateFile((file / "window").string(), "new\n"));
    // A folder where the file should be: the rename fails, and the
    // temporary file goes again.
    fs::create_directory(root_ / "taken");
    EXPECT_FALSE(WriteStateFile((root_ / "taken").string(), "new\n"));
    EXPECT_EQ(ReadStateFile(file.string(), 100), "old\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root_)) ++entries;
    EXPECT_EQ(entries, 2);
    EXPECT_TRUE(fs::is_empty(root_ / "taken"));
}

TEST_F(StateFile, ReadsNothingMissingOrTooLong)
{
    EXPECT_EQ(ReadStateFile((root_ / "missing").string(), 100), std::nullopt);
    EXPECT_EQ(ReadStateFile(root_.string(), 100), std::nullopt);  // a folder
    const fs::path file = root_ / "long";
    std::ofstream(file) << std::string(2000, 'x');
    EXPECT_EQ(ReadStateFile(file.string(), 1999), std::nullopt);
    EXPECT_EQ(ReadStateFile(file.string(), 2000)->size(), 2000u);
    EXPECT_FALSE(WriteStateFile("relative/window", "x"));
    EXPECT_FALSE(WriteStateFile("", "x"));
}

}  // namespace
