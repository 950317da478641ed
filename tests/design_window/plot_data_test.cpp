// The plots' numbers and pictures: every axis of every plot of a table of
// designs on a 1-2-5 ladder its data fill, the waveform from power-up
// crossing the comparator levels when the core says, the levels where the
// control pin puts them, the histogram of every sample around the design,
// the titles, and the readout under the pointer against the core's figures.
#include "design_window/plot_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "design/analysis.h"
#include "design/engineering.h"
#include "design/text.h"
#include "design/timing_model.h"
#include "design_window/axis_ticks.h"
#include "design_window/design_session.h"
#include "design_window/pictures.h"
#include "tests/design_window/session_test_support.h"

namespace {

using design_window::Axis;
using design_window::FieldId;
using design_window::Inputs;
using Outcome = design_window::DesignSession::Outcome;
using design_window_test::InputsWith;
using design_window_test::Settings;
using design_window_test::TagOf;

// Bounds on ticks of a 1-2-5 step, labels on a 1-2-5 step and within their
// count, and the data at least 70 % of the span.
void ExpectFits(const design_window::AxisScale& scale, double low, double high, int maxLabels,
                const std::string& what) {
    SCOPED_TRACE(what);
    const double power = std::pow(10.0, std::floor(std::log10(scale.step) + 1e-9));
    const double mantissa = scale.step / power;
    EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                std::fabs(mantissa - 5) < 1e-9)
        << scale.step;
    EXPECT_NEAR(scale.low / scale.step, std::round(scale.low / scale.step), 1e-6);
    EXPECT_NEAR(scale.high / scale.step, std::round(scale.high / scale.step), 1e-6);
    // The data within the axis, but for the rounding of a billionth of a
    // step the axis allows (a waveform of two 2 s periods ends at 4 s).
    EXPECT_LE(scale.low, low + 1e-9 * scale.step);
    EXPECT_GE(scale.high, high - 1e-9 * scale.step);
    // A constant (AstableV2's 50 % duty) sits inside a narrow axis.
    if (high == low)
        EXPECT_LE(scale.high - scale.low, std::max(std::fabs(high) * 0.25, 2.0)) << high;
    else
        EXPECT_GE((high - low) / (scale.high - scale.low), design_window::kMinimumFill)
            << low << " .. " << high << " on " << scale.low << " .. " << scale.high;
    int labelled = 0;
    for (const design_window::Tick& tick : scale.ticks) labelled += !tick.label.empty();
    EXPECT_LE(labelled, maxLabels);
    EXPECT_GE(labelled, 2);
}

// --- Every plot of a table of designs --------------------------------------

struct RequestCase {
    const char* tag;
    Settings settings;
};

class EveryPlot : public testing::TestWithParam<RequestCase> {};

// What a picture draws on an axis: its curves on that axis, its bars with
// the room over them the marker labels take, and its markers across it; not
// a fixed range it may have.
design_window::Range DrawnRange(const design_window::PlotPicture& picture, Axis axis) {
    design_window::Range r;
    const auto add = [&r](double v) {
        r.low = r.empty ? v : std::min(r.low, v);
        r.high = r.empty ? v : std::max(r.high, v);
        r.empty = false;
    };
    for (const design_window::PlotCurve& curve : picture.curves)
        for (const design_window::Point& p : curve.points)
            if (axis == Axis::X)
                add(p.x);
            else if (curve.rightAxis == (axis == Axis::Y2))
                add(p.y);
    for (const design_window::PlotMarker& marker : picture.markers)
        if (marker.vertical == (axis == Axis::X) && axis != Axis::Y2) add(marker.value);
    const design_window::PlotBars& bars = picture.bars;
    if (!bars.counts.empty() && axis != Axis::Y2) {
        add(axis == Axis::X ? bars.start : 0);
        add(axis == Axis::X ? bars.start + bars.width * static_cast<double>(bars.counts.size())
                            : *std::max_element(bars.counts.begin(), bars.counts.end()) *
                                  design_window::kBarsHeadroom);
    }
    return r;
}

