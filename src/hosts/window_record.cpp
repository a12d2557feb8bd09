#include "hosts/window_record.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::string_view kFirstLine = "# resistor-decoder: where its window was when it last closed";

// Coordinates beyond these belong to no screen there is; sizes below 1 to no window.
constexpr int kFarthest = 1 << 20;
constexpr int kLargestSide = 1 << 15;

// A window may reach this far past a screen's sides and still count as no
// larger than it: Windows' frames have invisible borders of a few pixels
// around a window that fills the work area.
constexpr int kBorderSlack = 16;

// The next line of `text` without its line end (LF or CRLF), or nothing at the end.
std::optional<std::string_view> NextLine(std::string_view& text)
{
    if (text.empty()) return std::nullopt;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// "NAME A B" with whole numbers A and B, each within ±limit, and nothing else.
bool ReadPair(std::string_view line, std::string_view name, int& a, int& b, int limit)
{
    if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ' ') return false;
    const char* at = line.data() + name.size() + 1;
    const char* const end = line.data() + line.size();
    for (int* value : {&a, &b}) {
        if (value == &b) {
            if (at == end || *at != ' ') return false;
            ++at;
        }
        const auto [next, error] = std::from_chars(at, end, *value);
        if (error != std::errc{} || next == at || *value < -limit || *value > limit) return false;
        at = next;
    }
    return at == end;
}

// "NAME A B" and a line end.
void AppendPair(std::string& text, std::string_view name, int a, int b)
{
    text += name;
    for (const int value : {a, b}) {
        char digits[16];
        text += ' ';
        text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    text += '\n';
}

bool Shows(const WindowPlace& screen, const WindowPlace& window)
{
    const bool fits = window.width <= screen.width + 2 * kBorderSlack && window.height <= screen.height + kBorderSlack;
    const bool topOnScreen = window.y >= screen.y && window.y <= screen.y + screen.height - kDraggableWidth;
    const int overlap = std::min(window.x + window.width, screen.x + screen.width) - std::max(window.x, screen.x);
    return fits && topOnScreen && overlap >= std::min(kDraggableWidth, window.width);
}

}  // namespace

std::string FormatWindowRecord(const WindowPlace& place)
{
    std::string text(kFirstLine);
    text += '\n';
    AppendPair(text, "position", place.x, place.y);
    AppendPair(text, "size", place.width, place.height);
    return text;
}

std::optional<WindowPlace> ParseWindowRecord(std::string_view text)
{
    if (text.size() > kLargestWindowRecord) return std::nullopt;
    WindowPlace place{};
    const auto first = NextLine(text), position = NextLine(text), size = NextLine(text);
    if (!first || *first != kFirstLine || !position || !size) return std::nullopt;
    if (!ReadPair(*position, "position", place.x, place.y, kFarthest)) return std::nullopt;
    if (!ReadPair(*size, "size", place.width, place.height, kLargestSide)) return std::nullopt;
    if (place.width < 1 || place.height < 1) return std::nullopt;
    // Only empty lines may follow.
    while (const auto line = NextLine(text)) {
        if (!line->empty()) return std::nullopt;
    }
    return place;
}

std::optional<WindowPlace> PlaceToReopen(const std::optional<WindowPlace>& record, std::span<const WindowPlace> screens,
                                         std::optional<WindowSize> askedSize)
{
    if (!record) return std::nullopt;
    WindowPlace place = *record;
    if (askedSize) {
        place.width = askedSize->width;
        place.height = askedSize->height;
    }
    const bool shown = std::any_of(screens.begin(), screens.end(), [&place](const WindowPlace& screen) {
        return Shows(screen, place);
    });
    if (!shown) return std::nullopt;
    return place;
}

std::string DesktopWindowRecordPath(const char* xdgStateHome, const char* home)
{
    constexpr std::string_view kFile = "/resistor-decoder/window";
    const auto absolute = [](const char* path) { return path != nullptr && path[0] == '/'; };
    // A relative XDG_STATE_HOME is invalid, and taken as unset.
    if (absolute(xdgStateHome)) return std::string(xdgStateHome) + std::string(kFile);
    if (absolute(home)) return std::string(home) + "/.local/state" + std::string(kFile);
    return {};
}
