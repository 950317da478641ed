// Analyze: the nominal timing first, the rest only for a design that runs.
#include "design/analysis.h"

namespace design {

Analysis Analyze(Model model, calc::Circuit circuit, const DesignParts& parts, double supplyVolts,
                 const Tolerances& tol, const MonteCarloOptions& options,
                 const NodeConditions& node) {
    Analysis a;
    a.circuit = circuit;
    a.model = model;
    a.node = node;
    a.capKind = node.capKind.value_or(DefaultCapKind(parts.capFarads));
    a.nominal = Predict(model, circuit, parts, supplyVolts, {}, node);
    NodeConditions bare;
    bare.strayFarads = node.strayFarads;
    a.bare = Predict(model, circuit, parts, supplyVolts, {}, bare);
    a.atLimits = Predict(model, circuit, parts, supplyVolts, {}, LimitNode(node));
    if (!a.nominal.ok()) return a;
    for (const Model m : AllModels())
        a.every.emplace_back(m, Predict(m, circuit, parts, supplyVolts, {}, node));
    a.worstCase = AnalyzeWorstCase(model, circuit, parts, supplyVolts, tol, node);
    a.monteCarlo = AnalyzeMonteCarlo(model, circuit, parts, supplyVolts, tol, options, node);
    a.warnings = CheckRules(model, circuit, parts, supplyVolts);
    if (const auto bias = CheckCapKind(a.capKind, a.nominal.capMaxVolts))
        a.warnings.push_back(*bias);
    return a;
}

}  // namespace design
