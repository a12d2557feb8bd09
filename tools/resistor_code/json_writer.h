#pragma once
// A JSON text built member by member, in the order written: the keys of the
// tool's reports stay in one stable order. Numbers are handed over as the
// exact decimal text they are written as; strings are UTF-8, escaped.
#include <string>
#include <string_view>

class JsonWriter {
public:
    JsonWriter& BeginObject(std::string_view key = {});
    JsonWriter& EndObject();
    JsonWriter& BeginArray(std::string_view key = {});
    JsonWriter& EndArray();
    JsonWriter& String(std::string_view key, std::string_view value);
    JsonWriter& Number(std::string_view key, std::string_view decimalText);
    JsonWriter& Bool(std::string_view key, bool value);
    JsonWriter& Null(std::string_view key);
    // The text so far.
    const std::string& Text() const { return text_; }

private:
    // A comma after the previous member, then the key where there is one
    // (an array's elements have none).
    void Member(std::string_view key);
    std::string text_;
    bool first_ = true;
};

// `text` as a JSON string, in quotes: the quote, the backslash and the
// controls escaped, everything else as it is.
std::string JsonQuoted(std::string_view text);
