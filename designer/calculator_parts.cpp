// The calculator reads its boxes with calc::ParseNumber, which takes only "."
// as the decimal point, so the texts written here use "." in every locale.
#include "designer/calculator_parts.h"

#include <algorithm>
#include <cmath>

#include "calc/numeric_text.h"

namespace designer {

namespace {
void ReadScaled(const std::optional<std::string>& text, double scale, double& out) {
    if (!text) return;
    const double value = calc::ParseNumber(*text) * scale;
    if (std::isfinite(value) && value >= 0) out = value;
}
}  // namespace

CalculatorParts ReadParts(const CalculatorTexts& texts) {
    CalculatorParts parts;
    ReadScaled(texts.rv1, 1e3, parts.r1Ohms);
    ReadScaled(texts.rv2, 1e3, parts.r2Ohms);
    ReadScaled(texts.rvSet, 1e3, parts.potOhms);
    ReadScaled(texts.cap, 1e-6, parts.capFarads);
    if (texts.opt)
        if (std::optional<std::int16_t> mode = calc::ParseInteger(*texts.opt, "."))
            if (*mode >= 0 && *mode <= 2) parts.circuit = static_cast<calc::Circuit>(*mode);
    if (texts.rVal)
        if (std::optional<std::int16_t> wiper = calc::ParseInteger(*texts.rVal, "."))
            if (*wiper >= 0 && *wiper <= 1000) parts.wiper = *wiper;
    return parts;
}

CalculatorTexts WriteParts(const CalculatorParts& parts) {
    CalculatorTexts texts;
    texts.rv1 = calc::NumberText(parts.r1Ohms / 1e3, ".");
    texts.rv2 = calc::NumberText(parts.r2Ohms / 1e3, ".");
    texts.rvSet = calc::NumberText(parts.potOhms / 1e3, ".");
    texts.cap = calc::NumberText(parts.capFarads * 1e6, ".");
    texts.opt = calc::NumberText(static_cast<std::int16_t>(parts.circuit));
    texts.rVal = calc::NumberText(std::clamp<std::int16_t>(parts.wiper, 0, 1000));
    return texts;
}

}  // namespace designer
