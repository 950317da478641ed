// Standard-part designs for a target: a frequency (with a duty cycle), a
// pulse width, or a tuning range that a potentiometer's full sweep must
// cover. A fixed-target design is ranked by its bench error, the largest
// departure from the target on a real board (solver.cpp lists the cases); a
// design the chip's hard limits reject is never listed. A range design must
// cover the range at every corner of its tolerance box. Solve searches the
// standard values around the continuous solution of each capacitor and
// resistor; ExhaustiveSolve tries every combination, nothing passed over:
// the benchmarks check Solve against it, the tests their own exhaustive
// search. DesignScorer scores one combination as both do, for tests that
// try every combination their own way.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/circuits.h"
#include "design/defaults.h"
#include "design/node_conditions.h"
#include "design/parts.h"
#include "design/series.h"
#include "design/timing_model.h"
#include "design/tolerance.h"

namespace design {

enum class TargetKind : unsigned char {
    Frequency,  // astables: `value` in Hz, optional `dutyPercent`
    Pulse,      // monostable: `value` in seconds
    Range,      // every circuit: the sweep of the potentiometer covers lo..hi
                // (Hz for the astables, seconds for the monostable)
};

struct Target {
    TargetKind kind = TargetKind::Frequency;
    double value = 0;
    std::optional<double> dutyPercent;
    double lo = 0;
    double hi = 0;
};

// A control voltage's span, in volts.
struct ControlSpan {
    double lo = 0;
    double hi = 0;
};

struct SolveOptions {
    Model model = Model::Window;
    double supplyVolts = defaults::kSupplyVolts.value;
    SeriesId rSeries = SeriesId::E24;
    SeriesId cSeries = SeriesId::E12;
    SeriesId potSeries = SeriesId::POT;
    double rMin = defaults::kRMinOhms.value;
    double rMax = defaults::kRMaxOhms.value;
    double cMin = defaults::kCMinFarads.value;
    double cMax = defaults::kCMaxFarads.value;
    // A fixed potentiometer setting in series with R1 (fixed targets), or the
    // one potentiometer a range design may use. Without it a fixed-target
    // design has no potentiometer and a range design picks one from potSeries.
    std::optional<double> potOhms;
    int wiper = 0;
    int top = defaults::kTop.value;
    // Board and pin capacitance at the timing node, in parallel with C.
    double strayFarads = defaults::kStrayFarads.value;
    // The capacitor's kind for its leakage; none: the usual kind for each value.
    std::optional<CapKind> capKind;
    // The control pin in every case (open: the chip's own levels).
    ControlPin control;
    // A range design over a control-voltage range instead of a
    // potentiometer's travel: a VCO whose fast end is at `lo` volts and slow
    // end at `hi` (a higher pin voltage times longer), without a
    // potentiometer; `control.sourceOhms` is the source's resistance.
    std::optional<ControlSpan> controlRange;
    // AstableDiode's steering diode.
    Diode diode;
    // Designs whose bench error (a fraction) is above this are not offered.
    double maxError = defaults::kMaxErrorPercent.value / 100;
    // Range designs: the box whose every corner must cover the range, and
    // whether to ask the nominal parts alone to cover it.
    Tolerances tolerances;
    bool nominal = false;
};

struct Design {
    DesignParts parts;
    Timing timing;  // at the design's wiper (for a range design: wiper 0)
    // Fixed targets: the larger of the relative frequency (or pulse) error and
    // the relative duty error. Range: the swept span over the asked span,
    // both as ratios high/low (1 is a perfect fit).
    double error = 0;
    // Fixed targets: the largest relative departure from the target across
    // the bench cases (never below `error`). Range: the span/asked ratio at
    // the corners of the tolerance box, the ranking's key.
    double benchError = 0;
    // How far the design's values sit from the middle of the value limits
    // (0 in the middle, 1 at a limit, on a log scale), the tie-break.
    double edge = 0;
    // Range designs: across the sweep, wiper 0 .. kWiperMax (or the control
    // voltage's span).
    double sweptMin = 0;  // Hz or seconds
    double sweptMax = 0;
    double dutyMin = 0;
    double dutyMax = 0;
    double centring = 0;  // |log of sweep centre over range centre|, the tie-break
    // The soft design rules the design breaks (rule::k... ids of rules.h):
    // a listed design keeps them as notes; the hard ones drop a design.
    std::vector<std::string_view> rules;
};

struct SolveResult {
    // Best first, at most `top`; when the target is out of reach, the closest
    // design alone (or none, when no design runs at all).
    std::vector<Design> designs;
    // Empty, or why the target cannot be met as asked (a duty AstableV1 cannot
    // give, a pulse asked of an astable, an empty set of parts ...).
    std::string error;
    // False when no design is within the largest error; `reason` then names
    // the limit that binds, e.g. "R above 10 MΩ is needed".
    bool reachable = true;
    std::string reason;
    bool ok() const { return error.empty(); }
};

// Orders designs: smaller bench error, then better centred (range), then
// nearer the middle of the value limits, then smaller C, R2, R1, pot.
bool BetterDesign(const Design& a, const Design& b);

SolveResult Solve(Circuit circuit, const Target& target, const SolveOptions& options);
SolveResult ExhaustiveSolve(Circuit circuit, const Target& target, const SolveOptions& options);

// What Solve ranks, apart from how it searches: the timings of one
// combination of parts and the design they make for a target. The timings
// depend on the circuit and the options alone, never on the target, so one
// table of them can serve many targets; `top` is the caller's to apply.
class DesignScorer {
  public:
    DesignScorer(Circuit circuit, const SolveOptions& options);
    ~DesignScorer();
    DesignScorer(const DesignScorer&) = delete;
    DesignScorer& operator=(const DesignScorer&) = delete;

    // Empty, or why Solve refuses the target with these options.
    std::string Refusal(const Target& target) const;
    // The values within the limits: R1 and R2, C, a range design's potentiometers.
    const std::vector<double>& Resistors() const;
    const std::vector<double>& Capacitors() const;
    const std::vector<double>& Pots() const;

    // Fixed targets, R1 without the potentiometer the options put in series
    // with it. The nominal case, and every bench case (the nominal first).
    Timing Nominal(double r1, double r2, double c) const;
    std::vector<Timing> BenchTimings(double r1, double r2, double c) const;
    // The relative error of a timing from the target: a design's `error` is
    // that of its nominal case, its `benchError` the largest over the cases.
    double Error(const Target& target, const Timing& timing) const;
    // None where a case never switches or a chip's hard limit drops the parts.
    std::optional<Design> FixedDesign(const Target& target, double r1, double r2, double c,
                                      const std::vector<Timing>& bench) const;

    // Range targets: the fast end of the sweep is wiper 0, where the
    // potentiometer is out of the circuit (a VCO: the control's low end);
    // the slow end, the far end of the track (a VCO: the control's high end,
    // `pot` 0). A corner is the slowest or the fastest of the tolerance box.
    enum class End : unsigned char { Fast, Slow };
    Timing EndCorner(End end, bool slowest, double r1, double r2, double pot, double c) const;
    Timing EndNominal(End end, double r1, double r2, double pot, double c) const;
    struct EndTimings {
        CornerTimings corners;
        Timing nominal;
    };
    // None where a corner misses its end of the range or a hard limit drops the parts.
    std::optional<Design> RangeDesign(const Target& target, double r1, double r2, double pot,
                                      double c, const EndTimings& fast,
                                      const EndTimings& slow) const;

    // The result Solve gives with these designs found, best first.
    SolveResult Conclude(const Target& target, std::vector<Design> best) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace design
