// JSON as every command writes it: plain SI numbers, null for a quantity
// that is absent or not finite, always valid text.
#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

namespace cli {

inline nlohmann::ordered_json JsonNumber(double value) {
    if (!std::isfinite(value)) return nullptr;
    return value;
}

inline nlohmann::ordered_json JsonNumber(std::optional<double> value) {
    return value ? JsonNumber(*value) : nlohmann::ordered_json(nullptr);
}

// Indented; a string that is not UTF-8 (a hostile separator) is repaired
// rather than aborting the output.
inline void WriteJson(std::ostream& out, const nlohmann::ordered_json& value) {
    out << value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace cli
