// The target is a marker (a single value) or a shaded band (a tuning range);
// the worst case brackets the histogram with two markers.
#include "design_window/pictures.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "design/engineering.h"
#include "design/sweep.h"
#include "design_window/result_text.h"

namespace design_window {

namespace {

struct Percentiles {
    double low = 0;
    double high = 0;
};

// The 0.135th and 99.865th percentiles (±3σ of a normal), nearest rank.
std::optional<Percentiles> PercentilesOf(const std::vector<design::Sample>& samples) {
    if (samples.empty()) return std::nullopt;
    std::vector<double> values;
    values.reserve(samples.size());
    for (const design::Sample& s : samples) values.push_back(s.value);
    const auto at = [&values](double fraction) {
        const auto rank =
            static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
        const auto k = std::min(values.size() - 1, rank > 0 ? rank - 1 : 0);
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k),
                         values.end());
        return values[k];
    };
    return Percentiles{at(0.00135), at(0.99865)};
}

bool IsMono(const DesignRequest& request) {
    return request.circuit == design::Circuit::Monostable;
}
std::string TimingName(const DesignRequest& request) {
    return IsMono(request) ? "Pulse" : "Frequency";
}
design::Unit TimingUnit(const DesignRequest& request) {
    return IsMono(request) ? design::Unit::Second : design::Unit::Hertz;
}

std::vector<Point> SweepCurve(const DesignRequest& request,
                              const std::vector<design::SweepPoint>& points, bool duty) {
    std::vector<Point> out;
    for (const design::SweepPoint& p : points)
        if (p.timing.ok())
            out.push_back({static_cast<double>(p.wiper),
                           duty ? p.timing.dutyPercent : TimingValue(request.circuit, p.timing)});
    return out;
}

std::vector<Point> ControlCurve(const DesignRequest& request,
                                const std::vector<design::ControlPoint>& points, bool duty) {
    std::vector<Point> out;
    for (const design::ControlPoint& p : points)
        if (p.timing.ok())
            out.push_back({p.controlVolts,
                           duty ? p.timing.dutyPercent : TimingValue(request.circuit, p.timing)});
    return out;
}

void AddTarget(PlotPicture& picture, const DesignRequest& request, bool vertical, LineStyle style) {
    if (request.target.kind == design::TargetKind::Range)
        picture.bands.push_back({request.target.lo, request.target.hi, vertical, "target"});
    else
        picture.markers.push_back(
            {request.target.value, vertical, "target", PlotColour::Target, style});
}

// A VCO's transfer curve: the timing and the duty against the pin's voltage,
// its linearity in the title.
PlotPicture ControlSweepPicture(const DesignRequest& request, const TaperSweeps& sweeps) {
    const std::string name = TimingName(request);
    PlotPicture s;
    const std::vector<double> values = design::SweptValues(request.circuit, sweeps.control);
    std::vector<double> volts;
    for (const design::ControlPoint& p : sweeps.control) volts.push_back(p.controlVolts);
    const double linearity = design::Linearity(volts, values);
    s.title = "Control-voltage sweep";
    if (std::isfinite(linearity))
        s.title += ": linearity " + design::FormatResult(linearity * 100, design::Unit::Percent);
    s.x = {"Control voltage", design::Unit::Volt, request.controlSpan->lo, request.controlSpan->hi};
    s.y = {name, TimingUnit(request), 0, 0};
    s.hasY2 = !IsMono(request);
    s.y2 = {"Duty", design::Unit::Percent, 0, 0};
    s.curves.push_back({name, ControlCurve(request, sweeps.control, false), PlotColour::Blue,
                        LineStyle::Solid, false});
    if (s.hasY2)
        s.curves.push_back({"Duty", ControlCurve(request, sweeps.control, true), PlotColour::Green,
                            LineStyle::Solid, true});
    AddTarget(s, request, false, LineStyle::Dash);
    return s;
}

}  // namespace

