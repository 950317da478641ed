// Parses the four entries with ParseNumber: no validation, unit letters are
// ignored, a text without a leading number counts as 0.
#include "calc/input_stage.h"

#include <cmath>

#include "calc/numeric_text.h"

namespace calc {

bool ComputeRV1(WorkingValues& v, std::string_view fullValueText, std::int16_t position,
                std::string_view separator, std::string& caption) {
    v.RV1Max = ParseNumber(fullValueText);
    v.RV1Fraction = static_cast<double>(position) / 1000;
    v.RV1Value = v.RV1Max * v.RV1Fraction;
    if (!std::isfinite(v.RV1Value)) return false;
    caption.assign("RV1= ");
    AppendFormatNumber(caption, v.RV1Value, "##0.0", separator);
    caption.push_back('K');
    return true;
}

void ConvertInputs(WorkingValues& v, std::string_view r1Text, std::string_view r2Text,
                   std::string_view capText) {
    v.R1Ohms = ParseNumber(r1Text) * 1000;
    v.R2Ohms = ParseNumber(r2Text) * 1000;
    v.RV1Value = v.RV1Value * 1000;
    v.CapFarads = ParseNumber(capText) * 0.000001;
}

}  // namespace calc
