// Engineering text: a small hand-written scanner (number, prefix or RKM
// letter, unit) so that every rejection can say exactly what is wrong, and a
// formatter that picks the SI prefix itself so no exponent ever appears.
#include "design/engineering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "calc/char_conv.h"
#include "calc/message_text.h"
#include "design/text.h"

namespace design {
namespace {

constexpr std::size_t kMaxLength = 64;

struct Prefix {
    std::string_view text;
    double factor;
};

// Longest first, so "meg" wins over "m" and "µ" (two bytes) is matched whole.
// "f" is femto, as in SPICE: "100f" is 100 fF, never 100 F.
constexpr std::array<Prefix, 13> kPrefixes = {{
    {"meg", 1e6},
    {"MEG", 1e6},
    {"Meg", 1e6},
    {"\xC2\xB5", 1e-6},  // µ micro sign
    {"\xCE\xBC", 1e-6},  // μ Greek mu
    {"f", 1e-15},
    {"p", 1e-12},
    {"n", 1e-9},
    {"u", 1e-6},
    {"m", 1e-3},
    {"k", 1e3},
    {"K", 1e3},
    {"M", 1e6},
}};
constexpr Prefix kGiga{"G", 1e9};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool TakesPrefix(Unit unit) {
    switch (unit) {
        case Unit::Ohm:
        case Unit::Farad:
        case Unit::Hertz:
        case Unit::Second:
        case Unit::Volt:
        case Unit::Ampere: return true;
        default: return false;
    }
}

// The accepted spellings of each unit after the number and prefix.
bool IsUnitText(std::string_view s, Unit unit) {
    switch (unit) {
        case Unit::None: return false;
        case Unit::Ohm:
            return s == "\xCE\xA9" || s == "\xE2\x84\xA6" || SameName(s, "ohm") ||
                   SameName(s, "ohms") || s == "R";
        case Unit::Farad: return s == "F";
        case Unit::Hertz: return SameName(s, "hz");
        case Unit::Second: return s == "s";
        case Unit::Percent: return s == "%";
        case Unit::Volt: return s == "V" || s == "v";
        case Unit::Ampere: return s == "A";
        case Unit::Celsius:
            return s == "\xC2\xB0"
                        "C" ||
                   s == "C";
        case Unit::PpmPerCelsius:
            return SameName(s, "ppm") || SameName(s, "ppm/C") ||
                   s == "ppm/\xC2\xB0"
                        "C";
    }
    return false;
}

// The unit's symbol written in another case ("hz", "HZ", "f", "v"): taken
// after a prefix ("4.7uf", "1khz"), where it can only be the unit, but it no
// longer tells "m" (milli) from "M" (mega) apart.
bool IsUnitInOtherCase(std::string_view s, Unit unit) {
    switch (unit) {
        case Unit::Hertz: return SameName(s, "hz") && s != "Hz";
        case Unit::Farad: return s == "f";
        case Unit::Volt: return s == "v";
        default: return false;
    }
}

const Prefix* MatchPrefix(std::string_view s) {
    for (const Prefix& p : kPrefixes)
        if (s.substr(0, p.text.size()) == p.text) return &p;
    if (!s.empty() && s.front() == 'G') return &kGiga;
    return nullptr;
}

ParsedValue Fail(std::string_view text, std::string_view why) {
    ParsedValue r;
    r.reason = why;
    r.error = calc::Quoted(text) + ": " + r.reason;
    return r;
}

// The number as written, for DoubleFromText: the digits with "." where the
// decimal point or an RKM letter stood, then any exponent.
struct NumberToken {
    bool negative = false;
    std::string digits;
    std::size_t integerDigits = 0;
    std::size_t fractionDigits = 0;
    double rkmFactor = 0;         // nonzero when an RKM letter stood for the point
    std::string_view prefixText;  // the prefix as written, RKM letter or after the number
    std::size_t end = 0;          // where the number stops in the trimmed text
};

std::size_t TakeDigitRun(std::string_view s, std::size_t& i, std::string& digits) {
    std::size_t count = 0;
    while (i < s.size() && IsDigit(s[i])) {
        digits += s[i++];
        ++count;
    }
    return count;
}

// An RKM code: a letter between digits ("4k7", "2R2"), or R first ("R47").
void TakeRkmLetter(std::string_view s, Unit unit, NumberToken& n) {
    const std::string_view rest = s.substr(n.end);
    double factor = 0;
    std::size_t width = 0;
    if (rest.front() == 'R' && unit == Unit::Ohm) {
        factor = 1;
        width = 1;
    } else if ((n.integerDigits > 0 || unit == Unit::Farad || unit == Unit::Ohm) &&
               TakesPrefix(unit)) {
        // "4n7", and for a part also the letter first: "n47", "p5", "u1", "k47".
        if (const Prefix* p = MatchPrefix(rest)) {
            factor = p->factor;
            width = p->text.size();
        }
    }
    if (factor != 0 && width < rest.size() && IsDigit(rest[width])) {
        n.rkmFactor = factor;
        n.prefixText = rest.substr(0, width);
        n.end += width;
        n.digits += '.';
        n.fractionDigits += TakeDigitRun(s, n.end, n.digits);
    }
}

// An exponent ("e3", "E-6"), never after an RKM letter; an "e" without
// digits is left for the unit text to refuse.
void TakeExponent(std::string_view s, NumberToken& n) {
    if (n.rkmFactor != 0 || n.end >= s.size() || (s[n.end] != 'e' && s[n.end] != 'E')) return;
    std::size_t j = n.end + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    if (j < s.size() && IsDigit(s[j])) {
        TakeDigitRun(s, j, exponent);
        n.digits += exponent;
        n.end = j;
    }
}

// The sign, the integer part, then a decimal point or an RKM letter, then
// the fraction and the exponent. Returns why it is no number, or "".
std::string ScanNumber(std::string_view s, Unit unit, NumberToken& n) {
    std::size_t& i = n.end;
    if (s[i] == '+' || s[i] == '-') {
        n.negative = s[i] == '-';
        ++i;
    }
    n.integerDigits = TakeDigitRun(s, i, n.digits);
    if (i < s.size() && s[i] == '.') {
        n.digits += s[i++];
        n.fractionDigits = TakeDigitRun(s, i, n.digits);
    } else if (i < s.size()) {
        TakeRkmLetter(s, unit, n);
    }
    const bool comma = i < s.size() && s[i] == ',';
    if (n.integerDigits == 0 && n.fractionDigits == 0)
        return comma ? "use \".\" as the decimal point" : "not a number";
    if (n.digits.front() == '.') n.digits.insert(n.digits.begin(), '0');
    if (n.digits.back() == '.') n.digits.pop_back();
    if (comma) return "use \".\" as the decimal point";
    if (i < s.size() && s[i] == '.') return "more than one decimal point";
    TakeExponent(s, n);
    return {};
}

std::string ReadNumberToken(const NumberToken& n, double& value) {
    const char* first = n.digits.data();
    const char* last = first + n.digits.size();
    const auto [end, ec] = calc::DoubleFromText(first, last, value, /*fixedOnly=*/false);
    if (ec == std::errc::result_out_of_range) return "out of range";
    if (ec != std::errc() || end != last) return "not a number";
    return {};
}

std::string NoPrefixReason(Unit unit) {
    if (unit == Unit::None) return "takes no prefix";
    return std::string("takes no prefix before \"") + std::string(UnitSymbol(unit)) + "\"";
}

// "1mhz": milli by its letter, mega by how people write MHz.
std::string AmbiguousPrefixReason(const NumberToken& n, Unit unit) {
    const std::string number = (n.negative ? "-" : "") + n.digits;
    const std::string symbol(UnitSymbol(unit));
    return "ambiguous: " + number + " m" + symbol + " (milli) or " + number + " M" + symbol +
           " (mega)? write \"" + number + "m" + symbol + "\" or \"" + number + "M" + symbol + "\"";
}

std::string UnexpectedTextReason(std::string_view rest, Unit unit) {
    std::string why = "unexpected \"";
    why += calc::OneLineText(calc::Utf8Prefix(rest, 16));
    why += "\"";
    if (unit != Unit::None) {
        why += " (expected ";
        why += UnitSymbol(unit);
        why += ")";
    }
    return why;
}

// What follows the number: spaces, a prefix, a unit. Sets `factor` to what
// the prefix or RKM letter stands for. Returns why it is refused, or "".
std::string ScanSuffix(std::string_view tail, Unit unit, NumberToken& n, double& factor) {
    std::string_view rest = Trim(tail);
    factor = n.rkmFactor != 0 ? n.rkmFactor : 1;
    if (!rest.empty() && n.rkmFactor == 0 && !IsUnitText(rest, unit)) {
        if (const Prefix* p = MatchPrefix(rest)) {
            if (!TakesPrefix(unit)) return NoPrefixReason(unit);
            factor = p->factor;
            n.prefixText = p->text;
            rest = Trim(rest.substr(p->text.size()));
            if (!rest.empty() && MatchPrefix(rest) != nullptr && !IsUnitText(rest, unit) &&
                !IsUnitInOtherCase(rest, unit))
                return "more than one prefix";
        }
    }
    if (!n.prefixText.empty() && !rest.empty() && IsUnitInOtherCase(rest, unit)) {
        if (n.prefixText == "m" || n.prefixText == "M") return AmbiguousPrefixReason(n, unit);
        rest = {};  // "4.7uf", "1khz": the unit
    }
    if (!rest.empty() && !IsUnitText(rest, unit)) {
        if (n.rkmFactor != 0 && MatchPrefix(rest) != nullptr) return "a prefix after an RKM code";
        return UnexpectedTextReason(rest, unit);
    }
    return {};
}

// The value against what a double holds and what `domain` allows.
std::string CheckValueDomain(double value, Domain domain) {
    if (!std::isfinite(value)) return "out of range";
    if (value != 0 && std::fabs(value) < 1e-300) return "out of range";
    if (domain != Domain::Any && value < 0) return "must not be negative";
    if (domain == Domain::Positive && !(value > 0)) return "must be greater than zero";
    return {};
}

// Why the text as a whole is refused before it is read, or "".
std::string CheckWholeText(std::string_view original) {
    if (original.find('\0') != std::string_view::npos) return "contains a NUL character";
    if (original.size() > kMaxLength) return "longer than 64 characters";
    if (Trim(original).empty()) return "empty";
    return {};
}

}  // namespace

ParsedValue ParseValue(std::string_view original, Unit unit, Domain domain) {
    std::string why = CheckWholeText(original);
    const std::string_view s = Trim(original);
    NumberToken number;
    double value = 0;
    double factor = 1;
    if (why.empty()) why = ScanNumber(s, unit, number);
    if (why.empty()) why = ReadNumberToken(number, value);
    if (why.empty()) why = ScanSuffix(s.substr(number.end), unit, number, factor);
    if (why.empty()) {
        value *= factor;
        if (number.negative) value = -value;
        why = CheckValueDomain(value, domain);
    }
    if (!why.empty()) return Fail(original, why);
    ParsedValue r;
    r.value = value == 0 ? 0.0 : value;  // "-0" reads as 0
    return r;
}

ParsedRange ParseRange(std::string_view text, Unit unit, Domain domain) {
    ParsedRange r;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || text.find(':', colon + 1) != std::string_view::npos) {
        r.reason = "not a range LO:HI";
        r.error = calc::Quoted(text) + ": " + r.reason;
        return r;
    }
    const ParsedValue lo = ParseValue(text.substr(0, colon), unit, domain);
    if (!lo.ok()) {
        r.error = lo.error;
        r.reason = lo.reason;
        return r;
    }
    const ParsedValue hi = ParseValue(text.substr(colon + 1), unit, domain);
    if (!hi.ok()) {
        r.error = hi.error;
        r.reason = hi.reason;
        return r;
    }
    if (lo.value > hi.value) {
        r.reason = "low end above high end";
        r.error = calc::Quoted(text) + ": " + r.reason;
        return r;
    }
    r.lo = lo.value;
    r.hi = hi.value;
    return r;
}

