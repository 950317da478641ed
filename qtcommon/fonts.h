// The windows' standard font and the element table's faces drawn from it.
// Header-only, so that the start-up bench's floor window draws its labels
// with exactly the program's faces without linking the program.
#pragma once

#include <QFont>

#include "view/element_table.h"

namespace qtcommon {

// The layouts were drawn for a narrow 8-point sans serif; Liberation Sans
// (Arial's metrics) at 10 pixels fits every caption in its element.
inline QFont StandardFont() {
    QFont standard(QStringLiteral("Liberation Sans"));
    standard.setPixelSize(10);
    return standard;
}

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

}  // namespace qtcommon
