/*
 * Turns typed text into a resistance and tolerance, and those into the colour numbers of a band
 * code. ColoursForText runs ParseValue, hands its exact decimals to ColoursForValue and points a
 * refusal back at the part of the text that caused it. Parsing goes left to right through one
 * Reader: a number, an optional unit and ohm word, then a tolerance, after which only spaces may
 * remain. The first error found ends the work and is returned in the result struct.
 */
#include "decoder/value_to_bands.h"

#include <string>

#include "decoder/band_code.h"
#include "decoder/letter_code.h"
#include "pc/utf8.h"

namespace {

// Lies above the last Unicode code point, so it matches no letter, digit or space. Peek also
// returns it at the end of the text.
constexpr char32_t kBadByte = 0xFFFFFFFF;
constexpr std::size_t kMostDigits = 18;  // what an int64 mantissa holds

// The text read one UTF-8 code point at a time.
class Reader {
public:
    // Holds a view, so the text must outlive the reader. A copy of a Reader is a cheap bookmark,
    // which the parsing functions use for trial reads.
    explicit Reader(std::string_view text) : text_(text) {}

    std::size_t Position() const { return pos_; }
    bool AtEnd() const { return pos_ >= text_.size(); }

    // The code point at the position and its length in bytes; a byte that
    // starts no valid sequence reads as kBadByte, one byte long.
    char32_t Peek(std::size_t* length = nullptr, std::size_t at = npos) const
    {
        const std::size_t start = at == npos ? pos_ : at;
        std::size_t size = 1;
        char32_t point = kBadByte;
        if (start < text_.size()) point = Decode(start, &size);
        if (length) *length = size;
        return point;
    }
    // On the last character this looks past the end and yields kBadByte, so callers can test the
    // result without a check for the end.
    char32_t PeekAfter() const
    {
        std::size_t length = 0;
        Peek(&length);
        return Peek(nullptr, pos_ + length);
    }
    // An invalid byte moves the position by one, so a loop over bad input still advances. At the
    // end it would move too, hence callers test AtEnd or match a code point first.
    void Next()
    {
        std::size_t length = 0;
        Peek(&length);
        pos_ += length;
    }
    bool Accept(char32_t point)
    {
        if (AtEnd() || Peek() != point) return false;
        Next();
        return true;
    }
    void SkipSpaces()
    {
        while (!AtEnd() && IsSpace(Peek())) Next();
    }
    // Leading zeros are kept because callers take the length as the number of decimal places: the
    // 05 of 0R05 must count as two.
    std::string Digits()
    {
        std::string digits;
        while (!AtEnd() && IsDigit(Peek())) {
            digits += static_cast<char>(Peek());
            Next();
        }
        return digits;
    }
    TextSpan SpanFrom(std::size_t start) const { return {start, pos_ - start}; }
    TextSpan HereOneCharacter() const
    {
        std::size_t length = 0;
        Peek(&length);
        return {pos_, AtEnd() ? 0 : length};
    }

    static bool IsDigit(char32_t point) { return point >= U'0' && point <= U'9'; }
    static bool IsSpace(char32_t point)
    {
        return point == U' ' || point == U'\t' || point == U'\u00A0' || point == U'\u2009' || point == U'\u202F';
    }

private:
    static constexpr std::size_t npos = std::string_view::npos;

