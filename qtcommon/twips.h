// Places and sizes are kept in twips, 15 to a pixel at 96 dpi; Qt places
// widgets in pixels.
#pragma once

#include <cmath>

#include "view/element_table.h"

namespace qtcommon {

// The nearest whole pixel, halves away from zero.
inline int Pixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / view::kTwipsPerPixel));
}
// A window position kept as a single.
inline int Pixels(float twips) {
    return static_cast<int>(std::lround(twips / view::kTwipsPerPixel));
}

inline float Twips(int pixels) {
    return static_cast<float>(pixels * view::kTwipsPerPixel);
}

}  // namespace qtcommon