PlotPicture WaveformPicture(const Waveform& wave) {
    PlotPicture w;
    w.title = "Waveform";
    w.x = {"Time", design::Unit::Second, 0, 0};
    // A little over the highest level drawn, the output's high level or the
    // threshold, not the supply: the waveform of a chip whose output stops
    // short of the supply still fills the axis.
    double top = wave.upper;
    for (const std::vector<Point>* curve : {&wave.output, &wave.capacitor})
        for (const Point& p : *curve) top = std::max(top, p.y);
    w.y = {"Voltage", design::Unit::Volt, 0, (top > 0 ? top : wave.supply) * 1.04};
    w.curves.push_back({"Output", wave.output, PlotColour::Orange, LineStyle::Solid, false});
    w.curves.push_back({"Capacitor", wave.capacitor, PlotColour::Blue, LineStyle::Solid, false});
    w.markers.push_back({wave.upper, false, "threshold", PlotColour::Limit, LineStyle::Dash});
    w.markers.push_back({wave.lower, false, "trigger", PlotColour::Limit, LineStyle::Dash});
    return w;
}

PlotPicture SweepPicture(const DesignRequest& request, const TaperSweeps& sweeps,
                         double addedPotOhms, const std::string& why) {
    if (request.controlSpan) return ControlSweepPicture(request, sweeps);
    const std::string name = TimingName(request);
    PlotPicture s;
    s.title = addedPotOhms > 0
                  ? "Sweep with a " + design::FormatPart(addedPotOhms, design::Unit::Ohm) +
                        " potentiometer added to R1" + (why.empty() ? "" : " (" + why + ")")
                  : "Potentiometer sweep";
    s.x = {"Wiper", design::Unit::None, 0, design::kWiperMax};
    s.y = {name, TimingUnit(request), 0, 0};
    s.hasY2 = !IsMono(request);
    s.y2 = {"Duty", design::Unit::Percent, 0, 0};
    if (sweeps.linear.empty()) {
        s.title = "Potentiometer sweep (no potentiometer)";
    } else {
        s.curves.push_back({name + " lin", SweepCurve(request, sweeps.linear, false),
                            PlotColour::Blue, LineStyle::Solid, false});
        s.curves.push_back({name + " log", SweepCurve(request, sweeps.log, false), PlotColour::Blue,
                            LineStyle::Dash, false});
    }
    if (!sweeps.linear.empty() && s.hasY2) {
        s.curves.push_back({"Duty lin", SweepCurve(request, sweeps.linear, true), PlotColour::Green,
                            LineStyle::Solid, true});
        s.curves.push_back({"Duty log", SweepCurve(request, sweeps.log, true), PlotColour::Green,
                            LineStyle::Dash, true});
    }
    AddTarget(s, request, false, LineStyle::Dash);
    return s;
}

PlotPicture TolerancePicture(const DesignRequest& request, const ToleranceRun& run,
                             const design::Design& design) {
    const design::Band band = IsMono(request) ? run.worstCase.pulse : run.worstCase.frequency;
    PlotPicture t;
    t.title = "Tolerance";
    if (request.options.controlRange)
        t.title += " at a control voltage of " +
                   design::FormatPart(request.options.controlRange->lo, design::Unit::Volt);
    else if (request.target.kind == design::TargetKind::Range)
        t.title += " at wiper " + std::to_string(design.parts.wiper) + " of " +
                   std::to_string(design::kWiperMax);
    t.title += ": " + std::to_string(run.samples.size()) + " samples";
    if (const std::optional<Percentiles> p = PercentilesOf(run.samples))
        t.title +=
            "; 0.135th\u201399.865th percentiles: " + ResultText(p->low, TimingUnit(request)) +
            " to " + ResultText(p->high, TimingUnit(request));
    t.x = {TimingName(request), TimingUnit(request), 0, 0};
    t.y = {"Samples", design::Unit::None, 0, 0};
    t.bars = {run.histogram.start, run.histogram.width, run.histogram.counts, "Samples"};
    if (run.worstCase.status == design::TimingStatus::Ok && band.max > 0) {
        t.markers.push_back({band.min, true, "worst", PlotColour::Limit, LineStyle::Dash});
        t.markers.push_back({band.max, true, "worst", PlotColour::Limit, LineStyle::Dash});
    }
    AddTarget(t, request, true, LineStyle::Solid);
    return t;
}

PlotPicture ToleranceComputing(PlotPicture last) {
    last.title = "Tolerance (computing\u2026)";
    last.bars = {};
    return last;
}

}  // namespace design_window