    char32_t Decode(std::size_t at, std::size_t* size) const
    {
        char32_t point = 0;
        const std::size_t length = Utf8SequenceAt(text_.substr(at), point);
        if (length == 0) return kBadByte;
        *size = length;
        return point;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

char32_t Lower(char32_t point)
{
    // In both alphabets the small letter is 32 above the capital. Ё lies outside the range А to Я
    // and is returned unchanged.
    if (point >= U'A' && point <= U'Z') return point + 32;
    if (point >= U'А' && point <= U'Я') return point + 32;
    return point;
}

// Ω, the ohm sign, Ом or Ohm(s), in any case.
bool AcceptOhmWord(Reader& reader)
{
    if (reader.Accept(U'\u03A9') || reader.Accept(U'\u2126')) return true;  // Greek omega, ohm sign
    // Matching moves only the copy, so a word that breaks off halfway leaves the caller's reader
    // where it was.
    Reader trial = reader;
    const auto word = [&](std::u32string_view letters) {
        for (const char32_t letter : letters) {
            if (trial.AtEnd() || Lower(trial.Peek()) != letter) return false;
            trial.Next();
        }
        return true;
    };
    if (word(U"ом")) {
        reader = trial;
        return true;
    }
    trial = reader;
    if (word(U"ohm")) {
        // The plural is optional, so the result is ignored; a failed match of this single letter
        // has not moved the copy.
        word(U"s");
        reader = trial;
        return true;
    }
    return false;
}

// Digits, with the point `fractionDigits` from their end, to an exact
// decimal; more significant digits than a mantissa holds are refused.
bool ToDecimal(const std::string& digits, std::size_t fractionDigits, int powerOfTen, Decimal* value)
{
    // Zeros at both ends are left out of the mantissa, and those at the right go into the
    // exponent. "4.70" arrives as 470 with two fraction digits: mantissa 47, one trailing zero,
    // exponent 1 - 2 = -1. "4K7" arrives as 47 with one fraction digit and power 3: {47, 2}.
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        *value = {};
        return true;
    }
    std::size_t last = digits.find_last_not_of('0');
    // Checked before the loop, so the multiplication below cannot overflow.
    if (last - first + 1 > kMostDigits) return false;
    std::int64_t mantissa = 0;
    for (std::size_t i = first; i <= last; ++i) mantissa = mantissa * 10 + (digits[i] - '0');
    const auto trailingZeros = static_cast<int>(digits.size() - 1 - last);
    *value = {mantissa, trailingZeros - static_cast<int>(fractionDigits) + powerOfTen};
    return true;
}

struct Tolerance {
    ValueError error = ValueError::None;
    TextSpan where;
    std::optional<Decimal> percent;
};

// A tolerance letter or a percentage at the reader, if one stands there;
// `percentSign` says whether a number needs its %.
Tolerance ReadTolerance(Reader& reader, bool percentSign)
{
    Tolerance tolerance;
    reader.SkipSpaces();
    // Nothing there is no error at this level: percent stays unset, which ParseValue accepts and
    // ParseTolerance reports as Empty.
    if (reader.AtEnd()) return tolerance;
    const std::size_t start = reader.Position();
    const char32_t point = reader.Peek();
    const bool signed_ = point == U'±' || point == U'+';
    TextSpan sign;  // a sign with nothing to sign is the part at fault
    if (signed_) {
        reader.Next();
        if (point == U'+') {
            reader.Accept(U'/');
            // A plus is only valid as the start of +- or +/-.
            if (!reader.Accept(U'-')) return {ValueError::Unreadable, reader.SpanFrom(start), {}};
        }
        sign = reader.SpanFrom(start);
        reader.SkipSpaces();
    }
    const char32_t first = reader.Peek();
    if (Reader::IsDigit(first) || first == U'.' || first == U',') {
        std::string digits = reader.Digits();
        std::size_t fraction = 0;
        if (reader.Accept(U'.') || reader.Accept(U',')) {
            const std::string more = reader.Digits();
            fraction = more.size();
            digits += more;
        }
        if (digits.empty()) return {ValueError::Unreadable, reader.HereOneCharacter(), {}};
        const std::size_t numberEnd = reader.Position();
        reader.SkipSpaces();
        // Accept comes first in the test so that a % is consumed in both modes. After a value the
        // sign is required: in "4700 5" the 5 is refused, while ParseTolerance takes a bare 5.
        if (!reader.Accept(U'%') && percentSign) return {ValueError::Unreadable, {start, numberEnd - start}, {}};
        Decimal percent;
        if (!ToDecimal(digits, fraction, 0, &percent)) {
            return {ValueError::TooManyDigits, {start, numberEnd - start}, {}};
        }
        tolerance.percent = percent;
    } else if (!signed_ && ToleranceOfLetter(first).known) {
        // Letters are taken only without a sign, so "±J" goes to the error branch.
        tolerance.percent = ToleranceOfLetter(first).value;
        reader.Next();
    } else {
        return {ValueError::Unreadable, reader.AtEnd() ? sign : reader.HereOneCharacter(), {}};
    }
    tolerance.where = reader.SpanFrom(start);
    return tolerance;
}

// The text after the value or tolerance: nothing but spaces.
bool OnlySpacesLeft(Reader& reader, TextSpan* where)
{
    reader.SkipSpaces();
    if (reader.AtEnd()) return true;
    *where = reader.HereOneCharacter();
    return false;
}

// Returns the first colour with this tolerance, or 0, which is free as a marker because colours
// count from 1.
std::uint8_t ToleranceColour(Decimal percent)
{
    for (std::uint8_t colour = 1; colour <= kBandColours; ++colour) {
        const BandColourValues values = ValuesOfColour(colour);
        if (values.hasTolerance && values.tolerancePercent == percent) return colour;
    }
    return 0;
}

}  // namespace

ParsedValue ParseValue(std::string_view text)
{
    ParsedValue parsed;
    Reader reader(text);
    reader.SkipSpaces();
    if (reader.AtEnd()) {
        parsed.error = ValueError::Empty;
        return parsed;
    }
    const auto unreadable = [&](TextSpan where) {
        parsed.error = ValueError::Unreadable;
        parsed.where = where;
        return parsed;
    };
    const std::size_t start = reader.Position();
    std::string digits = reader.Digits();
    std::size_t fraction = 0;
    int powerOfTen = 0;
    // Looked up before anything is consumed, since the same character decides between the branches
    // below. At the end of the text it is simply unknown.
    const LetterMeaning unit = UnitLetter(reader.Peek());
    bool unitRead = false;
    if (reader.Accept(U'.') || reader.Accept(U',')) {
        const std::string more = reader.Digits();
        // A point needs a digit on at least one side: ".5" and "5." pass, "." does not.
        if (digits.empty() && more.empty()) return unreadable({start, 1});
        fraction = more.size();
        digits += more;
    } else if (unit.known && (!digits.empty() || Reader::IsDigit(reader.PeekAfter()))) {
        // The letter stands for the point: 4K7, R47, 10K.
        reader.Next();
        unitRead = true;
        powerOfTen = unit.value.exponent;
        // Digits directly after the letter belong to the value, so "10K5%" reads as 10.5 kOhm and
        // fails at the %, while "10K 5%" reads as 10 kOhm with 5 %.
        const std::string more = reader.Digits();
        fraction = more.size();
        digits += more;
    } else if (digits.empty()) {
        return unreadable(reader.HereOneCharacter());
    }
    std::size_t valueEnd = reader.Position();
    // A unit after the number: 4.7k, 4,7 кОм, 470 Ω, 4k7 Ом.
    Reader afterNumber = reader;
    afterNumber.SkipSpaces();
    // Skipped once a letter has served as the point, which leaves the second K of "4K7K" to be
    // read as a tolerance. A letter with a digit behind it is not taken as a trailing unit.
    if (!unitRead && UnitLetter(afterNumber.Peek()).known && !Reader::IsDigit(afterNumber.PeekAfter())) {
        powerOfTen = UnitLetter(afterNumber.Peek()).value.exponent;
        afterNumber.Next();
        reader = afterNumber;
        valueEnd = reader.Position();
        unitRead = true;
    }
    afterNumber = reader;
    afterNumber.SkipSpaces();
    if (AcceptOhmWord(afterNumber)) {
        // The copy is adopted only on a match, so the reported value part never includes spaces
        // that lead to something else.
        reader = afterNumber;
        valueEnd = reader.Position();
    }
    parsed.valuePart = {start, valueEnd - start};
    if (!ToDecimal(digits, fraction, powerOfTen, &parsed.ohms)) {
        parsed.error = ValueError::TooManyDigits;
        parsed.where = parsed.valuePart;
        return parsed;
    }
    // Must follow the unit and ohm word: K, M and G are also tolerance letters and would be taken
    // as such too early.
    const Tolerance tolerance = ReadTolerance(reader, true);
    if (tolerance.error != ValueError::None) {
        parsed.error = tolerance.error;
        parsed.where = tolerance.where;
        return parsed;
    }
    parsed.tolerancePercent = tolerance.percent;
    parsed.tolerancePart = tolerance.where;
    TextSpan rest;
    if (!OnlySpacesLeft(reader, &rest)) return unreadable(rest);
    return parsed;
}

ParsedTolerance ParseTolerance(std::string_view text)
{
    ParsedTolerance parsed;
    Reader reader(text);
    // The reader skips leading spaces itself, so blank text comes back without a percentage and
    // becomes Empty below.
    const Tolerance tolerance = ReadTolerance(reader, false);
    if (tolerance.error != ValueError::None) {
        parsed.error = tolerance.error;
        parsed.where = tolerance.where;
        return parsed;
    }
    if (!tolerance.percent) {
        parsed.error = ValueError::Empty;
        return parsed;
    }
    TextSpan rest;
    if (!OnlySpacesLeft(reader, &rest)) {
        parsed.error = ValueError::Unreadable;
        parsed.where = rest;
        return parsed;
    }
    parsed.percent = *tolerance.percent;
    parsed.where = tolerance.where;
    return parsed;
}

BandsForValue ColoursForValue(Decimal ohms, std::uint8_t bandCount, std::optional<Decimal> tolerancePercent)
{
    BandsForValue bands;
    const auto refuse = [&](ValueError error) {
        bands.error = error;
        return bands;
    };
    if (bandCount != 0 && bandCount != 4 && bandCount != 5) return refuse(ValueError::BadBandCount);
    const Decimal value = Normalised(ohms);
    if (value < Decimal{1, -1}) return refuse(ValueError::BelowLowest);
    if (value > Decimal{999, 9}) return refuse(ValueError::AboveHighest);
    const int digits = MantissaDigits(value);
    // The exponent of the multiplier with `significant` digit bands.
    const auto multiplierFor = [&](int significant) { return value.exponent - (significant - digits); };
    // Remembered here because bandCount is overwritten next. With a free choice 100 GOhm, {1, 11},
    // would need multiplier 10 in four bands, so it gets five: 100 x 10^9.
    const bool chosen = bandCount == 0;
    if (chosen) bandCount = digits <= 2 && multiplierFor(2) >= -2 && multiplierFor(2) <= 9 ? 4 : 5;
    // Three digits under 1.00 Ohm (0.123) are within four bands' reach but
    // have a digit more than they show, while five bands start at 1.00 Ohm:
    // the digit is the reason, as 0.123 is not below the lowest value.
    if (chosen && digits == 3 && multiplierFor(3) < -2) bandCount = 4;
    // Set before the remaining checks so that their refusals still report the band count; the
    // refusals above leave it 0.
    bands.bandCount = bandCount;
    const int significant = bandCount - 2;
    if (digits > significant) return refuse(ValueError::TooManyDigits);
    const int multiplier = multiplierFor(significant);
    // The range test above covers both band counts together; this one applies to the count in use.
    // 0.5 Ohm passes the first, but five bands would need 500 x 10^-3.
    if (multiplier < -2) return refuse(ValueError::BelowLowest);
    if (multiplier > 9) return refuse(ValueError::AboveHighest);
    bands.tolerancePercent = tolerancePercent.value_or(bandCount == 4 ? Decimal{5, 0} : Decimal{1, 0});
    const std::uint8_t toleranceColour = ToleranceColour(bands.tolerancePercent);
    if (toleranceColour == 0) return refuse(ValueError::NoToleranceColour);
    std::int64_t mantissa = value.mantissa;
    // Fills the unused digit bands with zeros, which the multiplier already allows for: 4700 Ohm
    // is 47 x 10^2 in four bands and 470 x 10^1 in five.
    for (int i = digits; i < significant; ++i) mantissa *= 10;
    bands.ohms = {mantissa, multiplier};
    // Colour k is the digit k - 3 and the multiplier 10^(k - 3).
    for (int band = significant - 1; band >= 0; --band, mantissa /= 10) {
        // Digits come off from the right: for 47 the second band gets 7 + 3 = 10, then the first
        // gets 4 + 3 = 7.
        bands.colours[band] = static_cast<std::uint8_t>(mantissa % 10 + 3);
    }
    // The multiplier is between -2 and 9 by now, so the colour is between 1 and 12.
    bands.colours[significant] = static_cast<std::uint8_t>(multiplier + 3);
    bands.colours[significant + 1] = toleranceColour;
    return bands;
}

BandsForValue ColoursForText(std::string_view text, std::uint8_t bandCount, std::optional<Decimal> tolerancePercent)
{
    const ParsedValue parsed = ParseValue(text);
    BandsForValue bands;
    if (parsed.error != ValueError::None) {
        bands.error = parsed.error;
        bands.where = parsed.where;
        return bands;
    }
    // Decides who is to blame for a tolerance without a colour: the text is marked only if its own
    // tolerance was used.
    const bool toleranceFromText = !tolerancePercent && parsed.tolerancePercent;
    bands = ColoursForValue(parsed.ohms, bandCount, tolerancePercent ? tolerancePercent : parsed.tolerancePercent);
    // The part of the text at fault; none when the fault is in the request.
    if (bands.error == ValueError::NoToleranceColour && toleranceFromText) {
        bands.where = parsed.tolerancePart;
    } else if (bands.error == ValueError::TooManyDigits || bands.error == ValueError::BelowLowest ||
               bands.error == ValueError::AboveHighest) {
        bands.where = parsed.valuePart;
    }
    return bands;
}
