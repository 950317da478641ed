// JSON as every export of the design tools writes it: plain SI numbers, null
// for a quantity that is absent or not finite, two-space indents, a newline
// at the end, and always valid UTF-8. The writers (writers.h) and the command
// line's own tables build their documents on these.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace design {

// The number with fifteen significant figures where that lands one step
// from the double: the 75.00000000000001 a sum leaves behind is 75, while
// a number that needs all its figures (1/3) keeps them.
inline double CleanNumber(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    const double clean = std::strtod(text, nullptr);
    if (!std::isfinite(clean)) return value;
    double step = clean;
    for (int i = 0; i < 2; ++i) {
        if (step == value) return clean;
        step = std::nextafter(step, value);
    }
    return value;
}

inline nlohmann::ordered_json JsonNumber(double value) {
    if (!std::isfinite(value)) return nullptr;
    return CleanNumber(value);
}

inline nlohmann::ordered_json JsonNumber(std::optional<double> value) {
    return value ? JsonNumber(*value) : nlohmann::ordered_json(nullptr);
}

// Indented; a string that is not UTF-8 (a hostile separator) is repaired
// rather than aborting the output.
inline std::string JsonText(const nlohmann::ordered_json& value) {
    return value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
}

}  // namespace design
