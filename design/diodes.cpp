// The diode table and the diode's forward characteristic.
#include "design/diodes.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "calc/char_conv.h"
#include "design/text.h"

namespace design {
namespace {

// The DC parameters of published SPICE diode cards, at TNOM 27 °C. The
// capacitances and transit time of the cards are left out: they shape edges
// of nanoseconds, not the charge of the timing capacitor, and the netlist
// writes exactly these three so that ngspice runs what the model computes.
// A fixed drop is read below this; a drop of the supply's order leaves no timer.
constexpr double kMostFixedDropVolts = 5;

constexpr std::array<DiodeCard, 2> kDiodes{{
    {"1n4148", 2.495e-9, 1.679, 0.4755,
     "ngspice user's manual, section \"Device Models\" (simulation and modelling "
     "overview), the example card .model 1n4148 D (is=2.495e-09 rs=4.755e-01 "
     "n=1.679e+00 ...)"},
    {"1n914", 2.52e-9, 1.752, 0.568,
     "SpiceSharpParser documentation, articles/diode.md: .MODEL 1N914 "
     "D(Is=2.52e-9 Rs=0.568 N=1.752 Cjo=4e-12 M=0.4 tt=20e-9)"},
}};

}  // namespace

std::span<const DiodeCard> DiodeTable() {
    return kDiodes;
}

const DiodeCard* FindDiodeCard(std::string_view name) {
    for (const DiodeCard& card : kDiodes)
        if (SameName(card.name, name)) return &card;
    return nullptr;
}

Diode DiodeOf(const DiodeCard& card) {
    return Diode{card.name, card.saturationAmps, card.emission, card.seriesOhms, 0};
}

std::optional<Diode> ParseDiode(std::string_view text) {
    if (const DiodeCard* card = FindDiodeCard(text)) return DiodeOf(*card);
    constexpr std::string_view prefix = "ideal:";
    if (text.size() <= prefix.size() || !SameName(text.substr(0, prefix.size()), prefix))
        return std::nullopt;
    const std::string_view number = text.substr(prefix.size());
    double volts = 0;
    const auto [end, ec] =
        calc::DoubleFromText(number.data(), number.data() + number.size(), volts, false);
    if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
    if (!(volts > 0 && volts < kMostFixedDropVolts)) return std::nullopt;
    Diode d;
    d.name = "ideal";
    d.saturationAmps = 0;
    d.emission = 0;
    d.seriesOhms = 0;
    d.fixedDropVolts = volts;
    return d;
}

std::string DiodeText(const Diode& diode) {
    if (!diode.fixed()) return std::string(diode.name);
    char buf[48];
    std::snprintf(buf, sizeof buf, "ideal:%g", diode.fixedDropVolts);
    return buf;
}

std::string DiodeReason() {
    return "not a diode of the table (" + DiodeNames() + ") nor ideal:V with V above 0 and below " +
           std::to_string(static_cast<int>(kMostFixedDropVolts)) + " volts";
}

std::string DiodeNames() {
    std::string names;
    for (const DiodeCard& card : kDiodes) {
        if (!names.empty()) names += ", ";
        names += card.name;
    }
    return names;
}

double DiodeAmps(const Diode& diode, double junctionVolts) {
    return diode.saturationAmps * std::expm1(junctionVolts / (diode.emission * kThermalVolts));
}

double DiodeDropVolts(const Diode& diode, double junctionVolts) {
    return junctionVolts + diode.seriesOhms * DiodeAmps(diode, junctionVolts);
}

double ForwardVolts(const Diode& diode, double amps) {
    if (diode.fixed()) return diode.fixedDropVolts;
    return diode.emission * kThermalVolts * std::log1p(amps / diode.saturationAmps) +
           diode.seriesOhms * amps;
}

std::string ModelCard(const Diode& diode, std::string_view modelName) {
    char buf[160];
    std::snprintf(buf, sizeof buf, ".model %.*s D (is=%.6g n=%.6g rs=%.6g)",
                  static_cast<int>(modelName.size()), modelName.data(), diode.saturationAmps,
                  diode.emission, diode.seriesOhms);
    return buf;
}

}  // namespace design
