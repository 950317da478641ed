// The steering diode of the diode-steered astable: a small-signal diode from
// a short table of published SPICE model cards (its Shockley parameters), or
// a fixed forward drop. The timing model charges the capacitor through it,
// the netlist writes the same card for ngspice, tolerance analysis spreads
// its saturation current.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace design {

// The thermal voltage kT/q at 27 °C, the temperature at which SPICE takes
// model parameters (TNOM) and runs a circuit unless told otherwise.
inline constexpr double kBoltzmann = 1.380649e-23;            // J/K, SI 2019 exact
inline constexpr double kElementaryCharge = 1.602176634e-19;  // C, SI 2019 exact
inline constexpr double kSpiceKelvin = 300.15;
inline constexpr double kThermalVolts = kBoltzmann * kSpiceKelvin / kElementaryCharge;

// One row of the diode table: the DC part of a SPICE diode card,
// I = Is (exp(Vj / (N Vt)) - 1) with Vj the junction's share of the drop
// after the series resistance Rs.
struct DiodeCard {
    std::string_view name;  // as --diode takes it, lower case
    double saturationAmps;  // IS
    double emission;        // N
    double seriesOhms;      // RS
    std::string_view source;
};

std::span<const DiodeCard> DiodeTable();
const DiodeCard* FindDiodeCard(std::string_view name);  // any case

// The default steering diode.
inline constexpr std::string_view kDefaultDiode = "1n4148";

// The diode of a design: a card's parameters, or a fixed forward drop
// (`fixedDropVolts` above zero: conducts at that drop, any current, and
// not at all below it).
struct Diode {
    std::string_view name = kDefaultDiode;  // the card's name; "ideal" for a fixed drop
    double saturationAmps = 2.495e-9;       // 1N4148 (the table's first row)
    double emission = 1.679;
    double seriesOhms = 0.4755;
    double fixedDropVolts = 0;
    bool fixed() const { return fixedDropVolts > 0; }
    bool operator==(const Diode&) const = default;
};

Diode DiodeOf(const DiodeCard& card);
// "1n4148" and the other names of the table (any case), or "ideal:V" for a
// fixed drop of V volts (above 0, below 5); none for anything else.
std::optional<Diode> ParseDiode(std::string_view text);
// What ParseDiode reads back: the card's name, or "ideal:0.7".
std::string DiodeText(const Diode& diode);
// The names the table offers, for a usage message: "1n4148, 1n914".
std::string DiodeNames();
// Why a text is no diode, for every front end: the names and the fixed drop's form.
std::string DiodeReason();

// The diode's current at a junction voltage and the drop across it with its
// series resistance: its forward characteristic, parametrised by the
// junction voltage. A fixed drop has none (the timing model treats it apart).
double DiodeAmps(const Diode& diode, double junctionVolts);
double DiodeDropVolts(const Diode& diode, double junctionVolts);

// The forward drop at `amps` (exponential diode: the junction voltage plus
// Rs I; fixed: its drop).
double ForwardVolts(const Diode& diode, double amps);

// Tolerance: the saturation current of parts of one type spreads by this
// factor either way, which moves the forward drop by +- N Vt ln 3 (48 mV
// for the 1N4148 card). An assumption, not a datasheet figure: a
// small-signal diode's datasheet gives one forward-voltage limit per
// current and no spread, and a SPICE card fits one typical part. It is
// about the difference at 1 mA between two published 1N4148 cards: 0.561 V
// from the ngspice manual's (the table's) and 0.609 V from the one in
// Massobrio and Antognetti, Semiconductor Device Modeling with SPICE
// (IS 4.352 nA, N 1.906, RS 0.6458 ohm).
inline constexpr double kSaturationSpread = 3.0;
// A fixed drop's spread either way, in volts: the same 48 mV.
inline constexpr double kFixedDropSpreadVolts = 0.048;

// The .model line ngspice runs for this diode: "D" with IS, N and RS (the
// fixed drop: a diode with N small enough to be a switch at the drop is
// not a standard card, so a fixed drop has none and the netlist refuses it).
std::string ModelCard(const Diode& diode, std::string_view modelName);

}  // namespace design
