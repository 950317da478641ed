// What the design window asks of the design core, in standard C++: the
// request its inputs make, the ranked designs, and for the selected design the
// data of its three plots, its rule warnings and its exports (CSV, and JSON in
// the command line's format). The window turns these into widgets and
// pictures; nothing here knows Qt.
#pragma once

#include <string>
#include <vector>

#include "calc/circuit.h"
#include "design/rules.h"
#include "design/solver.h"
#include "design/sweep.h"
#include "design/tolerance.h"

namespace designer {

struct DesignRequest {
    calc::Circuit circuit = calc::Circuit::AstableV1;
    design::Target target;
    design::SolveOptions options;
    design::Tolerances tolerances;
};

struct Point {
    double x = 0;
    double y = 0;
};

// Two periods (astables) or two triggered pulses (monostable), in seconds and
// volts; `lower` and `upper` are the trigger and threshold levels.
struct Waveform {
    std::vector<Point> capacitor;
    std::vector<Point> output;
    double lower = 0;
    double upper = 0;
    double supply = 0;
};
Waveform WaveformOf(const DesignRequest& request, const design::Design& chosen);

struct TaperSweeps {
    std::vector<design::SweepPoint> linear;
    std::vector<design::SweepPoint> log;
};
TaperSweeps SweepsOf(const DesignRequest& request, const design::Design& chosen, int steps);

// Frequency (or pulse) of a sweep point, in the unit the circuit is designed in.
double TimingValue(calc::Circuit circuit, const design::Timing& timing);

struct Histogram {
    double start = 0;
    double width = 0;
    std::vector<double> counts;
};
Histogram HistogramOf(const std::vector<design::Sample>& samples, int bins);

// The tolerance picture's numbers: Monte Carlo samples and the worst case.
struct ToleranceRun {
    std::vector<design::Sample> samples;
    design::WorstCase worstCase;
    Histogram histogram;
};
ToleranceRun ToleranceOf(const DesignRequest& request, const design::Design& chosen,
                         std::uint64_t samples);

std::vector<design::Warning> WarningsOf(const DesignRequest& request, const design::Design& chosen);

// "taper,wiper,resistance,frequency,period,pulse,duty", a row per point of
// both tapers, SI numbers, absent quantities empty.
std::string SweepCsv(calc::Circuit circuit, const TaperSweeps& sweeps);
// "frequency,duty" (or "pulse,duty") and a row per sample.
std::string SamplesCsv(calc::Circuit circuit, const std::vector<design::Sample>& samples);
// {"designs": [{...}]} as `orvanta-cli solve --json` writes one design.
std::string DesignJson(const DesignRequest& request, const design::Design& chosen);

}  // namespace designer
