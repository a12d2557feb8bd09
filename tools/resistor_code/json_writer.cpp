/*
 * Appends each piece to one string, with a single flag, `first_`, deciding on commas at every
 * depth. Opening an object or array sets it, since the next member needs no comma; writing a
 * member or closing clears it, since a closed object is itself a member of the one around it. The
 * caller must pair each Begin with its End.
 */
#include "resistor_code/json_writer.h"

void JsonWriter::Member(std::string_view key)
{
    if (!first_) text_ += ',';
    first_ = false;
    if (!key.empty()) text_ += JsonQuoted(key) + ':';
}

JsonWriter& JsonWriter::BeginObject(std::string_view key)
{
    Member(key);
    text_ += '{';
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::EndObject()
{
    text_ += '}';
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::BeginArray(std::string_view key)
{
    Member(key);
    text_ += '[';
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::EndArray()
{
    text_ += ']';
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view key, std::string_view value)
{
    Member(key);
    text_ += JsonQuoted(value);
    return *this;
}

JsonWriter& JsonWriter::Number(std::string_view key, std::string_view decimalText)
{
    Member(key);
    // Goes in unquoted and as given, so it must already be a valid JSON number.
    text_ += decimalText;
    return *this;
}

JsonWriter& JsonWriter::Bool(std::string_view key, bool value)
{
    Member(key);
    text_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null(std::string_view key)
{
    Member(key);
    text_ += "null";
    return *this;
}

std::string JsonQuoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        // Unsigned, or the bytes of UTF-8 letters could be negative and pass for controls below
        // 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            quoted += "\\u00";
            quoted += "0123456789abcdef"[byte >> 4];
            quoted += "0123456789abcdef"[byte & 15];
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}
