// What each circuit configuration shows and hides: one ordered list of steps
// per configuration, applied by the option buttons' handler. Elements that no
// list names keep their flags in every configuration.
#pragma once

#include <array>
#include <span>

#include "view/element_table.h"

namespace view {

struct VisibilityStep {
    ElementId element;
    bool visible;
};

namespace steps {
inline constexpr bool kShow = true;
inline constexpr bool kHide = false;
}  // namespace steps

// clang-format off
// AstableV1 list (Index 0)
inline constexpr std::array<VisibilityStep, 30> kAstableV1List{{
    {Id("Shape4"), steps::kShow},
    {Id("Line3"), steps::kHide},
    {Id("Label5"), steps::kShow},
    {Id("txtBot"), steps::kShow},
    {Id("Line2(1)"), steps::kShow},
    {Id("lbl1"), steps::kShow},
    {Id("Label2"), steps::kShow},
    {Id("lblDuty"), steps::kShow},
    {Id("lblFreq"), steps::kShow},
    {Id("Line6"), steps::kShow},
    {Id("Line5"), steps::kShow},
    {Id("Line1(6)"), steps::kShow},
    {Id("Line1(7)"), steps::kShow},
    {Id("Line1(4)"), steps::kShow},
    {Id("Line2(4)"), steps::kHide},
    {Id("Line9"), steps::kHide},
    {Id("Line8"), steps::kShow},
    {Id("Line11"), steps::kShow},
    {Id("Line2(0)"), steps::kShow},
    {Id("Line12"), steps::kHide},
    {Id("Line13"), steps::kHide},
    {Id("Line14"), steps::kHide},
    {Id("Shape7"), steps::kHide},
    {Id("Label1"), steps::kHide},
    {Id("Label9"), steps::kHide},
    {Id("Line15"), steps::kHide},
    {Id("Line16"), steps::kHide},
    {Id("Line17"), steps::kHide},
    {Id("Line18"), steps::kHide},
    {Id("Line19"), steps::kHide},
}};

// Monostable list (Index 1)
inline constexpr std::array<VisibilityStep, 30> kMonostableList{{
    {Id("Shape4"), steps::kHide},
    {Id("Line3"), steps::kShow},
    {Id("Label5"), steps::kHide},
    {Id("txtBot"), steps::kHide},
    {Id("Line2(1)"), steps::kHide},
    {Id("Line4"), steps::kShow},
    {Id("lbl1"), steps::kHide},
    {Id("Label2"), steps::kHide},
    {Id("lblDuty"), steps::kHide},
    {Id("lblFreq"), steps::kHide},
    {Id("Line6"), steps::kShow},
    {Id("Line5"), steps::kShow},
    {Id("Line1(6)"), steps::kShow},
    {Id("Line1(7)"), steps::kShow},
    {Id("Line1(4)"), steps::kShow},
    {Id("Line2(4)"), steps::kHide},
    {Id("Line9"), steps::kHide},
    {Id("Line8"), steps::kShow},
    {Id("Line2(0)"), steps::kShow},
    {Id("Line12"), steps::kHide},
    {Id("Line13"), steps::kHide},
    {Id("Line14"), steps::kHide},
    {Id("Shape7"), steps::kHide},
    {Id("Label1"), steps::kHide},
    {Id("Label9"), steps::kHide},
    {Id("Line15"), steps::kShow},
    {Id("Line16"), steps::kShow},
    {Id("Line17"), steps::kShow},
    {Id("Line18"), steps::kShow},
    {Id("Line19"), steps::kShow},
}};

// AstableV2 list (Index 2)
inline constexpr std::array<VisibilityStep, 26> kAstableV2List{{
    {Id("Line3"), steps::kShow},
    {Id("Label5"), steps::kHide},
    {Id("txtBot"), steps::kHide},
    {Id("Shape4"), steps::kHide},
    {Id("lbl1"), steps::kShow},
    {Id("Label2"), steps::kShow},
    {Id("lblDuty"), steps::kShow},
    {Id("lblFreq"), steps::kShow},
    {Id("Line1(4)"), steps::kShow},
    {Id("Line2(4)"), steps::kShow},
    {Id("Line9"), steps::kShow},
    {Id("Line8"), steps::kHide},
    {Id("Line2(0)"), steps::kHide},
    {Id("Line10"), steps::kShow},
    {Id("Line2(1)"), steps::kShow},
    {Id("Line12"), steps::kShow},
    {Id("Line13"), steps::kShow},
    {Id("Line14"), steps::kShow},
    {Id("Shape7"), steps::kShow},
    {Id("Label1"), steps::kShow},
    {Id("Label9"), steps::kShow},
    {Id("Line15"), steps::kHide},
    {Id("Line16"), steps::kHide},
    {Id("Line17"), steps::kHide},
    {Id("Line18"), steps::kHide},
    {Id("Line19"), steps::kHide},
}};

// clang-format on

// The list of option button `index` (0 AstableV1, 1 Monostable, 2 AstableV2),
// as the window stores and raises it; any other index has none.
constexpr std::span<const VisibilityStep> VisibilityList(int index) {
    switch (index) {
        case 0: return kAstableV1List;
        case 1: return kMonostableList;
        case 2: return kAstableV2List;
        default: return {};
    }
}

}  // namespace view
