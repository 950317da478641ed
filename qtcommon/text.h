// The logic keeps its texts as UTF-8 in standard strings; Qt wants QString.
#pragma once

#include <QString>
#include <string_view>

namespace qtcommon {

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace qtcommon
