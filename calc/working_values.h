// The numbers a recalculation starts from. The main window owns one set for
// its whole life; the input stage fills them from what was typed and where
// the slider stands, and the timing modes hand them to the circuits as parts.
#pragma once

#include "calc/circuit.h"

namespace calc {

struct WorkingValues {
    // In kilo-ohms (RV1Max, and RV1Value until the input stage), ohms and farads.
    double RV1Max = 0;       // the potentiometer's full value, kilo-ohms
    double RV1Fraction = 0;  // wiper position, 0 to 1
    double RV1Value = 0;     // effective potentiometer value
    double R1Ohms = 0;
    double R2Ohms = 0;
    double CapFarads = 0;

    constexpr CircuitParts Parts() const { return {R1Ohms, R2Ohms, RV1Value, CapFarads}; }
};

}  // namespace calc
