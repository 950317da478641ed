// The physical units the design tools read and write, and their symbols.
// Engineering text (engineering.h), the chip table (chips.h) and every front
// end name a quantity's unit with these.
#pragma once

#include <cstdint>
#include <string_view>

namespace design {

enum class Unit : std::uint8_t {
    None,           // a plain number
    Ohm,            // Ω
    Farad,          // F
    Hertz,          // Hz
    Second,         // s
    Percent,        // %, kept in percent: "1 %" is 1
    Volt,           // V
    Ampere,         // A
    Celsius,        // °C
    PpmPerCelsius,  // ppm/°C
};

// The symbol written after a value: "Ω", "F", "Hz", "s", "%", "V", "A", "°C",
// "ppm/°C"; empty for Unit::None.
constexpr std::string_view UnitSymbol(Unit unit) {
    switch (unit) {
        case Unit::None: return "";
        case Unit::Ohm: return "Ω";
        case Unit::Farad: return "F";
        case Unit::Hertz: return "Hz";
        case Unit::Second: return "s";
        case Unit::Percent: return "%";
        case Unit::Volt: return "V";
        case Unit::Ampere: return "A";
        case Unit::Celsius: return "°C";
        case Unit::PpmPerCelsius: return "ppm/°C";
    }
    return "";
}

}  // namespace design
