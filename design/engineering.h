// Engineering text in and out: values such as "4.7k", "4k7", "100 nF",
// "1.5 kHz", "10meg", "2R2" and ranges "LO:HI" read into plain SI numbers, and
// SI numbers written back with a prefix and a unit ("4.7 kΩ", "1.000 kHz").
// Every front end of the design tools reads and writes values through here.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "design/units.h"

namespace design {

// Which numbers a value may take; the parser says which rule a text breaks.
enum class Domain : unsigned char {
    Positive,     // > 0: parts, frequencies, times, supplies
    NonNegative,  // >= 0: tolerances
    Any,          // any finite number: temperatures, temperature coefficients
};

// A parsed value, or the reason it is not one. `error` is empty on success
// and otherwise one lower-case phrase naming what is wrong with the text,
// e.g. `"4k7k": more than one prefix` or `"": empty`; a front end prefixes the
// option or field it came from.
// `reason` is the same phrase without the quoted text, for a front end that
// quotes the text its own way.
struct ParsedValue {
    double value = 0;
    std::string error;
    std::string reason;
    bool ok() const { return error.empty(); }
};

struct ParsedRange {
    double lo = 0;
    double hi = 0;
    std::string error;
    std::string reason;
    bool ok() const { return error.empty(); }
};

// Reads one value in `unit`:
//  - a decimal number with "." as the only decimal point (never ","), an
//    optional sign where `domain` allows it, an optional exponent ("1e3");
//  - an optional SI prefix f p n u µ m k M G, or "meg" (any case) for mega;
//    "M" is mega and "m" milli, as in SI, and "f" femto, as in SPICE
//    ("100f" is 100 fF);
//  - or an RKM code (IEC 60062): the prefix letter, or R for the unit itself,
//    in place of the decimal point: "4k7", "2R2", "4n7", "1M5", "R47", and
//    for a part (Ω, F) also the letter first: "n47", "p5", "u1";
//  - an optional unit symbol matching `unit`, with or without a space:
//    Ω / ohm / ohms, F, Hz, s, %, V; "u" and "µ" both mean micro. After a
//    prefix the symbol may come in another case ("4.7uf", "1khz"), except
//    after "m" or "M", which the unit's case would then leave ambiguous:
//    "1mhz" is refused, naming both readings.
// Percent takes no prefix. Results that are not finite, or overflow, are
// errors; so are texts longer than 64 characters and embedded NULs.
ParsedValue ParseValue(std::string_view text, Unit unit, Domain domain = Domain::Positive);

// Reads "LO:HI", each side by ParseValue; LO must not be above HI.
ParsedRange ParseRange(std::string_view text, Unit unit, Domain domain = Domain::Positive);

// A part value with up to three significant figures and no trailing zeros:
// 4700 -> "4.7 kΩ", 1e-7 -> "100 nF", 2.2 -> "2.2 Ω", 1.5e6 -> "1.5 MΩ".
std::string FormatPart(double value, Unit unit);

// A computed result with four significant figures, zeros kept:
// 1000 -> "1.000 kHz", 0.0012345 -> "1.234 ms", 60 (Percent) -> "60.00 %".
// Percent takes no prefix. Never prints inf, nan or an exponent: a value that
// is not finite prints as "—", one beyond the prefixes prints in the largest
// or smallest prefix with as many digits as it needs. Times take no prefix
// above the second: 694.4e6 s prints as "694400000 s".
std::string FormatResult(double value, Unit unit);

// Two results to compare, with as many figures (four at least) as it takes
// for their texts to differ where the numbers do: 2100240 Hz against 2.1 MHz
// is "2.1002 MHz" against "2.1000 MHz", never "2.100 MHz" against "2.1 MHz".
std::pair<std::string, std::string> FormatApart(double value, double other, Unit unit);

// Many values under one prefix, as an axis labels its ticks: the prefix
// FormatResult would give `magnitude` (none for a unit that takes none, such
// as Percent), then each value with a fixed number of decimals.
struct SiPrefix {
    int exponent = 0;         // a multiple of 3, from -12 (p) to 9 (G)
    std::string_view symbol;  // "p", "n", "µ", "m", "", "k", "M", "G"
};
SiPrefix PrefixFor(double magnitude, Unit unit);
// FormatFixed(1500, Unit::Hertz, PrefixFor(2000, Unit::Hertz), 1) -> "1.5 kHz";
// FormatFixed(62.5, Unit::Percent, PrefixFor(100, Unit::Percent), 0) -> "63 %".
// Not finite: "—"; never "-0".
std::string FormatFixed(double value, Unit unit, SiPrefix prefix, int decimals);

}  // namespace design