// The histogram holds every sample, around the design's own timing on its
// bench (a range design's at its wiper), and fills its axis: a range
// design's tuning range does not widen it.
void ExpectHistogramAroundTheDesign(const design_window::DesignSession& session,
                                    const design_window::PlotPicture& tolerance,
                                    std::size_t samples) {
    const design_window::PlotBars& bars = tolerance.bars;
    double total = 0;
    for (const double n : bars.counts) total += n;
    EXPECT_EQ(total, static_cast<double>(samples));
    const design_window::DesignRequest& request = session.Request();
    const double nominal = design_window::TimingValue(
        request.circuit,
        design::Predict(request.options.model, request.circuit, session.Chosen()->parts,
                        request.options.supplyVolts, {}, design_window::NodeOf(request)));
    const double barsSpan = bars.width * static_cast<double>(bars.counts.size());
    EXPECT_LT(bars.start, nominal);
    EXPECT_GT(bars.start + barsSpan, nominal);
    const design_window::AxisScale x = design_window::ScaleOf(tolerance, Axis::X, 6);
    EXPECT_GE(barsSpan / (x.high - x.low), 0.3);
}

TEST_P(EveryPlot, DataFillAtLeastSeventyPercentOfEachAxis) {
    design_window::DesignSession session;
    ASSERT_EQ(session.Solve(InputsWith(GetParam().settings)), Outcome::Solved) << session.Status();
    for (int row : {0, static_cast<int>(session.Designs().size()) - 1}) {
        SCOPED_TRACE("row " + std::to_string(row));
        session.Choose(row);
        const design_window::DesignRequest& request = session.Request();
        const design_window::ToleranceRun run =
            design_window::ToleranceOf(request, *session.Chosen(), 20000);
        const std::vector<std::pair<const char*, design_window::PlotPicture>> pictures{
            {"waveform",
             design_window::WaveformPicture(design_window::WaveformOf(request, *session.Chosen()))},
            {"sweep",
             design_window::SweepPicture(request, session.Sweeps(), session.AddedPotOhms())},
            {"tolerance", design_window::TolerancePicture(request, run, *session.Chosen())}};
        for (const auto& [name, picture] : pictures)
            for (Axis axis : {Axis::X, Axis::Y, Axis::Y2}) {
                if (axis == Axis::Y2 && !picture.hasY2) continue;
                // What the axis must show, and what is drawn on it.
                for (const design_window::Range& data :
                     {design_window::DataRange(picture, axis), DrawnRange(picture, axis)}) {
                    ASSERT_FALSE(data.empty) << name;
                    for (int labels = 2; labels <= 10; ++labels)
                        ExpectFits(design_window::ScaleOf(picture, axis, labels), data.low,
                                   data.high, labels,
                                   std::string(name) + " axis " +
                                       std::to_string(static_cast<int>(axis)) + ", " +
                                       std::to_string(labels) + " labels");
                }
            }
        ExpectHistogramAroundTheDesign(session, pictures[2].second, 20000);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EveryPlot,
    testing::Values(RequestCase{"AstableV1 1 kHz", {"target=1 kHz"}},
                    RequestCase{"AstableV1 1.5 kHz at 60 %", {"target=1.5 kHz", "duty=60 %"}},
                    RequestCase{"AstableV1 0.5 Hz, seconds long", {"target=0.5 Hz"}},
                    RequestCase{"Monostable 100 ms", {"circuit=Monostable", "target=100 ms"}},
                    RequestCase{"Monostable 3 us", {"circuit=Monostable", "target=3 us"}},
                    RequestCase{"AstableV2 50 Hz", {"circuit=AstableV2", "target=50 Hz"}},
                    RequestCase{"AstableV1 range 200 Hz to 2 kHz",
                                {"targetKind=Tuning range", "tuningRange=200:2k"}},
                    RequestCase{"Monostable range 1 ms to 10 ms",
                                {"circuit=Monostable", "target=1 ms", "targetKind=Tuning range",
                                 "tuningRange=1m:10m"}},
                    RequestCase{"AstableDiode 1 kHz at 30 % on the NE555",
                                {"circuit=AstableDiode", "chipModel=ne555", "duty=30"}},
                    RequestCase{"AstableV1 with the pin at 4 V", {"chipModel=ne555", "control=4"}},
                    RequestCase{"AstableV1 with the pin swept 1 V to 4 V",
                                {"chipModel=ideal", "control=1:4"}},
                    RequestCase{"a VCO for 1 kHz to 2 kHz over 1.5 V to 4 V",
                                {"chipModel=ne555", "control=1.5:4", "targetKind=Tuning range",
                                 "tuningRange=1k:2k"}}),
    [](const testing::TestParamInfo<RequestCase>& info) { return TagOf(info.param.tag); });

// The waveform of a 0.5 Hz design spans two periods, about 4 s; of one at
// 0.24 Hz about 8.3 s: its time axis ends at the next tick that keeps 70 %.
// The best 1 kHz design sweeps from exactly 1 kHz down: the target's line
// and label would sit on the top of the frame, so the axis reaches a tick
// further.
TEST(EveryPlot, NoMarkerSitsOnTheAxisEnd) {
    design_window::DesignSession session;
    ASSERT_EQ(session.Solve(design_window::InitialInputs()), Outcome::Solved);
    session.Choose(0);
    const design_window::PlotPicture sweep =
        design_window::SweepPicture(session.Request(), session.Sweeps(), session.AddedPotOhms());
    ASSERT_EQ(design_window::DataRange(sweep, Axis::Y).high, 1000);
    for (int labels = 2; labels <= 8; ++labels) {
        const design_window::AxisScale y = design_window::ScaleOf(sweep, Axis::Y, labels);
        EXPECT_GT(y.high, 1000) << labels;
        EXPECT_LE(y.low, design_window::DataRange(sweep, Axis::Y).low + 1e-9 * y.step) << labels;
    }
}

TEST(EveryPlot, TheWaveformsTimeAxisEndsNearTheCurve) {
    design_window::Waveform wave;
    wave.supply = 5;
    wave.capacitor = {{0, 1.67}, {2.1, 3.33}};
    const design_window::PlotPicture picture = design_window::WaveformPicture(wave);
    for (int labels = 2; labels <= 10; ++labels) {
        const design_window::AxisScale x = design_window::ScaleOf(picture, Axis::X, labels);
        EXPECT_EQ(x.low, 0);
        EXPECT_LE(x.high, 3.0) << labels;
    }
}

// An astable's waveform starts at power-up: the capacitor from 0 V, its first
// high phase as long as the core's first high time and longer than the next.
TEST(EveryPlot, TheWaveformStartsFromADischargedCapacitor) {
    design_window::DesignSession session;
    Inputs inputs = design_window::InitialInputs();
    inputs.texts[static_cast<std::size_t>(FieldId::Target)] = "1k";
    ASSERT_EQ(session.Solve(inputs), Outcome::Solved) << session.Status();
    session.Choose(0);
    ASSERT_NE(session.Chosen(), nullptr);
    const design_window::DesignRequest& request = session.Request();
    const design::Design& chosen = *session.Chosen();
    const design_window::Waveform wave = design_window::WaveformOf(request, chosen);
    ASSERT_FALSE(wave.capacitor.empty());
    EXPECT_EQ(wave.capacitor.front().y, 0);
    // The output's first fall ends the first high phase.
    ASSERT_GE(wave.output.size(), 3U);
    const double firstFall = wave.output[1].x;
    const double first =
        design::FirstHighSeconds(request.options.model, request.circuit, chosen.parts,
                                 request.options.supplyVolts, NodeOf(request), chosen.timing);
    EXPECT_DOUBLE_EQ(firstFall, first);
    EXPECT_GT(first, 1.3 * chosen.timing.highSeconds);
    // It then runs one whole steady period after the first cycle.
    EXPECT_NEAR(wave.capacitor.back().x,
                first + 2 * chosen.timing.lowSeconds + chosen.timing.highSeconds, 1e-12);
}

// --- The waveform's crossings ---------------------------------------------------

// The curve's value at `t`, between its points; at a step, the value before it.
double ValueAt(const std::vector<design_window::Point>& curve, double t) {
    for (std::size_t i = 1; i < curve.size(); ++i)
        if (curve[i].x >= t) {
            const design_window::Point& a = curve[i - 1];
            const design_window::Point& b = curve[i];
            return b.x == a.x ? b.y : a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x);
        }
    return curve.back().y;
}

