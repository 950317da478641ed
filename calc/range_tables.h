// The display ranges of the results: which unit and digit pattern a value is
// shown with. A table is tried row by row from the top, both bounds inclusive,
// and the first row whose range holds the tested value wins; the value is then
// scaled into the row's unit as written (a division stays a division, so the
// digits shown are those of the quotient).
#pragma once

#include <array>
#include <limits>
#include <string_view>

namespace calc {

struct Scaling {
    enum class Op { Keep, Divide, Multiply };
    Op op = Op::Keep;
    double by = 1;

    constexpr double Apply(double value) const {
        switch (op) {
            case Op::Divide: return value / by;
            case Op::Multiply: return value * by;
            case Op::Keep: break;
        }
        return value;
    }
};

struct RangeRow {
    double from;
    double to;
    Scaling scaling;
    std::string_view pattern;
    std::string_view suffix;
};

namespace range {
inline constexpr Scaling kKeep{};
inline constexpr Scaling kDiv1000{Scaling::Op::Divide, 1000};
inline constexpr Scaling kDiv1000000{Scaling::Op::Divide, 1000000};
inline constexpr Scaling kMul1000{Scaling::Op::Multiply, 1000};
inline constexpr Scaling kMul1000000{Scaling::Op::Multiply, 1000000};
inline constexpr double kAny = std::numeric_limits<double>::infinity();
}  // namespace range

// clang-format off

// AstableV1 frequency, tested in hertz.
inline constexpr std::array<RangeRow, 4> kAstableV1FrequencyTable{{
    {0,     1,       range::kKeep,    "##0.0#####", " Hz"},
    {1,     1000,    range::kKeep,    "###0.0####", " Hz"},
    {1000,  10000,   range::kDiv1000, "####0.0###", " kHz"},
    {10000, 1000000, range::kDiv1000, "####0.0##",  " kHz"},
}};

// AstableV2 frequency, tested in hertz.
inline constexpr std::array<RangeRow, 3> kAstableV2FrequencyTable{{
    {0,    1,        range::kKeep,    "###0.0##",  " Hz"},
    {1,    1000,     range::kKeep,    "#####0.0#", " Hz"},
    {1000, 10000000, range::kDiv1000, "#####0.0#", " kHz"},
}};

// Period of both astable circuits, tested in microseconds.
inline constexpr std::array<RangeRow, 3> kAstablePeriodTable{{
    {0,       1000,       range::kKeep,       "###0.0#",  " uSec"},
    {1000,    1000000,    range::kDiv1000,    "###0.0##", " mSec"},
    {1000000, 1000000000, range::kDiv1000000, "###0.0##", " Sec"},
}};

// Monostable pulse: tested in microseconds, while the value scaled and shown
// is the pulse in seconds. Widths between 999 and 1000 or between 9999 and
// 10000 microseconds fall through to seconds, like negative and long ones.
inline constexpr std::array<RangeRow, 4> kMonostablePulseTable{{
    {0,            999,         range::kMul1000000, "#####0.0#",  " uSec"},
    {1000,         9999,        range::kMul1000,    "####0.0##",  " mSec"},
    {10000,        999999,      range::kMul1000,    "####0.0##",  " mSec"},
    {-range::kAny, range::kAny, range::kKeep,       "####0.0###", " Sec"},
}};

// clang-format on

}  // namespace calc
