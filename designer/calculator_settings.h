// The calculator's settings file through QSettings: read once when the
// design window opens, written by "Open in Calculator" in one atomic save that
// leaves every other key, such as the window position, as it was.
#pragma once

#include <QString>

#include "designer/calculator_parts.h"

namespace designer {

CalculatorParts LoadCalculatorParts();

// False, with the reason in `error`, when the file could not be written.
bool SaveCalculatorParts(const CalculatorParts& parts, QString& error);

}  // namespace designer
