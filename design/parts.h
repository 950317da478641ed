// A design's parts as they are bought and set: resistors, a potentiometer and
// its wiper position, a capacitor, in ohms and farads. The timing models,
// tolerance analysis, rules and sweep all take parts in this form; the
// circuit functions of calc/ see the potentiometer's effective value.
#pragma once

#include "calc/circuit.h"

namespace design {

inline constexpr int kWiperMax = 1000;  // wiper positions 0 .. 1000, as the calculator's slider

struct DesignParts {
    double r1Ohms = 0;
    double r2Ohms = 0;   // AstableV1 only
    double potOhms = 0;  // the whole track; 0 for no potentiometer
    int wiper = 0;       // 0 .. kWiperMax: how much of the track is in series with R1
    double capFarads = 0;
};

// The track in the circuit at the wiper, computed as the calculator does it
// (kilo-ohms times the slider's fraction, then ohms), so that the window
// model gives the calculator's last digit.
constexpr double EffectivePotOhms(double potOhms, int wiper) {
    return ((potOhms / 1000) * (static_cast<double>(wiper) / kWiperMax)) * 1000;
}

constexpr calc::CircuitParts ToCircuitParts(const DesignParts& p) {
    return {p.r1Ohms, p.r2Ohms, EffectivePotOhms(p.potOhms, p.wiper), p.capFarads};
}

}  // namespace design
