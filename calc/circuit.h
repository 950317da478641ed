// The three circuits as pure functions of their parts: what a circuit does,
// in hertz, seconds and percent, with no window, text or scaling. The main
// window's timing modes present these results; the design tools and the
// command line start from them.
#pragma once

#include <cstdint>
#include <optional>

namespace calc {

enum class Circuit : std::uint8_t { AstableV1, Monostable, AstableV2 };

// The circuit of the main window's option button `index` (0, 1, 2), the
// number the window stores; nothing for any other index.
constexpr std::optional<Circuit> CircuitOfOption(std::int16_t index) {
    if (index < 0 || index > static_cast<std::int16_t>(Circuit::AstableV2)) return std::nullopt;
    return static_cast<Circuit>(index);
}

enum class CircuitStatus : std::uint8_t { Ok, ZeroResistance, DivisionByZero, OutOfRange };

// The parts in ohms and farads; `potOhms` is the potentiometer's effective
// value, the part of its track in the circuit at the wiper's position.
struct CircuitParts {
    double r1Ohms = 0;
    double r2Ohms = 0;
    double potOhms = 0;
    double capFarads = 0;
};

// Unscaled results. The oscillators fill frequency, period and duty; the
// monostable fills its pulse width. What a circuit does not produce stays 0.
// `totalOhms` is the resistance its timing formula uses. When `status` is
// not Ok, the results computed before the stop are kept, the rest are 0.
struct CircuitResult {
    CircuitStatus status = CircuitStatus::Ok;
    double totalOhms = 0;
    double frequencyHz = 0;
    double periodSeconds = 0;
    double pulseSeconds = 0;
    double dutyPercent = 0;
};

namespace detail {
// std::isfinite is not constexpr before C++23; inf - inf and NaN - NaN are NaN.
constexpr bool IsFinite(double x) {
    return x - x == 0;
}
}  // namespace detail

// Each formula is grouped exactly as the window's title writes it, so that a
// presenter scaling these numbers shows the same last digit.
constexpr CircuitResult Evaluate(Circuit circuit, const CircuitParts& p) {
    CircuitResult r;
    switch (circuit) {
        case Circuit::AstableV1: {
            // R1 and the wiper both at zero short the discharge path, whatever R2 is.
            if (p.r1Ohms + p.potOhms == 0) {
                r.status = CircuitStatus::ZeroResistance;
                return r;
            }
            r.totalOhms = (p.r1Ohms + p.potOhms) + 2 * p.r2Ohms;
            const double timeConstant = r.totalOhms * p.capFarads;
            if (timeConstant == 0) {
                r.status = CircuitStatus::DivisionByZero;
                return r;
            }
            r.frequencyHz = 1.44 / timeConstant;
            r.periodSeconds = 1 / r.frequencyHz;
            r.dutyPercent =
                ((p.r1Ohms + p.potOhms) + p.r2Ohms) / ((p.r1Ohms + p.potOhms) + 2 * p.r2Ohms) * 100;
            break;
        }
        case Circuit::Monostable: {
            r.totalOhms = p.r1Ohms + p.potOhms;
            if (r.totalOhms == 0) {
                r.status = CircuitStatus::ZeroResistance;
                return r;
            }
            r.pulseSeconds = (1.1 * r.totalOhms) * p.capFarads;
            break;
        }
        case Circuit::AstableV2: {
            r.totalOhms = p.r1Ohms + p.potOhms;
            if (r.totalOhms == 0) {
                r.status = CircuitStatus::ZeroResistance;
                return r;
            }
            const double timeConstant = r.totalOhms * p.capFarads;
            if (timeConstant == 0) {
                r.status = CircuitStatus::DivisionByZero;
                return r;
            }
            r.frequencyHz = 1 / (1.4 * timeConstant);
            r.periodSeconds = 1 / r.frequencyHz;
            r.dutyPercent = 50;
            break;
        }
    }
    if (!detail::IsFinite(r.frequencyHz) || !detail::IsFinite(r.periodSeconds) ||
        !detail::IsFinite(r.pulseSeconds) || !detail::IsFinite(r.dutyPercent)) {
        r.status = CircuitStatus::OutOfRange;
    }
    return r;
}

}  // namespace calc
