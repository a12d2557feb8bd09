#pragma once
// A small JSON reader for checking the tool's --json output: the whole
// grammar (objects, arrays, strings with escapes, numbers, true, false,
// null), numbers kept as their text so exact decimals can be compared as
// written, object members kept in order.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct JsonValue {
    enum class Kind { Missing, Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;  // Missing: what a lookup of an absent member or element gives
    bool boolean = false;
    std::string text;  // a number as written, or a string's value (UTF-8)
    std::vector<JsonValue> elements;  // an array's; an object's member values
    std::vector<std::string> keys;    // an object's, in order, one per element

    // The member named `key` or the element at `index`; kind Missing when absent.
    const JsonValue& operator[](std::string_view key) const;
    const JsonValue& operator[](std::size_t index) const;
};

// The value `text` holds, nothing else but white space around it; none when
// it is no JSON.
std::optional<JsonValue> ParseJson(std::string_view text);
