// The application's icon, for every window of the program: one PNG per size
// a desktop asks for, in the resources under :/orvanta/. A size is read only
// when something draws it, so building the icon costs nothing at start-up.
#pragma once

#include <array>

class QIcon;
class QWidget;

namespace about {

// The sizes the icon comes in, each in :/orvanta/orvanta-<size>.png.
inline constexpr std::array kIconSizes{16, 32, 48, 64, 128, 256};

QIcon AppIcon();

// Gives `window` the application's icon once its first frame is painted (or
// two seconds after it is shown if nothing paints it): the window system
// reads every size of a window's icon as soon as it has one, and the first
// frame does not need it.
void SetAppIconAfterFirstFrame(QWidget& window);

}  // namespace about
