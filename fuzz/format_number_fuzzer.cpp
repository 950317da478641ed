// FormatNumber of any double with each of the display's nine patterns: a
// finite value comes out as an optional minus, digits, one separator and one
// to the pattern's number of decimals, within half a unit of the last place.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/numeric_text.h"
#include "fuzz/fuzz_support.h"

namespace {

struct Pattern {
    std::string_view text;
    std::size_t decimals;
};

constexpr std::array<Pattern, 9> kPatterns{{
    {"##0.0", 1},
    {"##0.0#", 2},
    {"###0.0#", 2},
    {"#####0.0#", 2},
    {"###0.0##", 3},
    {"####0.0##", 3},
    {"####0.0###", 4},
    {"###0.0####", 5},
    {"##0.0#####", 6},
}};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Pattern& pattern = kPatterns[fuzz::TakeByte(data, size) % kPatterns.size()];
    const std::string_view separator = fuzz::Separator(fuzz::TakeByte(data, size));
    const auto value = fuzz::Take<double>(data, size);

    const std::string text = calc::FormatNumber(value, pattern.text, separator);
    std::string appended = "x";
    calc::AppendFormatNumber(appended, value, pattern.text, separator);
    if (appended != "x" + text) fuzz::Fail("AppendFormatNumber differs from FormatNumber", text);
    if (!std::isfinite(value)) return 0;

    std::string_view rest = text;
    const bool minus = !rest.empty() && rest.front() == '-';
    if (minus) rest.remove_prefix(1);
    std::size_t integer_digits = 0;
    while (integer_digits < rest.size() && IsDigit(rest[integer_digits])) ++integer_digits;
    if (integer_digits == 0) fuzz::Fail("no integer digit", text);
    bool nonzero = rest.substr(0, integer_digits).find_first_not_of('0') != std::string_view::npos;
    rest.remove_prefix(integer_digits);
    if (rest.substr(0, separator.size()) != separator) fuzz::Fail("no separator", text);
    rest.remove_prefix(separator.size());
    if (rest.empty() || rest.size() > pattern.decimals)
        fuzz::Fail("decimals outside one to the pattern's number", text);
    if (rest.size() > 1 && rest.back() == '0') fuzz::Fail("optional decimal kept as zero", text);
    for (char c : rest) {
        if (!IsDigit(c)) fuzz::Fail("decimals malformed", text);
        nonzero = nonzero || c != '0';
    }
    if (minus && !nonzero) fuzz::Fail("minus on a zero", text);
    if (nonzero && minus != std::signbit(value)) fuzz::Fail("sign wrong", text);

    const double back = calc::ParseNumber(fuzz::WithPeriod(text, separator));
    const double half_unit = 0.5 * std::pow(10.0, -static_cast<double>(pattern.decimals));
    const double tolerance = half_unit * (1 + 1e-9) + std::fabs(value) * 0x1p-52;
    if (!(std::fabs(back - value) <= tolerance)) fuzz::Fail("rounded too far", text);
    return 0;
}
