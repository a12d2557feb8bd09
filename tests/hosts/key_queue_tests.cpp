// The key queue: distinct presses kept in order however fast they come, a
// held key's repeat only into an empty queue, a pointer press turned into
// bytes only when its turn comes, and Esc for ever once the window is closed.
#include <gtest/gtest.h>

#include <vector>

#include "hosts/key_queue.h"
#include "hosts/pc_keyboard.h"

namespace {

TEST(KeyQueue, DistinctPressesAreKeptInOrderHowSoEverFast)
{
    KeyQueue queue;
    for (const PcKey key : {PcKey::ArrowDown, PcKey::Space, PcKey::Delete, PcKey::KeyA}) queue.Press(BytesForKey(key, {}), false);
    std::vector<std::uint8_t> read;
    while (queue.Ready()) read.push_back(queue.Pop());
    EXPECT_EQ(read, (std::vector<std::uint8_t>{0, 80, 32, 0, 83, 'a'}));
}

TEST(KeyQueue, AutorepeatWaitsForAnEmptyQueue)
{
    KeyQueue queue;
    const PcKeyBytes del = BytesForKey(PcKey::Delete, {});
    queue.Press(del, false);
    for (int i = 0; i < 100; ++i) queue.Press(del, true);  // held while the program is busy
    EXPECT_EQ(queue.Pop(), 0);
    queue.Press(del, true);  // one byte still waits
    EXPECT_EQ(queue.Pop(), 83);
    EXPECT_FALSE(queue.Ready());
    queue.Press(del, true);  // read up: the next repeat counts
    EXPECT_EQ(queue.Pop(), 0);
    EXPECT_EQ(queue.Pop(), 83);
    queue.Press(BytesForKey(PcKey::F11, {}), false);  // a key that gives nothing
    EXPECT_FALSE(queue.Ready());
}

TEST(KeyQueue, OnceTheWindowIsClosedEveryByteIsEsc)
{
    KeyQueue queue;
    queue.Press(BytesForKey(PcKey::ArrowDown, {}), false);
    queue.Press(BytesForKey(PcKey::Space, {}), false);
    EXPECT_EQ(queue.Pop(), 0);  // half of ↓ read when the window closes
    queue.Close();
    queue.Press(BytesForKey(PcKey::KeyA, {}), false);  // a key still on its way
    // Neither ↓'s scan code nor what followed is read: Esc, for ever.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(queue.Ready());
        EXPECT_EQ(queue.Pop(), 27);
    }
}

// A host that reads past what waits gets Esc, never a byte from beyond the
// queue, and the queue goes on as before.
TEST(KeyQueue, PopOnAnEmptyQueueIsEsc)
{
    KeyQueue queue;
    ASSERT_FALSE(queue.Ready());
    EXPECT_EQ(queue.Pop(), KeyQueue::kEsc);
    queue.Press(BytesForKey(PcKey::Space, {}), false);
    EXPECT_EQ(queue.Pop(), 32);
    EXPECT_FALSE(queue.Ready());
}

int pressesTranslated = 0;
PressBytes TwoArrowsRight(PicturePoint)
{
    ++pressesTranslated;
    PressBytes out;
    out.count = 4;
    out.bytes = {0, 77, 0, 77};
    return out;
}
PressBytes NothingThere(PicturePoint) { return {}; }

TEST(KeyQueuePresses, APressBecomesBytesOnlyWhenItsTurnComes)
{
    pressesTranslated = 0;
    KeyQueue queue(TwoArrowsRight);
    queue.Press(BytesForKey(PcKey::Space, {}), false);
    queue.PressAt({1, 2});
    queue.Press(BytesForKey(PcKey::Enter, {}), false);
    EXPECT_EQ(queue.Pop(), 32);
    EXPECT_EQ(pressesTranslated, 0);  // the Space before it has only just been read
    std::vector<std::uint8_t> rest;
    while (!queue.Empty()) rest.push_back(queue.Pop());
    EXPECT_EQ(rest, (std::vector<std::uint8_t>{0, 77, 0, 77, 13}));
    EXPECT_EQ(pressesTranslated, 1);
}

TEST(KeyQueuePresses, APressOnNothingLeavesTheQueueEmptyAndHoldsBackAutorepeat)
{
    KeyQueue queue(NothingThere);
    queue.PressAt({1, 2});
    // A held key's repeat waits while the press is still unread...
    queue.Press(BytesForKey(PcKey::ArrowDown, {}), true);
    EXPECT_TRUE(queue.Empty());
    // ...and a real press does not.
    queue.PressAt({1, 2});
    queue.Press(BytesForKey(PcKey::ArrowDown, {}), false);
    EXPECT_FALSE(queue.Empty());
    EXPECT_EQ(queue.Pop(), 0);
    EXPECT_EQ(queue.Pop(), 80);
    EXPECT_TRUE(queue.Empty());
}

}  // namespace
