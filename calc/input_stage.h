// The input stage: what was typed and where the potentiometer's slider
// stands, turned into the working values in ohms and farads. The main window's
// UpdateRV1 and Recalculate read their elements and call these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/working_values.h"

namespace calc {

// The potentiometer: RV1Max from its typed full value, RV1Fraction from the
// slider position (0 to 1000), RV1Value in kilo-ohms. Writes the caption of
// the potentiometer display ("RV1= 2.5K") into `caption` and returns true,
// unless the value is not a finite number, which no visible label may show.
bool ComputeRV1(WorkingValues& v, std::string_view fullValueText, std::int16_t position,
                std::string_view separator, std::string& caption);

// R1 and R2 from kilo-ohms and C from microfarads; RV1Value from kilo-ohms
// (as ComputeRV1 left it) to ohms.
void ConvertInputs(WorkingValues& v, std::string_view r1Text, std::string_view r2Text,
                   std::string_view capText);

}  // namespace calc
