#include "hosts/terminal_text.h"

#include "pc/utf8.h"

namespace {

// Unicode's Bidi_Control characters (PropList.txt): the marks and embeddings
// that reorder the text around them, so a shown argument could otherwise
// look like another. The property's whole list, range by range.
struct Range {
    char32_t first, last;
};
constexpr Range kBidiControls[] = {
    {0x061C, 0x061C},  // ARABIC LETTER MARK
    {0x200E, 0x200F},  // LEFT-TO-RIGHT MARK, RIGHT-TO-LEFT MARK
    {0x202A, 0x202E},  // the embeddings and overrides, and their POP
    {0x2066, 0x2069},  // the isolates, and their POP
};

bool BidiControl(char32_t c)
{
    for (const Range& range : kBidiControls) {
        if (c >= range.first && c <= range.last) return true;
    }
    return false;
}

// Characters a terminal acts on rather than shows: the C0 and C1 controls
// and DEL, the line and paragraph separators (which break the line), and
// the bidi controls.
bool ActsOnTheTerminal(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || BidiControl(c);
}

std::string Hex(char32_t value, int digits)
{
    std::string text;
    for (int digit = digits - 1; digit >= 0; --digit) text += "0123456789ABCDEF"[(value >> (4 * digit)) & 15];
    return text;
}

std::string Escaped(char32_t c)
{
    switch (c) {
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\v': return "\\v";
    case '\f': return "\\f";
    case '\r': return "\\r";
    case 0x1B: return "\\e";
    default: break;
    }
    return c < 0x80 ? "\\x" + Hex(c, 2) : "\\u" + Hex(c, 4);
}

}  // namespace

std::string TerminalSafe(std::string_view text)
{
    std::string shown;
    std::size_t width = 0;
    while (!text.empty()) {
        char32_t c = 0;
        const std::size_t length = Utf8SequenceAt(text, c);
        std::string piece;
        bool plain = false;  // one column however many bytes
        if (length == 0) {
            piece = "\\x" + Hex(static_cast<unsigned char>(text[0]), 2);
        } else if (c == '\\') {
            piece = "\\\\";
        } else if (ActsOnTheTerminal(c)) {
            piece = Escaped(c);
        } else {
            piece = text.substr(0, length);
            plain = true;
        }
        const std::size_t pieceWidth = plain ? 1 : piece.size();
        if (width + pieceWidth > kEchoColumns) {
            shown += "...";
            break;
        }
        shown += piece;
        width += pieceWidth;
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return shown;
}
