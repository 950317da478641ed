// The capacitor kinds: one row per kind with its usual tolerance, temperature
// coefficient, leakage limit and DC-bias rule, each from the series datasheet
// or manufacturer's note named in the row.
#include <array>

#include "design/node_conditions.h"
#include "design/text.h"

namespace design {
namespace {

// Class-2 ceramics: capacitance falls with the DC voltage across them; the
// usual design rule keeps the working voltage at half the rating or below.
constexpr std::string_view kBiasSource =
    "KEMET, \"Why that 47 uF capacitor drops to 37 uF, 30 uF, or lower\" (Prymak et al.): "
    "class-2 capacitance falls under DC bias; NASA NEPP derating for class-2 MLCCs: 50 % of "
    "the rated voltage";

constexpr auto kKinds = std::to_array<CapKindFacts>({
    // C0G (NP0), class 1: EIA C0G is 0 ± 30 ppm/°C. Tolerance J (±5 %).
    // Insulation: TDK's FAQ on insulation resistance (rated 25 V to 50 V):
    // 10 000 MΩ or 500 MΩ·µF, whichever is smaller.
    {CapKind::C0G, 5, 0, 500, 10e9, 0, 0, 0,
     "TDK MLCC FAQ, insulation resistance, rated 25 V to 50 V: 10 000 MΩ or 500 MΩ·µF, "
     "whichever is smaller; EIA C0G 0 ± 30 ppm/°C"},
    // Polyester (PET) film: WIMA MKS 2, tolerance ±10 % (±5 % to order),
    // insulation at 20 °C: C <= 0.33 µF at least 3.75·10^4 MΩ, above that
    // at least 1250 s; PET drifts about +400 ppm/°C.
    {CapKind::Film, 10, 400, 1250, 37.5e9, 0, 0, 0,
     "WIMA MKS 2 datasheet, insulation resistance at 20 °C: C <= 0.33 µF >= 3.75·10^4 MΩ, "
     "C > 0.33 µF >= 1250 s"},
    // X7R, class 2: ±15 % over -55 °C to 125 °C, about 1500 ppm/°C as a
    // line; tolerance K (±10 %). Insulation as C0G (25 V to 50 V parts).
    // DC bias: capacitance falls noticeably above half the rated voltage;
    // a typical X7R timing capacitor is rated 16 V.
    {CapKind::X7R, 10, 1500, 500, 10e9, 0, 16, 0.5,
     "TDK MLCC FAQ, insulation resistance, rated 25 V to 50 V: 10 000 MΩ or 500 MΩ·µF, "
     "whichever is smaller; EIA X7R ±15 % from -55 °C to 125 °C",
     kBiasSource},
    // X5R, class 2: ±15 % over -55 °C to 85 °C; tolerance K (±10 %).
    // Insulation for 6.3 V to 16 V parts: 10 000 MΩ or 100 MΩ·µF. A typical
    // X5R part is rated 6.3 V.
    {CapKind::X5R, 10, 1500, 100, 10e9, 0, 6.3, 0.5,
     "TDK MLCC FAQ, insulation resistance, rated 6.3 V to 16 V: 10 000 MΩ or 100 MΩ·µF, "
     "whichever is smaller; EIA X5R ±15 % from -55 °C to 85 °C",
     kBiasSource},
    // Aluminium electrolytic, general purpose (Nichicon UVR): tolerance
    // M (±20 %); leakage after 2 minutes at the rated voltage at most
    // 0.01 C V or 3 µA, whichever is greater (0.01 C V is C V / 100 s).
    {CapKind::Alu, 20, 2000, 100, 0, 3e-6, 0, 0,
     "Nichicon UVR series datasheet: leakage after 2 minutes at the rated voltage at most "
     "0.01 CV or 3 µA, whichever is greater"},
    // Solid tantalum, KEMET T491: tolerance K (±10 %); DC leakage at the
    // rated voltage after 5 minutes at most 0.01 C V or 0.5 µA, whichever
    // is greater.
    {CapKind::Tantalum, 10, 500, 100, 0, 0.5e-6, 0, 0,
     "KEMET T491 series datasheet: DC leakage at the rated voltage at most 0.01 CV or 0.5 µA, "
     "whichever is greater"},
});

constexpr std::array<CapKind, 6> kKindOrder = {CapKind::C0G, CapKind::Film, CapKind::X7R,
                                               CapKind::X5R, CapKind::Alu,  CapKind::Tantalum};

constexpr std::array<double, 8> kRatings = {6.3, 10, 16, 25, 35, 50, 63, 100};

}  // namespace

std::span<const CapKind> AllCapKinds() {
    return kKindOrder;
}

std::string_view CapKindName(CapKind kind) {
    switch (kind) {
        case CapKind::C0G: return "c0g";
        case CapKind::Film: return "film";
        case CapKind::X7R: return "x7r";
        case CapKind::X5R: return "x5r";
        case CapKind::Alu: return "alu";
        case CapKind::Tantalum: return "tantalum";
    }
    return "";
}

std::optional<CapKind> FindCapKind(std::string_view name) {
    for (CapKind k : kKindOrder)
        if (SameName(CapKindName(k), name)) return k;
    return std::nullopt;
}

// Yageo's general-purpose NP0 (C0G) chips, 16 V to 50 V, run to 33 nF and
// their X7R chips to 10 µF; the boundaries sit where a timing capacitor of
// the kind is an everyday part in 0603 and 0805: C0G to 10 nF, X7R to 1 µF.
// Above, aluminium electrolytics (Nichicon UVR from 0.1 µF up).
CapKind DefaultCapKind(double farads) {
    if (farads <= kC0GMaxFarads) return CapKind::C0G;
    if (farads <= kX7RMaxFarads) return CapKind::X7R;
    return CapKind::Alu;
}

std::span<const CapKindFacts> CapKindTable() {
    return kKinds;
}

const CapKindFacts& FactsOf(CapKind kind) {
    for (const CapKindFacts& f : kKinds)
        if (f.kind == kind) return f;
    return kKinds.front();
}

double RatedVoltsFor(double supplyVolts) {
    for (double r : kRatings)
        if (r >= supplyVolts) return r;
    return kRatings.back();
}

double LeakageOhmsAtLimit(CapKind kind, double farads, double supplyVolts) {
    const CapKindFacts& f = FactsOf(kind);
    double ohms = f.leakageOhmSeconds / farads;
    if (f.leakageMaxOhms > 0 && ohms > f.leakageMaxOhms) ohms = f.leakageMaxOhms;
    if (f.leakageFloorAmps > 0) {
        const double floorOhms = RatedVoltsFor(supplyVolts) / f.leakageFloorAmps;
        if (ohms > floorOhms) ohms = floorOhms;
    }
    return ohms;
}

NodeConditions TypicalNode(double strayFarads, std::optional<CapKind> kind) {
    NodeConditions node;
    node.strayFarads = strayFarads;
    node.currents = CurrentCase::Typical;
    node.capKind = kind;
    return node;
}

NodeConditions LimitNode(const NodeConditions& node) {
    NodeConditions limit = node;
    limit.currents = CurrentCase::Limit;
    limit.capLeakageAtLimit = true;
    return limit;
}

bool AboveDcBiasLimit(CapKind kind, double workingVolts) {
    const CapKindFacts& f = FactsOf(kind);
    return f.biasRatedVolts > 0 && workingVolts > f.biasFraction * f.biasRatedVolts;
}

}  // namespace design
