// The faces of the element table's font styles, from the window's standard
// font. Header-only, so that the start-up bench's floor window draws its
// labels with exactly the program's faces without linking the program.
#pragma once

#include <QFont>

#include "view/element_table.h"

namespace app::qt {

inline QFont ElementFont(view::FontStyle style, const QFont& standard) {
    QFont font = standard;
    switch (style) {
        case view::FontStyle::Standard: break;
        case view::FontStyle::Small: font.setPointSizeF(9.75); break;
        case view::FontStyle::SmallBold:
            font.setPointSizeF(9.75);
            font.setBold(true);
            break;
        case view::FontStyle::LargeBold:
            font.setPointSizeF(12);
            font.setBold(true);
            break;
    }
    return font;
}

}  // namespace app::qt
