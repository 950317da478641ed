// Conversions between numbers and text. Every number the program reads from
// or writes to a text box, a label or the settings store passes through these
// four functions. They keep no state; the user's decimal separator comes in
// as an argument (UTF-8, usually "." or ",").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

// The number at the start of `text`: leading blanks, an optional sign, digits
// with an optional fractional part after a period. Anything after that is
// ignored ("4.7k" gives 4.7); a text without a leading number gives 0. Only
// the period is a decimal separator, whatever the locale. A number beyond the
// double range gives an infinity of its sign.
double ParseNumber(std::string_view text);

// The number at the start of a text this program wrote itself, with the
// user's `separator` (a caption, a stored position): as ParseNumber, but the
// first `separator` counts as the decimal point, so that "0,944262 Hz" reads
// back as 0.944262 in a comma locale.
double ReadBackNumber(std::string_view text, std::string_view separator);

// `value` written with a digit pattern such as "##0.0#": every digit of the
// integer part, the separator, then as many decimals as the pattern has
// positions after its ".", trailing zeros dropped down to the pattern's
// "0" positions. Rounds the exact binary value to the nearest result.
std::string FormatNumber(double value, std::string_view pattern, std::string_view separator);
void AppendFormatNumber(std::string& out, double value, std::string_view pattern,
                        std::string_view separator);

// The plain text of a number: a 16-bit integer in decimal; a single rounded to
// 7 and a double to 15 significant digits, in positional notation, with the
// separator only where a fraction remains.
std::string NumberText(std::int16_t value);
std::string NumberText(float value, std::string_view separator);
std::string NumberText(double value, std::string_view separator);
void AppendNumberText(std::string& out, double value, std::string_view separator);

// `text` as one whole number: blanks around it, an optional sign, digits and
// an optional fraction after the locale's separator, rounded half to even.
// Anything else, or a value outside -32768..32767, gives no value.
std::optional<std::int16_t> ParseInteger(std::string_view text, std::string_view separator);

}  // namespace calc
