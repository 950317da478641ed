// The application's title and version, the same wherever the program shows
// them. The version comes from the project's version in CMake, the one place
// it is set, like the package's and the metainfo's.
#pragma once

#include <cstdint>
#include <string_view>

namespace about {

inline constexpr std::string_view kAppTitle = "Orvanta";
inline constexpr std::int16_t kVersionMajor = ORVANTA_VERSION_MAJOR;
inline constexpr std::int16_t kVersionMinor = ORVANTA_VERSION_MINOR;
inline constexpr std::int16_t kVersionRevision = ORVANTA_VERSION_PATCH;
inline constexpr std::string_view kVersionText = ORVANTA_VERSION;  // all four parts

}  // namespace about
