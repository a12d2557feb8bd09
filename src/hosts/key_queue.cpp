#include "hosts/key_queue.h"

void KeyQueue::Press(PcKeyBytes bytes, bool autorepeat)
{
    if (closed_ || (autorepeat && !entries_.empty())) return;
    for (std::uint8_t i = 0; i < bytes.count; ++i) entries_.push_back({false, bytes.bytes[i], {}});
}

void KeyQueue::PressAt(PicturePoint point)
{
    if (!closed_) entries_.push_back({true, 0, point});
}

void KeyQueue::Close()
{
    closed_ = true;
    entries_.clear();
}

void KeyQueue::SettleFront()
{
    while (!entries_.empty() && entries_.front().pointer) {
        const PressBytes bytes = translate_(entries_.front().point);
        entries_.pop_front();
        for (int i = bytes.count - 1; i >= 0; --i) entries_.push_front({false, bytes.bytes[static_cast<std::size_t>(i)], {}});
    }
}

bool KeyQueue::Empty()
{
    SettleFront();
    return entries_.empty();
}

std::uint8_t KeyQueue::Pop()
{
    if (closed_) return kEsc;
    SettleFront();
    // Called only when Ready; should a host call it on an empty queue, the
    // input is as good as gone.
    if (entries_.empty()) return kEsc;
    const std::uint8_t byte = entries_.front().byte;
    entries_.pop_front();
    return byte;
}
