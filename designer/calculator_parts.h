// The calculator's saved circuit and parts as the design window sees them:
// its setting texts (kilo-ohms, microfarads, circuit number, wiper 0 to 1000)
// read into ohms and farads, and a design written back as such texts.
// Standard C++ on calc/; calculator_settings moves the texts through QSettings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "calc/circuit.h"

namespace designer {

struct CalculatorParts {
    calc::Circuit circuit = calc::Circuit::AstableV1;
    double r1Ohms = 50e3;
    double r2Ohms = 50e3;
    double potOhms = 10e3;  // the full value
    double capFarads = 10e-6;
    std::int16_t wiper = 500;
};

// The setting texts under the calculator's own keys; a missing key is absent.
struct CalculatorTexts {
    std::optional<std::string> rvSet, rv1, rv2, cap, opt, rVal;
};

// Reads the texts as the calculator does: numbers by their leading digits,
// the circuit and the wiper as whole numbers. A missing or unusable setting
// keeps the calculator's default; an unknown circuit number reads as the first.
CalculatorParts ReadParts(const CalculatorTexts& texts);

// The texts the calculator shows these parts with: kilo-ohms and microfarads
// with "." and up to 15 figures, circuit 0 to 2, wiper 0 to 1000.
CalculatorTexts WriteParts(const CalculatorParts& parts);

}  // namespace designer
