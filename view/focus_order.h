// The order the Tab key walks the main window's controls: every element that
// takes the focus (text boxes, the slider, the option buttons), by its tab
// number. The Qt layer chains its widgets in this order and focuses the first.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "view/element_table.h"

namespace view {

constexpr bool TakesFocus(Kind kind) {
    return kind == Kind::TextBox || kind == Kind::ScrollBar || kind == Kind::OptionButton;
}

inline constexpr std::size_t kFocusCount = [] {
    std::size_t count = 0;
    for (const Element& e : kElements) count += TakesFocus(e.kind);
    return count;
}();

inline constexpr std::array<ElementId, kFocusCount> kFocusOrder = [] {
    std::array<ElementId, kFocusCount> order{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < kElementCount; ++i)
        if (TakesFocus(kElements[i].kind)) order[count++] = static_cast<ElementId>(i);
    std::sort(order.begin(), order.end(),
              [](ElementId a, ElementId b) { return kElements[a].tab < kElements[b].tab; });
    return order;
}();

}  // namespace view
