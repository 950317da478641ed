// The application's title and version, the same wherever the program shows them.
#pragma once

#include <cstdint>
#include <string_view>

namespace about {

inline constexpr std::string_view kAppTitle = "Orvanta";
inline constexpr std::int16_t kVersionMajor = 1;
inline constexpr std::int16_t kVersionMinor = 0;
inline constexpr std::int16_t kVersionRevision = 0;

}  // namespace about
