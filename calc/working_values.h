// The numbers a recalculation works with. The main window owns one set for its
// whole life; the input stage fills the first six from what was typed and
// where the slider stands, the timing modes compute the other five from them.
#pragma once

namespace calc {

struct WorkingValues {
    // Inputs, in kilo-ohms (RV1Max, and RV1Value until the input stage), ohms
    // and farads.
    double RV1Max = 0;       // the potentiometer's full value, kilo-ohms
    double RV1Fraction = 0;  // wiper position, 0 to 1
    double RV1Value = 0;     // effective potentiometer value
    double R1Ohms = 0;
    double R2Ohms = 0;
    double CapFarads = 0;
    // Results; Freq, Period and PulseMicros hold their scaled values after a
    // display row has scaled them.
    double RTotal = 0;
    double Freq = 0;
    double Period = 0;
    double PulseMicros = 0;
    double Duty = 0;
};

}  // namespace calc
