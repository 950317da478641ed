// What a screen reader says for the main window's elements: a name and a
// description for every input, display and control. The displays offer their
// caption as their text, so that "Frequency" is followed by "0.929032 Hz".
#pragma once

#include <array>
#include <string_view>

#include "view/element_table.h"

namespace view {

struct AccessibleName {
    ElementId element;
    std::string_view name;
    std::string_view description;
    bool captionIsValue;  // a display whose caption is read as its text and value
};

// clang-format off
inline constexpr std::array<AccessibleName, 13> kAccessibleNames{{
    {Id("txtTop"),  "R1, kilo-ohms",            "Resistor R1 in kilo-ohms; Enter recalculates",                false},
    {Id("txtBot"),  "R2, kilo-ohms",            "Resistor R2 in kilo-ohms; Enter recalculates",                false},
    {Id("txtRV1"),  "RV1 full value, kilo-ohms", "The potentiometer's full value in kilo-ohms; Enter recalculates", false},
    {Id("txtCap"),  "C, microfarads",           "Timing capacitor C in microfarads; Enter recalculates",       false},
    {Id("hsRV1"),   "RV1 wiper",                "Potentiometer wiper, in thousandths of its full value",       false},
    {Id("lblRV1"),  "RV1 effective value",      "The potentiometer's value at the wiper; double-click centres the wiper", true},
    {Id("lblFreq"), "Frequency",                "Output frequency",                                            true},
    {Id("lblPer"),  "Period",                   "Period of the output, or the pulse width of the one-shot",    true},
    {Id("lblDuty"), "Duty cycle",               "Share of the period the output is high",                      true},
    {Id("fraType"), "555 Config",               "The circuit to calculate",                                    false},
    {Id("Opt1(0)"), "AstableV1",                "Free-running oscillator with R1, RV1 and R2",                 false},
    {Id("Opt1(1)"), "Monostable",               "One-shot pulse with R1 and RV1",                              false},
    {Id("Opt1(2)"), "AstableV2",                "Oscillator with a 50% duty cycle, fed from its output",       false},
}};
// clang-format on

}  // namespace view
