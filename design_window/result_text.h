// A computed value as the design window writes it: the design core's
// FormatResult, except that a time of 1000 s or more stays in seconds
// ("1500 s", never "1.500 ks": nobody times a pulse in kiloseconds).
#pragma once

#include <string>

#include "design/units.h"

namespace design_window {

std::string ResultText(double value, design::Unit unit);

}  // namespace design_window