class WaveformCrossings : public testing::TestWithParam<RequestCase> {};

// For every row, on the window model at 5 V (levels at 1/3 and 2/3 of the
// supply): an astable's capacitor passes the trigger level a high time
// before the first fall, reaches the threshold when the core says the output
// falls, the trigger level a low time later and the threshold a high time
// after that, never above the threshold nor, once running, below the
// trigger level. A pulse's capacitor, charged from 0 V by a time constant
// that reaches 2/3 of the supply in the pulse, is at 1 - e^(-ln 3 / 2) of
// the supply half way and at the threshold at the pulse's end.
TEST_P(WaveformCrossings, AreWhereTheCoreTimesThem) {
    design_window::DesignSession session;
    ASSERT_EQ(session.Solve(InputsWith(GetParam().settings)), Outcome::Solved) << session.Status();
    const double supply = 5;
    const double near = supply * 0.01;
    const design_window::DesignRequest& request = session.Request();
    for (int row = 0; row < static_cast<int>(session.Designs().size()); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        session.Choose(row);
        const design::Design& d = *session.Chosen();
        const std::vector<design_window::Point> v = design_window::WaveformOf(request, d).capacitor;
        if (request.circuit == design::Circuit::Monostable) {
            const double p = d.timing.pulseSeconds;
            EXPECT_NEAR(ValueAt(v, 1.5 * p), supply * 2 / 3, near);
            EXPECT_NEAR(ValueAt(v, 1.0 * p), supply * (1 - std::exp(-std::log(3) / 2)), near);
            continue;
        }
        const double high = d.timing.highSeconds;
        const double low = d.timing.lowSeconds;
        const double first = design::FirstHighSeconds(
            request.options.model, request.circuit, d.parts, supply,
            design::TypicalNode(request.options.strayFarads, request.options.capKind), d.timing);
        EXPECT_NEAR(ValueAt(v, first - high), supply / 3, near);
        EXPECT_NEAR(ValueAt(v, first), supply * 2 / 3, near);
        EXPECT_NEAR(ValueAt(v, first + low), supply / 3, near);
        EXPECT_NEAR(ValueAt(v, first + low + high), supply * 2 / 3, near);
        for (const design_window::Point& point : v) {
            EXPECT_LE(point.y, supply * 2 / 3 + 1e-9) << point.x;
            if (point.x >= first) {
                EXPECT_GE(point.y, supply / 3 - 1e-9) << point.x;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, WaveformCrossings,
    testing::Values(RequestCase{"AstableV1 1 kHz", {"target=1 kHz"}},
                    RequestCase{"Monostable 1 ms", {"circuit=Monostable", "target=1 ms"}},
                    RequestCase{"AstableV2 1 kHz", {"circuit=AstableV2", "target=1 kHz"}}),
    [](const testing::TestParamInfo<RequestCase>& info) { return TagOf(info.param.tag); });

struct LevelCase {
    const char* tag;
    const char* control;
    const char* source;
    double upper, lower;  // by hand
};

class ShiftedLevels : public testing::TestWithParam<LevelCase> {};

// The waveform's levels where the pin puts them on the ideal ladder
// (5 kΩ resistors: R || 2R = 3.33 kΩ behind 2/3 of the supply), and the
// capacitor swinging between them once running.
TEST_P(ShiftedLevels, TheWaveformSwingsBetweenThem) {
    const LevelCase& c = GetParam();
    for (const char* circuit : {"AstableV1", "AstableDiode"}) {
        const Inputs inputs = InputsWith({std::string("circuit=") + circuit, "chipModel=ideal",
                                          std::string("control=") + c.control,
                                          std::string("controlSource=") + c.source});
        design_window::DesignSession session;
        ASSERT_EQ(session.Solve(inputs), Outcome::Solved) << session.Status();
        session.Choose(0);
        const design_window::Waveform wave =
            design_window::WaveformOf(session.Request(), *session.Chosen());
        EXPECT_NEAR(wave.upper, c.upper, 1e-9) << circuit;
        EXPECT_NEAR(wave.lower, c.lower, 1e-9) << circuit;
        double top = 0;
        double bottom = 5;
        for (const design_window::Point& p : wave.capacitor) {
            top = std::max(top, p.y);
            if (p.x > wave.capacitor.back().x / 2) bottom = std::min(bottom, p.y);
        }
        EXPECT_NEAR(top, c.upper, 1e-9) << circuit;
        EXPECT_NEAR(bottom, c.lower, 1e-9) << circuit;
        const design_window::PlotPicture picture = design_window::WaveformPicture(wave);
        ASSERT_EQ(picture.markers.size(), 2u);
        EXPECT_EQ(picture.markers[0].value, wave.upper);
        EXPECT_EQ(picture.markers[1].value, wave.lower);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ShiftedLevels,
                         testing::Values(LevelCase{"open", "", "0", 10.0 / 3, 5.0 / 3},
                                         LevelCase{"driven at 4 V", "4", "0", 4, 2},
                                         LevelCase{"driven at 1.5 V", "1.5 V", "0", 1.5, 0.75},
                                         // (4 V 3.33k + 3.33 V 10k) / 13.33k = 3.5 V
                                         LevelCase{"4 V through 10 kOhm", "4", "10k", 3.5, 1.75}),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                             return TagOf(info.param.tag);
                         });

// --- The titles ------------------------------------------------------------------------

// The sweep's title names the potentiometer it adds to a design without one
// and where its value came from; a range design's tolerance plot names its
// wiper and the middle 99.73 % of its samples.
TEST(PlotTitles, SayWhatIsSweptAndWhere) {
    design_window::DesignSession session;
    const auto sweepTitle = [&session] {
        return design_window::SweepPicture(session.Request(), session.Sweeps(),
                                           session.AddedPotOhms(), session.AddedPotReason())
            .title;
    };
    ASSERT_EQ(session.Solve(InputsWith({"target=1k"})), Outcome::Solved);
    session.Choose(0);
    const std::string nearest = sweepTitle();
    EXPECT_EQ(nearest.rfind("Sweep with a ", 0), 0u) << nearest;
    EXPECT_TRUE(nearest.ends_with("(the POT value nearest R1)")) << nearest;

    ASSERT_EQ(session.Solve(InputsWith({"target=1k", "sweepPot=470k"})), Outcome::Solved);
    session.Choose(0);
    EXPECT_EQ(session.Swept().parts.potOhms, 470e3);
    EXPECT_EQ(sweepTitle(), "Sweep with a 470 k\u03a9 potentiometer added to R1 (as chosen)");

    ASSERT_EQ(session.Solve(InputsWith(
                  {"target=1k", "sweepPot=470k", "targetKind=Tuning range", "tuningRange=200:2k"})),
              Outcome::Solved);
    session.Choose(0);
    const design_window::ToleranceRun run =
        design_window::ToleranceOf(session.Request(), *session.Chosen(), 300);
    const std::string tolerance =
        design_window::TolerancePicture(session.Request(), run, *session.Chosen()).title;
    EXPECT_EQ(
        tolerance.rfind("Tolerance at wiper " + std::to_string(session.Chosen()->parts.wiper) +
                            " of 1000: 300 samples; ",
                        0),
        0u)
        << tolerance;
    EXPECT_NE(tolerance.find("percentiles"), std::string::npos) << tolerance;
}

// --- The readout ------------------------------------------------------------

// Over the sweep at wiper 600 the readout gives the core's own figures there,
// each in the table's engineering text ("62.34 %", four figures).
TEST(Readout, GivesTheCoresValuesAtTheNearestSweepPoint) {
    design_window::DesignSession session;
    ASSERT_EQ(session.Solve(InputsWith({"target=1 kHz"})), Outcome::Solved);
    session.Choose(0);
    const design_window::DesignRequest& request = session.Request();
    const design_window::PlotPicture sweep =
        design_window::SweepPicture(request, session.Sweeps(), session.AddedPotOhms());
    const design_window::Readout readout = design_window::ReadoutAt(sweep, 601.3);
    ASSERT_EQ(readout.lines.size(), 5u);
    EXPECT_EQ(readout.x, 600);
    design::DesignParts parts = session.Swept().parts;
    parts.wiper = 600;
    const design::Timing linear =
        design::Predict(request.options.model, request.circuit, parts, request.options.supplyVolts);
    EXPECT_EQ(readout.lines[0], "Wiper: 600");
    EXPECT_EQ(readout.lines[1],
              "Frequency lin: " + design::FormatResult(linear.frequencyHz, design::Unit::Hertz));
    EXPECT_EQ(readout.lines[3],
              "Duty lin: " + design::FormatResult(linear.dutyPercent, design::Unit::Percent));
    EXPECT_NE(readout.lines[3].find(" %"), std::string::npos);
    // Off the curves, nothing.
    EXPECT_TRUE(design_window::ReadoutAt(sweep, -5).empty());
}

TEST(Readout, GivesTheBinsCountOnAHistogram) {
    design_window::PlotPicture picture;
    picture.x = {"Frequency", design::Unit::Hertz, 0, 0};
    picture.bars = {1000, 10, {3, 7, 2}, "Samples"};
    const design_window::Readout readout = design_window::ReadoutAt(picture, 1012);
    EXPECT_EQ(readout.x, 1015);
    EXPECT_EQ(readout.lines, (std::vector<std::string>{"Frequency: 1.015 kHz", "Samples: 7"}));
}

}  // namespace
