// What the fuzz targets of the design tools' parsers share: the units and
// domains a value is read in, and the test that human text carries no inf,
// nan or exponent.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "design/engineering.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {

inline constexpr std::array<design::Unit, 8> kValueUnits{
    design::Unit::None,   design::Unit::Ohm,     design::Unit::Farad, design::Unit::Hertz,
    design::Unit::Second, design::Unit::Percent, design::Unit::Volt,  design::Unit::Celsius,
};
inline constexpr std::array<design::Domain, 3> kDomains{
    design::Domain::Positive, design::Domain::NonNegative, design::Domain::Any};

inline bool InDomain(double value, design::Domain domain) {
    if (!std::isfinite(value)) return false;
    switch (domain) {
        case design::Domain::Positive: return value > 0;
        case design::Domain::NonNegative: return value >= 0;
        case design::Domain::Any: return true;
    }
    return false;
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "inf", "nan" or a digit followed by an exponent letter and a digit or sign.
inline bool HasNonNumber(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        for (std::string_view word : {"inf", "nan", "INF", "NAN", "Inf", "NaN"})
            if (rest.substr(0, 3) == word) return true;
        if (i > 0 && IsDigit(text[i - 1]) && (text[i] == 'e' || text[i] == 'E') &&
            i + 1 < text.size() &&
            (IsDigit(text[i + 1]) || text[i + 1] == '-' || text[i + 1] == '+'))
            return true;
    }
    return false;
}

// Relative closeness, for values reached by two spellings of one number.
inline bool Close(double a, double b) {
    return a == b || std::fabs(a - b) <= 4e-16 * std::fmax(std::fabs(a), std::fabs(b));
}

}  // namespace fuzz
