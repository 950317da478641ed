// RKM codes (IEC 60062) against the decimal spelling of the same number:
// "4k7" reads as "4.7k", "2R2" as "2.2", "R47" as "0.47", whatever the
// digits; and an RKM code with a second prefix is refused.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "design/engineering.h"
#include "fuzz/design_fuzz_support.h"

namespace {
// The letter in place of the decimal point, and the prefix it stands for.
constexpr std::array<std::pair<char, const char*>, 8> kLetters{{
    {'R', ""},
    {'p', "p"},
    {'n', "n"},
    {'u', "u"},
    {'m', "m"},
    {'k', "k"},
    {'M', "M"},
    {'G', "G"},
}};

std::string Digits(const std::uint8_t*& data, std::size_t& size, std::size_t count) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i)
        digits += static_cast<char>('0' + fuzz::TakeByte(data, size) % 10);
    return digits;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t shape = fuzz::TakeByte(data, size);
    const auto& [letter, prefix] = kLetters[shape % kLetters.size()];
    const design::Unit unit = (shape / 8) % 2 ? design::Unit::Ohm : design::Unit::Farad;
    const std::size_t whole = fuzz::TakeByte(data, size) % 8;
    const std::size_t fraction = fuzz::TakeByte(data, size) % 8;
    if (whole + fraction == 0) return 0;
    const std::string a = Digits(data, size, whole);
    const std::string b = Digits(data, size, fraction);
    const std::string_view tail(reinterpret_cast<const char*>(data), size);

    const std::string rkm = a + letter + b;
    const std::string decimal = (a.empty() ? "0" : a) + (b.empty() ? "" : "." + b) + prefix;
    const design::ParsedValue fromRkm = design::ParseValue(rkm, unit, design::Domain::NonNegative);
    const design::ParsedValue fromDecimal =
        design::ParseValue(decimal, unit, design::Domain::NonNegative);
    // A code that starts with its letter ("R47") is read for R alone, and R
    // stands for the ohm alone: "n47" and a capacitor's "4R7" may be refused,
    // but never read as another number.
    const bool mayRefuse =
        (a.empty() && letter != 'R') || (letter == 'R' && unit != design::Unit::Ohm);
    if (fromRkm.ok() && !fromDecimal.ok()) fuzz::Fail("RKM read where its decimal is refused", rkm);
    if (!fromRkm.ok() && fromDecimal.ok() && !mayRefuse) fuzz::Fail("RKM code refused", rkm);
    if (fromRkm.ok() && !fuzz::Close(fromRkm.value, fromDecimal.value))
        fuzz::Fail("RKM code and decimal differ", rkm);

    // A second prefix after an RKM code is never a value.
    if (letter != 'R' && !b.empty()) {
        const design::ParsedValue twice = design::ParseValue(rkm + "k", unit, design::Domain::Any);
        if (twice.ok()) fuzz::Fail("an RKM code with a second prefix was read", rkm + "k");
    }
    // Whatever follows, the parser neither crashes nor accepts a non-finite value.
    const design::ParsedValue any = design::ParseValue(rkm + std::string(tail), unit);
    if (any.ok() && !fuzz::InDomain(any.value, design::Domain::Positive))
        fuzz::Fail("a value outside its domain", rkm + std::string(tail));
    return 0;
}
