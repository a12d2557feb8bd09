#include "hosts/key_queue.h"

void KeyQueue::Press(PcKeyBytes bytes, bool autorepeat)
{
    if (closed_ || (autorepeat && !entries_.empty())) return;
    for (std::uint8_t i = 0; i < bytes.count; ++i) entries_.push_back({Kind::Byte, bytes.bytes[i], {}, {}});
}

void KeyQueue::PressAt(PicturePoint point)
{
    if (!closed_) entries_.push_back({Kind::Point, 0, point, {}});
}

void KeyQueue::PressControl(ControlPress press)
{
    if (closed_) return;
    entries_.push_back({Kind::Control, 0, {}, press});
    // A colour paints the chosen band, then the next band is chosen if the
    // paint was taken: known only once the paint's keys are read.
    if (press.control == Control::Colour) entries_.push_back({Kind::Control, 0, {}, {Control::NextBandAfterPaint, press.number}});
}

void KeyQueue::Close()
{
    closed_ = true;
    entries_.clear();
}

void KeyQueue::SettleFront()
{
    while (!entries_.empty() && entries_.front().kind != Kind::Byte) {
        const Entry& front = entries_.front();
        const PressBytes bytes = front.kind == Kind::Point ? translate_(front.point) : KeysForControl(front.control);
        entries_.pop_front();
        for (int i = bytes.count - 1; i >= 0; --i) entries_.push_front({Kind::Byte, bytes.bytes[static_cast<std::size_t>(i)], {}, {}});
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
