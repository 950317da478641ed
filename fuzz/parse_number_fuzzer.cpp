// ParseNumber on any text: never NaN, blind to leading blanks and to what
// follows the number, and the double strtod finds for that same number.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/numeric_text.h"
#include "fuzz/fuzz_support.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number a user means by the text, cut out for strtod, which itself
// would also read exponents, "inf" and hexadecimal.
std::string LeadingNumber(std::string_view text) {
    std::size_t pos = text.find_first_not_of(" \t");
    if (pos == std::string_view::npos) return {};
    const std::size_t start = pos;
    if (text[pos] == '+' || text[pos] == '-') ++pos;
    bool any_digit = false;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) any_digit = true;
    if (pos < text.size() && text[pos] == '.') {
        for (++pos; pos < text.size() && IsDigit(text[pos]); ++pos) any_digit = true;
    }
    return any_digit ? std::string(text.substr(start, pos - start)) : std::string();
}

std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = calc::ParseNumber(text);
    if (std::isnan(value)) fuzz::Fail("ParseNumber gave NaN", text);

    const std::string text_with_unit = std::string(text) + "k";
    if (Bits(calc::ParseNumber(text_with_unit)) != Bits(value))
        fuzz::Fail("a unit letter after the text changed the number", text);
    const std::string text_after_blanks = " \t" + std::string(text);
    if (Bits(calc::ParseNumber(text_after_blanks)) != Bits(value))
        fuzz::Fail("leading blanks changed the number", text);

    const std::string number = LeadingNumber(text);
    const double expected = number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
    if (Bits(value) != Bits(expected)) fuzz::Fail("ParseNumber differs from strtod", text);
    return 0;
}
