#include "hosts/key_queue.h"

void KeyQueue::Press(PcKeyBytes bytes, bool autorepeat)
{
    if (autorepeat && !bytes_.empty()) return;
    for (std::uint8_t i = 0; i < bytes.count; ++i) bytes_.push_back(bytes.bytes[i]);
}

std::uint8_t KeyQueue::Pop()
{
    const std::uint8_t byte = bytes_.front();
    bytes_.pop_front();
    return byte;
}
