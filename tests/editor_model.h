#pragma once
// An exact model of the band editor, written from the rules alone and kept
// apart from the program: which band may be committed, how many bands the
// code has, what each band holds, where the cursor stands and how many key
// bytes the decoder's boxes will take. Fed the key bytes as the program takes
// them, it says what the program's state must be after every one.
#include <array>
#include <cstdint>
#include <string>

struct EditorModel {
    int band = 1, colour = 1;
    std::array<int, 6> bandColour{};  // by band 1-5; 0: empty look
    bool fifthCleared = false;        // band 5 emptied by Del since its last commit
    int nextAllowed = 1, count = 1, highest = 0;
    int boxesPending = 0;  // key bytes the decoder's boxes will take

    // The colour values the decoder needs, from the colour number alone.
    static bool HasDigit(int c) { return c >= 3; }
    static bool HasTolerance(int c) { return c == 1 || c == 2 || c == 4 || c == 5 || (c >= 8 && c <= 11); }

    // One byte as the program takes it.
    void Take(std::uint8_t byte);
    bool BoxWaiting() const { return boxesPending > 0; }

private:
    int BoxesOfADecoding() const;
    void Commit();
    void Clear();
};

// Empty when the program's band registers (digit, multiplier and tolerance
// of every band), its counters and its current band and colour are what the
// model says; otherwise the first that is not.
std::string RegistersProblem(const EditorModel& model);
