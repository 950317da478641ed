// The application's name and version, the same wherever the program shows
// them: both windows, the settings store's address, the desktop entry, the
// command line. The version comes from the project's version in CMake, the
// one place it is set, like the package's and the metainfo's.
#pragma once

#include <string_view>

#include "identity/version.h"

namespace identity {

inline constexpr std::string_view kAppTitle = "Orvanta";
// The desktop entry and AppStream id.
inline constexpr std::string_view kDesktopFileName = "org.orvanta.Orvanta";

}  // namespace identity
