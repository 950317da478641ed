// One design analysed whole, as `orvanta-cli analyze` reports it and the
// design window shows it: its timing in every model, the worst case over the
// tolerance box, a Monte Carlo run and the design-rule warnings. The numbers
// come from timing_model.h, tolerance.h and rules.h; writers.h writes them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "design/circuits.h"
#include "design/parts.h"
#include "design/rules.h"
#include "design/timing_model.h"
#include "design/tolerance.h"

namespace design {

struct Analysis {
    Circuit circuit = Circuit::AstableV1;
    Model model = Model::Window;
    Timing nominal;                  // in `model`, at `node`
    NodeConditions node;             // the nominal conditions at the timing node
    CapKind capKind = CapKind::C0G;  // the capacitor's kind, given or by its value
    Timing bare;                     // in `model`, the parts alone (stray included)
    Timing atLimits;                 // in `model`, currents and leakage at their limits
    double supplyVolts = 0;
    std::vector<std::pair<Model, Timing>> every;  // every model, in AllModels() order
    // For each of `every`: why its chip cannot run at the supply (request_checks.h), or empty.
    std::vector<std::string> beyondSupply;
    // An astable's first high time, from a discharged capacitor at power-up:
    // it climbs from 0 V, not from the lower level ((R1+R2)C ln 3 ideally,
    // against (R1+R2)C ln 2 in every later cycle). 0 for the monostable.
    double firstHighSeconds = 0;
    // The chip's supply current, typical and limit, as its table gives them
    // at the tabulated supply nearest the design's (no load; the condition
    // names that supply); none without a chip.
    const ChipFigure* supplyCurrent = nullptr;
    const ChipFigure* supplyCurrentLimit = nullptr;
    WorstCase worstCase;
    MonteCarlo monteCarlo;
    std::vector<Warning> warnings;
    bool ok() const { return nominal.ok(); }
};

// Stops after the nominal timing when the design does not run in `model`.
// `node` holds the nominal conditions (TypicalNode); the worst case takes
// every corner at them and at their limits.
// An astable's first high time from a discharged capacitor at power-up (0
// for the monostable): the steady high time `t` (Predict's, at `node`) plus
// the climb from 0 V to where the steady phase starts (Timing::capMinVolts),
// tau ln(Vt/(Vt - Vmin)) towards Vt, the supply (AstableV1) or the output's
// high level (AstableV2), with C and the stray capacitance (not in window).
double FirstHighSeconds(Model model, Circuit circuit, const DesignParts& parts, double supplyVolts,
                        const NodeConditions& node, const Timing& t);

Analysis Analyze(Model model, Circuit circuit, const DesignParts& parts, double supplyVolts,
                 const Tolerances& tol, const MonteCarloOptions& options,
                 const NodeConditions& node = {});

}  // namespace design
