// One design analysed whole, as `orvanta-cli analyze` reports it and the
// design window shows it: its timing in every model, the worst case over the
// tolerance box, a Monte Carlo run and the design-rule warnings. The numbers
// come from timing_model.h, tolerance.h and rules.h; writers.h writes them.
#pragma once

#include <utility>
#include <vector>

#include "calc/circuit.h"
#include "design/parts.h"
#include "design/rules.h"
#include "design/timing_model.h"
#include "design/tolerance.h"

namespace design {

struct Analysis {
    calc::Circuit circuit = calc::Circuit::AstableV1;
    Model model = Model::Window;
    Timing nominal;                  // in `model`, at `node`
    NodeConditions node;             // the nominal conditions at the timing node
    CapKind capKind = CapKind::C0G;  // the capacitor's kind, given or by its value
    Timing bare;                     // in `model`, the parts alone (stray included)
    Timing atLimits;                 // in `model`, currents and leakage at their limits
    std::vector<std::pair<Model, Timing>> every;  // every model, in AllModels() order
    WorstCase worstCase;
    MonteCarlo monteCarlo;
    std::vector<Warning> warnings;
    bool ok() const { return nominal.ok(); }
};

// Stops after the nominal timing when the design does not run in `model`.
// `node` holds the nominal conditions (TypicalNode); the worst case takes
// every corner at them and at their limits.
Analysis Analyze(Model model, calc::Circuit circuit, const DesignParts& parts, double supplyVolts,
                 const Tolerances& tol, const MonteCarloOptions& options,
                 const NodeConditions& node = {});

}  // namespace design
