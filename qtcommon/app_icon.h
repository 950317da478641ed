// The application's icon, in every size it comes in, for each of its windows.
#pragma once

class QIcon;

namespace qtcommon {

QIcon AppIcon();

}  // namespace qtcommon
