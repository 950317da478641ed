#include "design/pin_levels.h"

namespace design {

double LevelScale(const ChipParameters& chip, const ControlPin& pin, double supplyVolts) {
    return pin.Driven() ? ControlPinVolts(chip, pin, supplyVolts) / (2.0 * supplyVolts / 3) : 1.0;
}

PinLevels LevelsAt(const ChipParameters& chip, const ControlPin& pin, double supplyVolts) {
    const double scale = LevelScale(chip, pin, supplyVolts);
    return {chip.upperLevel * scale * supplyVolts, chip.lowerLevel * scale * supplyVolts};
}

}  // namespace design
