// Long times go through the core's FormatFixed with no prefix and whole
// seconds (1000 s is already four figures).
#include "design_window/result_text.h"

#include <cmath>

#include "design/engineering.h"

namespace design_window {

std::string ResultText(double value, design::Unit unit) {
    if (unit == design::Unit::Second && std::isfinite(value) && std::fabs(value) >= 999.95)
        return design::FormatFixed(value, unit, design::PrefixFor(1, unit), 0);
    return design::FormatResult(value, unit);
}

}  // namespace design_window
