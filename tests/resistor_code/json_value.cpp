/*
 * Recursive-descent reading of JSON text into a tree of JsonValue, and lookups in that tree that
 * give a Missing value where nothing is found. One cursor, at_, moves forward through the text:
 * Value looks at the next character and hands over to the routine for that kind, and Array and
 * Object call Value again for what they hold. A failure at any depth comes back as false or an
 * empty optional and is passed straight up, so no partial tree gets out. The cursor is not put
 * back after a failure, so a Reader is good for one Document call.
 */
#include "json_value.h"

namespace {

// Lookups return a reference to this one object, so they can be chained: on a Missing value,
// ["a"]["b"] gives kMissing twice, as its kind is neither Object nor Array.
const JsonValue kMissing = [] {
    JsonValue missing;
    missing.kind = JsonValue::Kind::Missing;
    return missing;
}();

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<JsonValue> Document()
    {
        auto value = Value();
        Space();
        // Text left over makes the whole input invalid: for "1 2" the number ends at 1, Space
        // moves to index 2, and 2 is not the size 3.
        if (!value || at_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    void Space()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    // White space is skipped even when `c` is not found, which does no harm between tokens but
    // would lose characters inside a string.
    bool Take(char c)
    {
        Space();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool Word(std::string_view word)
    {
        // substr stops at the end of the text, so a cut-off "tru" merely compares unequal. It
        // needs at_ to be at most the size, which holds because at_ moves only over characters
        // already checked.
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    std::optional<JsonValue> Value()
    {
        Space();
        if (at_ == text_.size()) return std::nullopt;
        JsonValue value;
        const char c = text_[at_];
        if (c == '{') return Object();
        if (c == '[') return Array();
        if (c == '"') {
            value.kind = JsonValue::Kind::String;
            if (!String(value.text)) return std::nullopt;
            return value;
        }
        if (Word("true") || Word("false")) {
            value.kind = JsonValue::Kind::Bool;
            // The word just read is told by its last two letters: "true" ends in u, e and "false"
            // in s, e.
            value.boolean = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
            return value;
        }
        if (Word("null")) return value;
        // Whatever starts no other value lands here too; "x" has no digits, so Number refuses it.
        return Number();
    }

    std::optional<JsonValue> Number()
    {
        const std::size_t start = at_;
        auto digits = [this] {
            const std::size_t from = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
            return at_ > from;
        };
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        // A leading zero stands alone: "012" stops after the 0, and the caller then fails on the
        // 1, which is no separator, bracket or end.
        if (at_ < text_.size() && text_[at_] == '0') {
            ++at_;
        } else if (!digits()) {
            return std::nullopt;
        }
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            if (!digits()) return std::nullopt;
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
            if (!digits()) return std::nullopt;
        }
        JsonValue value;
        value.kind = JsonValue::Kind::Number;
        value.text = std::string(text_.substr(start, at_ - start));
        return value;
    }

    // The lead byte carries the length and the top bits, each later byte six more bits: 0x416
    // becomes 0xC0 | 0x10 = 0xD0, then 0x80 | 0x16 = 0x96.
    static void AppendUtf8(std::string& out, char32_t c)
    {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    bool Hex4(char32_t& value)
    {
        // Checked once for all four digits, so the loop can index without looking at the size.
        if (at_ + 4 > text_.size()) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[at_++];
            const int digit = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
            if (digit < 0) return false;
            value = value * 16 + static_cast<char32_t>(digit);
        }
        return true;
    }

    // Called with at_ on the opening quote; on success at_ is just past the closing one. Text is
    // appended to `out`, so callers pass an empty string.
    bool String(std::string& out)
    {
        ++at_;  // the opening quote
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed
            // and be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ == text_.size()) return false;
            const char escape = text_[at_++];
            switch (escape) {
            case '"': case '\\': case '/': out += escape; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                char32_t c16 = 0;
                if (!Hex4(c16)) return false;
                // A high surrogate needs its low half right after it: D83D and DE00 give 0x10000 +
                // (0x3D << 10) + 0x200 = 0x1F600.
                if (c16 >= 0xD800 && c16 <= 0xDBFF) {
                    char32_t low = 0;
                    if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    c16 = 0x10000 + ((c16 - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, c16);
                break;
            }
            default: return false;
            }
        }
        return false;
    }

    std::optional<JsonValue> Array()
    {
        ++at_;
        JsonValue value;
        value.kind = JsonValue::Kind::Array;
        // The empty array is settled before the loop, so a bracket after a comma, as in "[1,]",
        // reaches Value and fails.
        if (Take(']')) return value;
        do {
            auto element = Value();
            if (!element) return std::nullopt;
            value.elements.push_back(std::move(*element));
        } while (Take(','));
        if (!Take(']')) return std::nullopt;
        return value;
    }

    std::optional<JsonValue> Object()
    {
        ++at_;
        JsonValue value;
        value.kind = JsonValue::Kind::Object;
        if (Take('}')) return value;
        do {
            Space();
            std::string key;
            if (at_ == text_.size() || text_[at_] != '"' || !String(key) || !Take(':')) return std::nullopt;
            auto member = Value();
            if (!member) return std::nullopt;
            // Key and value are pushed together, once both are read, which keeps keys[i] paired
            // with elements[i].
            value.keys.push_back(std::move(key));
            value.elements.push_back(std::move(*member));
        } while (Take(','));
        if (!Take('}')) return std::nullopt;
        return value;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

// A repeated key is kept twice by Object, and the first one is found here.
const JsonValue& JsonValue::operator[](std::string_view key) const
{
    for (std::size_t i = 0; i < keys.size() && kind == Kind::Object; ++i) {
        if (keys[i] == key) return elements[i];
    }
    return kMissing;
}

// An object's member values also lie in `elements`, but the test of the kind keeps them out of
// reach by index.
const JsonValue& JsonValue::operator[](std::size_t index) const
{
    return index < elements.size() && kind == Kind::Array ? elements[index] : kMissing;
}

std::optional<JsonValue> ParseJson(std::string_view text) { return Reader(text).Document(); }
