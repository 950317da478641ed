// Percentages as the tolerance and duty options read them: never negative
// or non-finite when accepted, the same with and without the "%" sign, and
// no prefix (a "5k%" tolerance is refused).
#include <cstddef>
#include <cstdint>
#include <string>

#include "design/engineering.h"
#include "fuzz/design_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const design::ParsedValue plain =
        design::ParseValue(text, design::Unit::Percent, design::Domain::NonNegative);
    if (!plain.ok()) return 0;
    if (!fuzz::InDomain(plain.value, design::Domain::NonNegative))
        fuzz::Fail("a percentage outside its domain", text);
    // Room for the sign within the parser's 64 characters.
    if (text.empty() || text.size() > 60 || !(fuzz::IsDigit(text.back()) || text.back() == '.'))
        return 0;
    for (const std::string& unit : {"%", " %"}) {
        const design::ParsedValue withSign =
            design::ParseValue(text + unit, design::Unit::Percent, design::Domain::NonNegative);
        if (!withSign.ok() || withSign.value != plain.value)
            fuzz::Fail("the % sign changed a percentage", text + unit);
    }
    if (design::ParseValue(text + "k%", design::Unit::Percent, design::Domain::NonNegative).ok())
        fuzz::Fail("a prefixed percentage was read", text + "k%");
    return 0;
}
