// Analyze: the nominal timing first, the rest only for a design that runs.
#include "design/analysis.h"

#include <algorithm>
#include <cmath>

#include "design/request_checks.h"

namespace design {
double FirstHighSeconds(Model model, Circuit circuit, const DesignParts& parts, double supplyVolts,
                        const NodeConditions& node, const Timing& t) {
    if (circuit == Circuit::Monostable || !t.ok()) return 0;
    const double ra = parts.r1Ohms + EffectivePotOhms(parts.potOhms, parts.wiper);
    // The stray capacitance charges with C, except in the calculator's own model.
    const double cap = parts.capFarads + (model == Model::Window ? 0 : node.strayFarads);
    double tau = ra * cap;
    double toward = supplyVolts;
    if (circuit == Circuit::AstableDiode) {
        const double from = std::max(t.capMinVolts, 0.0);
        return t.highSeconds +
               DiodeChargeSeconds(node.diode, supplyVolts, ra, parts.r2Ohms, cap, 0, from);
    }
    if (circuit == Circuit::AstableV1) {
        tau = (ra + parts.r2Ohms) * cap;
    } else if (model != Model::Window) {
        toward = supplyVolts - ParametersOf(model, supplyVolts).outputHighDropVolts;
    }
    const double from = std::max(t.capMinVolts, 0.0);
    if (!(toward > from)) return t.highSeconds;
    return t.highSeconds + tau * std::log(toward / (toward - from));
}

Analysis Analyze(Model model, Circuit circuit, const DesignParts& parts, double supplyVolts,
                 const Tolerances& tol, const MonteCarloOptions& options,
                 const NodeConditions& node) {
    Analysis a;
    a.circuit = circuit;
    a.model = model;
    a.supplyVolts = supplyVolts;
    a.node = node;
    a.capKind = node.capKind.value_or(DefaultCapKind(parts.capFarads));
    a.nominal = Predict(model, circuit, parts, supplyVolts, {}, node);
    NodeConditions bare;
    bare.strayFarads = node.strayFarads;
    bare.control = node.control;
    bare.diode = node.diode;
    a.bare = Predict(model, circuit, parts, supplyVolts, {}, bare);
    a.atLimits = Predict(model, circuit, parts, supplyVolts, {}, LimitNode(node));
    if (!a.nominal.ok()) return a;
    for (const Model m : AllModels()) {
        // The calculator's constants know no control pin.
        if (m == Model::Window && node.control.Driven()) continue;
        a.every.emplace_back(m, Predict(m, circuit, parts, supplyVolts, {}, node));
        a.beyondSupply.push_back(SupplyReason(m, supplyVolts));
    }
    a.firstHighSeconds = FirstHighSeconds(model, circuit, parts, supplyVolts, node, a.nominal);
    if (const std::optional<Chip> chip = ChipOf(model)) {
        a.supplyCurrent =
            FindFigureNear(*chip, Quantity::SupplyCurrent, FigureKind::Typical, supplyVolts);
        a.supplyCurrentLimit =
            FindFigureNear(*chip, Quantity::SupplyCurrent, FigureKind::Maximum, supplyVolts);
    }
    a.worstCase = AnalyzeWorstCase(model, circuit, parts, supplyVolts, tol, node);
    a.monteCarlo = AnalyzeMonteCarlo(model, circuit, parts, supplyVolts, tol, options, node);
    a.warnings = CheckRules(model, circuit, parts, supplyVolts);
    if (const auto bias = CheckCapKind(a.capKind, a.nominal.capMaxVolts))
        a.warnings.push_back(*bias);
    return a;
}

}  // namespace design
