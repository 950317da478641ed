// The `calc` command's core: the calculator window's own controller, started
// on an in-memory window with the given texts as its saved settings, and the
// captions it then shows. Shares every line of logic with the window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "calc/circuit.h"

namespace cli {

// What the user would have left in the window: absent texts are absent from
// the saved settings, so the window's own defaults apply.
struct CalculatorSettings {
    calc::Circuit circuit = calc::Circuit::AstableV1;
    std::optional<std::string> r1;   // txtTop, kilo-ohms as typed
    std::optional<std::string> r2;   // txtBot
    std::optional<std::string> pot;  // txtRV1
    std::optional<std::string> cap;  // txtCap, microfarads
    std::optional<std::int16_t> wiper;
    std::string separator = ".";
};

struct CalculatorCaptions {
    std::string title;
    std::string lblRV1;
    std::string lblFreq;
    std::string lblPer;
    std::string lblDuty;
    std::string lblbug;
};

CalculatorCaptions ShowCalculator(const CalculatorSettings& settings);

}  // namespace cli
