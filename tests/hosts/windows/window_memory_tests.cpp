// The Windows window's record on disk: in the user's local application
// data, written whole through a temporary file and read back only while a
// monitor shows its place.
#include <gtest/gtest.h>

#include <string>

#include "hosts/windows/window_memory.h"

namespace {

class WindowMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temporary[MAX_PATH];
        ASSERT_GT(GetTempPathW(MAX_PATH, temporary), 0u);
        folder_ = std::wstring(temporary) + L"window_memory_tests." + std::to_wstring(GetCurrentProcessId());
        path_ = folder_ + L"\\window.txt";
    }
    void TearDown() override
    {
        DeleteFileW(path_.c_str());
        RemoveDirectoryW(folder_.c_str());
    }
    void Write(const std::string& text)
    {
        CreateDirectoryW(folder_.c_str(), nullptr);
        HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
    }
    std::wstring folder_, path_;
};

TEST_F(WindowMemory, TheKnownFolderIsTheUsersLocalApplicationData)
{
    const std::wstring path = WindowRecordPath();
    ASSERT_FALSE(path.empty());
    wchar_t local[MAX_PATH];
    ASSERT_GT(GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH), 0u);
    EXPECT_EQ(path, std::wstring(local) + L"\\resistor-decoder\\window.txt");
}

TEST_F(WindowMemory, ReadsBackWhatItWroteWithItsFolderAndNothingBeside)
{
    RecordWindowPlace(path_, RECT{40, 30, 748, 582});
    EXPECT_EQ(RecordedWindowPlace(path_), (WindowPlace{40, 30, 708, 552}));
    RecordWindowPlace(path_, RECT{10, 20, 660, 520});
    EXPECT_EQ(RecordedWindowPlace(path_), (WindowPlace{10, 20, 650, 500}));
    // A size asked for keeps the place, unless no monitor has room for it there.
    EXPECT_EQ(RecordedWindowPlace(path_, WindowSize{400, 300}), (WindowPlace{10, 20, 400, 300}));
    EXPECT_EQ(RecordedWindowPlace(path_, WindowSize{20000, 15000}), std::nullopt);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder_ + L"\\*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    int files = 0;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) ++files;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    EXPECT_EQ(files, 1);  // no temporary file left
}

TEST_F(WindowMemory, NothingWithoutARecordOrFromADamagedOrOffScreenOne)
{
    EXPECT_EQ(RecordedWindowPlace(path_), std::nullopt);  // none yet
    EXPECT_EQ(RecordedWindowPlace(L""), std::nullopt);
    const std::string head = "# resistor-decoder: where its window was when it last closed\r\n";
    Write(head + "position 10 20\r\nsize 650 500");  // as Notepad saves it, with no line end at the end
    EXPECT_EQ(RecordedWindowPlace(path_), (WindowPlace{10, 20, 650, 500}));
    for (const std::string& text : {head + "position 10 20\r\n", head + "position -9000 20\r\nsize 650 500\r\n",
                                    head + "position 10 20\r\nsize 650 500\r\n" + std::string(300, ' ')}) {
        Write(text);
        EXPECT_EQ(RecordedWindowPlace(path_), std::nullopt) << text;
    }
}

}  // namespace
