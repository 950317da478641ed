// The icon's sizes are compiled in as resources under :/orvanta/.
#include "qtcommon/app_icon.h"

#include <QIcon>

namespace qtcommon {

QIcon AppIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/orvanta/orvanta-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace qtcommon
