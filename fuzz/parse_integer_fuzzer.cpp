// ParseInteger on any text and separator: blind to surrounding blanks, a
// value read lies within half of the number written, and every 16-bit value
// written by NumberText reads back as itself.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/numeric_text.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view separator = fuzz::Separator(fuzz::TakeByte(data, size));
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::uint8_t* peek = data;
    std::size_t peek_size = size;
    const auto written = fuzz::Take<std::int16_t>(peek, peek_size);
    for (std::string_view any : fuzz::kSeparators) {
        if (calc::ParseInteger(calc::NumberText(written), any) != written)
            fuzz::Fail("NumberText(int16) does not read back", calc::NumberText(written));
    }

    const std::optional<std::int16_t> value = calc::ParseInteger(text, separator);
    const std::string padded = " \t" + std::string(text) + "\t ";
    if (calc::ParseInteger(padded, separator) != value)
        fuzz::Fail("blanks around the text changed the result", text);
    if (!value) return 0;

    // The digits read as a double differ from the exact number by far less
    // than the slack allowed here, so this only fails on a wrong rounding.
    const double number = calc::ParseNumber(fuzz::WithPeriod(text, separator));
    if (std::fabs(number - *value) > 0.5 + 1e-9)
        fuzz::Fail("rounded to a value more than half away", text);
    return 0;
}