namespace {

struct Scaled {
    double mantissa;
    std::string_view prefix;
};

constexpr std::array<std::string_view, 8> kPrefixNames = {"p", "n", "\xC2\xB5", "m",
                                                          "",  "k", "M",        "G"};

// The largest prefix a unit is written with: seconds stop at the second
// itself, since "694.4 Ms" reads as milliseconds; a long time is "694400000 s".
int LargestPrefixIndex(Unit unit) {
    return unit == Unit::Second ? 4 : 7;
}

int DecimalsFor(double mantissa, int significant) {
    const double a = std::fabs(mantissa);
    if (a == 0) return significant - 1;
    const int magnitude = static_cast<int>(std::floor(std::log10(a)));
    return std::clamp(significant - 1 - magnitude, 0, 40);
}

std::string WithUnit(std::string text, std::string_view prefix, Unit unit) {
    text += ' ';
    text += prefix;
    text += UnitSymbol(unit);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The value as digits with a prefix and `significant` figures, in fixed
// notation. Rounding that reaches 1000 moves to the next prefix.
std::string Compose(double value, Unit unit, int significant, bool trimZeros) {
    if (!std::isfinite(value)) return "\xE2\x80\x94";  // —
    int index = 4;                                     // no prefix
    double mantissa = value;
    if (TakesPrefix(unit) && value != 0) {
        const double a = std::fabs(value);
        index = static_cast<int>(std::floor(std::log10(a) / 3)) + 4;
        index = std::clamp(index, 0, LargestPrefixIndex(unit));
        mantissa = value / std::pow(10.0, 3 * (index - 4));
    }
    // Round to the figures first, so that a carry (9.9996 -> 10.00, 999.96 ->
    // 1.000 k) sets the decimals and the prefix of what is printed.
    const auto rounded = [significant](double x) {
        char e[64];
        std::snprintf(e, sizeof e, "%.*e", significant - 1, x);
        return std::strtod(e, nullptr);
    };
    double shown = rounded(mantissa);
    if (TakesPrefix(unit) && index < LargestPrefixIndex(unit) && std::fabs(shown) >= 1000) {
        ++index;
        shown = rounded(mantissa / 1000);
    }
    std::string text;
    if (std::fabs(shown) >= std::pow(10.0, significant)) {
        // Beyond the largest prefix: the figures, then zeros (printing the
        // double in full would show its binary tail instead).
        char e[64];
        std::snprintf(e, sizeof e, "%.*e", significant - 1, shown);
        const std::string_view form = e;
        const std::size_t mark = form.find('e');
        for (char ch : form.substr(0, mark))
            if (ch != '.') text += ch;
        const int exponent = std::atoi(e + mark + 1);
        text.append(static_cast<std::size_t>(std::max(exponent - (significant - 1), 0)), '0');
    } else {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*f", DecimalsFor(shown, significant), shown);
        text = buffer;
    }
    if (trimZeros && text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return WithUnit(std::move(text), kPrefixNames[static_cast<std::size_t>(index)], unit);
}

}  // namespace

std::pair<std::string, std::string> FormatApart(double value, double other, Unit unit) {
    int significant = 4;
    while (significant < 15 && value != other &&
           Compose(value, unit, significant, false) == Compose(other, unit, significant, false))
        ++significant;
    return {Compose(value, unit, significant, false), Compose(other, unit, significant, false)};
}

SiPrefix PrefixFor(double magnitude, Unit unit) {
    int index = 4;  // no prefix
    const double a = std::fabs(magnitude);
    if (TakesPrefix(unit) && a != 0 && std::isfinite(a))
        index = std::clamp(static_cast<int>(std::floor(std::log10(a) / 3)) + 4, 0,
                           LargestPrefixIndex(unit));
    return {3 * (index - 4), kPrefixNames[static_cast<std::size_t>(index)]};
}

std::string FormatFixed(double value, Unit unit, SiPrefix prefix, int decimals) {
    if (!std::isfinite(value)) return "\xE2\x80\x94";  // —
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 40),
                  value / std::pow(10.0, prefix.exponent));
    std::string text = buffer;
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-')
        text.erase(0, 1);  // no "-0"
    return WithUnit(std::move(text), prefix.symbol, unit);
}

std::string FormatPart(double value, Unit unit) {
    return Compose(value, unit, 3, true);
}

std::string FormatResult(double value, Unit unit) {
    return Compose(value, unit, 4, false);
}

}  // namespace design
