// The comparators' levels in volts with the control pin as a design leaves
// it: the chip's own when the pin is open; driven, both moved by the pin's
// voltage over its open 2/3 of the supply, so that on the ideal ladder the
// upper level is the pin's voltage and the lower half of it. What the timing
// model times between, what the netlist's comments state and what the design
// window draws.
#pragma once

#include "design/node_conditions.h"
#include "design/timing_model.h"

namespace design {

struct PinLevels {
    double upperVolts = 0;
    double lowerVolts = 0;
};

// The factor on both levels: the driven pin's voltage over the open pin's
// 2/3 of the supply, exactly 1 when the pin is open.
double LevelScale(const ChipParameters& chip, const ControlPin& pin, double supplyVolts);

PinLevels LevelsAt(const ChipParameters& chip, const ControlPin& pin, double supplyVolts);

}  // namespace design
