// NumberText of any 16-bit integer, single or double: integers read back
// exactly; finite reals come out as plain positional numbers of at most 7 or
// 15 significant digits, within half a unit of the last digit shown.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "calc/numeric_text.h"
#include "fuzz/fuzz_support.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void CheckReal(double value, const std::string& text, int precision, std::string_view separator) {
    if (!std::isfinite(value)) return;

    // Shape: -?(0|[1-9][0-9]*)(separator[0-9]*[1-9])?
    std::string_view rest = text;
    const bool minus = !rest.empty() && rest.front() == '-';
    if (minus) rest.remove_prefix(1);
    std::size_t integer_digits = 0;
    while (integer_digits < rest.size() && IsDigit(rest[integer_digits])) ++integer_digits;
    if (integer_digits == 0 || (integer_digits > 1 && rest.front() == '0'))
        fuzz::Fail("NumberText integer part malformed", text);
    std::string digits(rest.substr(0, integer_digits));
    rest.remove_prefix(integer_digits);
    if (!rest.empty()) {
        if (rest.substr(0, separator.size()) != separator)
            fuzz::Fail("NumberText wrote something other than the separator", text);
        rest.remove_prefix(separator.size());
        if (rest.empty() || rest.back() == '0')
            fuzz::Fail("NumberText fraction empty or with a trailing zero", text);
        for (char c : rest)
            if (!IsDigit(c)) fuzz::Fail("NumberText fraction malformed", text);
        digits += rest;
    }

    const std::size_t first = digits.find_first_not_of('0');
    if (value != 0 && first == std::string::npos) fuzz::Fail("nonzero value written as 0", text);
    if (first == std::string::npos) {
        if (minus) fuzz::Fail("NumberText wrote a minus zero", text);
        return;
    }
    if (minus != std::signbit(value)) fuzz::Fail("NumberText sign wrong", text);
    const std::size_t significant = digits.find_last_not_of('0') + 1 - first;
    if (significant > static_cast<std::size_t>(precision))
        fuzz::Fail("NumberText wrote too many significant digits", text);

    const double back = calc::ParseNumber(fuzz::WithPeriod(text, separator));
    if (std::isinf(back)) {
        // Only the largest doubles round up past the double range.
        if (std::fabs(value) < 1e308) fuzz::Fail("NumberText overflowed", text);
        return;
    }
    const double half_unit = 0.5 * std::pow(10.0, 1 - precision) * (1 + 1e-9);
    const double tolerance =
        std::fabs(value) * (half_unit + 0x1p-52) + std::numeric_limits<double>::denorm_min();
    if (std::fabs(back - value) > tolerance) fuzz::Fail("NumberText rounded too far", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t choice = fuzz::TakeByte(data, size);
    const std::string_view separator = fuzz::Separator(choice / 3);
    switch (choice % 3) {
        case 0: {
            const auto value = fuzz::Take<std::int16_t>(data, size);
            if (calc::ParseInteger(calc::NumberText(value), separator) != value)
                fuzz::Fail("NumberText(int16) does not read back", calc::NumberText(value));
            break;
        }
        case 1: {
            const auto value = fuzz::Take<float>(data, size);
            CheckReal(value, calc::NumberText(value, separator), 7, separator);
            break;
        }
        default: {
            const auto value = fuzz::Take<double>(data, size);
            CheckReal(value, calc::NumberText(value, separator), 15, separator);
            std::string appended = "x";
            calc::AppendNumberText(appended, value, separator);
            if (appended != "x" + calc::NumberText(value, separator))
                fuzz::Fail("AppendNumberText differs from NumberText", appended);
            break;
        }
    }
    return 0;
}
