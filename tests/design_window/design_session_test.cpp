// The design window's session: the designs it shows are the design core's
// for what the inputs say, read here with the core's own parsers, and are
// timed, ranked, noted and bracketed as the core says; bad inputs leave them
// stale and send nothing on; a target out of reach gives a line and the
// closest design, as orvanta-cli says; the potentiometer a sweep adds and
// the control pin's sweep. The exports are in session_exports_test.cpp.
#include "design_window/design_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "design/analysis.h"
#include "design/circuits.h"
#include "design/diodes.h"
#include "design/engineering.h"
#include "design/request_checks.h"
#include "design/rules.h"
#include "design/series.h"
#include "design/solver.h"
#include "design/sweep.h"
#include "design/text.h"
#include "design/timing_model.h"
#include "design/tolerance.h"
#include "design_window/pictures.h"
#include "tests/cli/run_process.h"
#include "tests/design_window/session_test_support.h"

namespace {

using design_window::Action;
using design_window::Axis;
using design_window::ChoiceId;
using design_window::FieldId;
using design_window::Inputs;
using Outcome = design_window::DesignSession::Outcome;
using design_window_test::InputsWith;
using design_window_test::Settings;
using design_window_test::TagOf;
using design_window_test::TextOf;

constexpr std::array<Action, 5> kFileExports{Action::ExportSweep, Action::ExportSamples,
                                             Action::ExportDesign, Action::ExportNetlist,
                                             Action::ExportPlots};

// --- The potentiometer a sweep shows ---------------------------------------

struct SweptCase {
    const char* tag;
    double r1;
    double pot;  // the design's own
    design::SeriesId series;
    double expected;    // worked by hand from the series' values
    double chosen = 0;  // the user's sweep potentiometer, 0 for none
};

class SweptPotentiometer : public testing::TestWithParam<SweptCase> {};

TEST_P(SweptPotentiometer, IsTheSeriesValueNearestR1OrTheDesignsOwn) {
    const SweptCase& c = GetParam();
    design_window::DesignRequest request;
    request.options.potSeries = c.series;
    if (c.chosen > 0) request.sweepPotOhms = c.chosen;
    design::Design design;
    design.parts.r1Ohms = c.r1;
    design.parts.potOhms = c.pot;
    EXPECT_DOUBLE_EQ(design_window::SweptDesign(request, design).parts.potOhms, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SweptPotentiometer,
    testing::Values(SweptCase{"R1 on a value", 10e3, 0, design::SeriesId::POT, 10e3},
                    // 25k is 0.28 in ln from 33k, 50k 0.42, 20k 0.50.
                    SweptCase{"between 25k and 50k", 33e3, 0, design::SeriesId::POT, 25e3},
                    // 5k is 0.33 in ln from 3.6k, 2.5k 0.36.
                    SweptCase{"between 2.5k and 5k", 3.6e3, 0, design::SeriesId::POT, 5e3},
                    SweptCase{"E3", 1.9e3, 0, design::SeriesId::E3, 2.2e3},
                    SweptCase{"the design's own", 10e3, 470e3, design::SeriesId::POT, 470e3},
                    SweptCase{"the user's", 10e3, 0, design::SeriesId::POT, 1e6, 1e6},
                    SweptCase{"the design's own over the user's", 10e3, 470e3,
                              design::SeriesId::POT, 470e3, 1e6}),
    [](const testing::TestParamInfo<SweptCase>& info) { return TagOf(info.param.tag); });

// --- The designs are the core's for what the inputs say ----------------------

// The request the inputs' texts and items make, each read with the design
// core's own parser, as orvanta-cli reads the same texts; not the window's
// reading. The table is timed at `node`, the nominal bench.
struct CoreRequest {
    design::Circuit circuit = design::Circuit::AstableV1;
    design::Target target;
    design::SolveOptions options;
    design::Tolerances tolerances;
    design::NodeConditions node;
};

double Parsed(const std::string& text, design::Unit unit,
              design::Domain domain = design::Domain::Positive) {
    const design::ParsedValue v = design::ParseValue(text, unit, domain);
    EXPECT_TRUE(v.ok()) << text << ": " << v.error;
    return v.value;
}

void ReadTarget(CoreRequest& r, const Inputs& inputs, std::string_view kind) {
    const bool mono = r.circuit == design::Circuit::Monostable;
    const design::Unit unit = mono ? design::Unit::Second : design::Unit::Hertz;
    const auto& text = inputs.texts;
    if (kind == "Tuning range") {
        const design::ParsedRange range =
            design::ParseRange(text[static_cast<std::size_t>(FieldId::TuningRange)], unit);
        r.target.kind = design::TargetKind::Range;
        r.target.lo = range.lo;
        r.target.hi = range.hi;
        return;
    }
    r.target.kind = mono ? design::TargetKind::Pulse : design::TargetKind::Frequency;
    r.target.value = Parsed(text[static_cast<std::size_t>(FieldId::Target)], unit);
    const std::string& duty = text[static_cast<std::size_t>(FieldId::Duty)];
    if (design::HasR2(r.circuit) && duty.find_first_not_of(' ') != std::string::npos)
        r.target.dutyPercent = Parsed(duty, design::Unit::Percent);
}

void ReadPin(CoreRequest& r, const Inputs& inputs) {
    const auto text = [&inputs](FieldId id) { return inputs.texts[static_cast<std::size_t>(id)]; };
    if (r.circuit == design::Circuit::AstableDiode)
        r.options.diode = *design::ParseDiode(text(FieldId::Diode));
    const std::string control = text(FieldId::Control);
    if (control.empty()) return;
    r.options.control.sourceOhms =
        Parsed(text(FieldId::ControlSource), design::Unit::Ohm, design::Domain::NonNegative);
    if (control.find(':') == std::string::npos) {
        r.options.control.volts = Parsed(control, design::Unit::Volt);
    } else if (r.target.kind == design::TargetKind::Range) {
        const design::ParsedRange volts = design::ParseRange(control, design::Unit::Volt);
        r.options.controlRange = design::ControlSpan{volts.lo, volts.hi};
    }
}

CoreRequest CoreRequestOf(const Inputs& inputs) {
    const auto text = [&inputs](FieldId id) { return inputs.texts[static_cast<std::size_t>(id)]; };
    const auto item = [&inputs](ChoiceId id) {
        return design_window::ChoiceItems(
                   id)[static_cast<std::size_t>(inputs.choices[static_cast<std::size_t>(id)])]
            .text;
    };
    CoreRequest r;
    r.circuit = *design::FindCircuit(item(ChoiceId::Circuit));
    ReadTarget(r, inputs, item(ChoiceId::TargetKind));
    design::SolveOptions& o = r.options;
    o.top = 20;  // the window lists 20
    o.model = *design::FindModel(item(ChoiceId::ChipModel));
    o.supplyVolts = Parsed(text(FieldId::Supply), design::Unit::Volt);
    o.rSeries = *design::FindSeries(item(ChoiceId::RSeries));
    o.cSeries = *design::FindSeries(item(ChoiceId::CSeries));
    o.potSeries = *design::FindSeries(item(ChoiceId::PotSeries));
    o.rMin = Parsed(text(FieldId::RMin), design::Unit::Ohm);
    o.rMax = Parsed(text(FieldId::RMax), design::Unit::Ohm);
    o.cMin = Parsed(text(FieldId::CMin), design::Unit::Farad);
    o.cMax = Parsed(text(FieldId::CMax), design::Unit::Farad);
    o.strayFarads = Parsed(text(FieldId::Stray), design::Unit::Farad, design::Domain::NonNegative);
    o.capKind = design::FindCapKind(item(ChoiceId::CapKind));
    ReadPin(r, inputs);
    r.tolerances.rPercent = Parsed(text(FieldId::RTolerance), design::Unit::Percent);
    r.tolerances.cPercent = Parsed(text(FieldId::CTolerance), design::Unit::Percent);
    r.tolerances.potPercent = Parsed(text(FieldId::PotTolerance), design::Unit::Percent);
    if (!text(FieldId::Temperature).empty()) {
        const design::ParsedRange t = design::ParseRange(
            text(FieldId::Temperature), design::Unit::Celsius, design::Domain::Any);
        r.tolerances.tempLoCelsius = t.lo;
        r.tolerances.tempHiCelsius = t.hi;
    }
    r.node = design::TypicalNode(o.strayFarads, o.capKind);
    r.node.control = o.control;
    if (o.controlRange) r.node.control.volts = o.controlRange->lo;
    r.node.diode = o.diode;
    return r;
}

struct SolveCase {
    const char* tag;
    Settings settings;
};

class Solves : public testing::TestWithParam<SolveCase> {};

// Row for row the core's designs, parts, timing and errors alike.
void ExpectTheCoresDesigns(const design_window::DesignSession& session, const CoreRequest& core) {
    const design::SolveResult expected = design::Solve(core.circuit, core.target, core.options);
    ASSERT_TRUE(expected.ok()) << expected.error;
    ASSERT_TRUE(expected.reachable) << expected.reason;
    ASSERT_EQ(session.Designs().size(), expected.designs.size());
    for (std::size_t i = 0; i < expected.designs.size(); ++i) {
        const design::Design& d = session.Designs()[i];
        const design::Design& e = expected.designs[i];
        EXPECT_EQ(d.parts.r1Ohms, e.parts.r1Ohms) << i;
        EXPECT_EQ(d.parts.r2Ohms, e.parts.r2Ohms) << i;
        EXPECT_EQ(d.parts.potOhms, e.parts.potOhms) << i;
        EXPECT_EQ(d.parts.wiper, e.parts.wiper) << i;
        EXPECT_EQ(d.parts.capFarads, e.parts.capFarads) << i;
        EXPECT_EQ(d.timing.frequencyHz, e.timing.frequencyHz) << i;
        EXPECT_EQ(d.timing.pulseSeconds, e.timing.pulseSeconds) << i;
        EXPECT_EQ(d.benchError, e.benchError) << i;
    }
}

// A fixed target's rows are timed as the core times their parts on the
// bench the inputs name, with the pin and the diode; a driven pin times
// them otherwise than the open pin. A duty asked is met within a point.
void ExpectTimedOnTheBench(const design_window::DesignSession& session, const CoreRequest& core) {
    if (core.target.kind == design::TargetKind::Range) return;
    design::NodeConditions open = core.node;
    open.control = {};
    bool moved = false;
    for (const design::Design& d : session.Designs()) {
        const design::Timing t = design::Predict(core.options.model, core.circuit, d.parts,
                                                 core.options.supplyVolts, {}, core.node);
        EXPECT_DOUBLE_EQ(d.timing.frequencyHz, t.frequencyHz);
        EXPECT_DOUBLE_EQ(d.timing.pulseSeconds, t.pulseSeconds);
        EXPECT_DOUBLE_EQ(d.timing.dutyPercent, t.dutyPercent);
        const design::Timing unpinned = design::Predict(core.options.model, core.circuit, d.parts,
                                                        core.options.supplyVolts, {}, open);
        const double span = t.periodSeconds + t.pulseSeconds;
        moved =
            moved || std::fabs(span - unpinned.periodSeconds - unpinned.pulseSeconds) > 1e-3 * span;
    }
    EXPECT_EQ(moved, core.options.control.Driven());
    if (core.target.dutyPercent) {
        EXPECT_NEAR(session.Designs().front().timing.dutyPercent, *core.target.dutyPercent, 1);
    }
}

// Best first by bench error; the first and the last row each list, with its
// message and figure, every soft rule it breaks and no other.
void ExpectRankedAndNoted(design_window::DesignSession& session) {
    const std::vector<design::Design>& designs = session.Designs();
    for (std::size_t i = 1; i < designs.size(); ++i)
        EXPECT_LE(designs[i - 1].benchError, designs[i].benchError + 1e-9) << i;
    for (const int row : {0, static_cast<int>(designs.size()) - 1}) {
        session.Choose(row);
        std::vector<std::string_view> noted;
        for (const design::Warning& note : session.Notes()) {
            noted.push_back(note.id);
            EXPECT_FALSE(note.message.empty()) << note.id;
        }
        std::vector<std::string_view> rules = session.Chosen()->rules;
        std::sort(noted.begin(), noted.end());
        std::sort(rules.begin(), rules.end());
        EXPECT_EQ(noted, rules) << row;
    }
}

// The tolerance plot brackets the chosen row with the core's worst case for
// the tolerances typed, on the same bench.
void ExpectTheCoresWorstCase(const design_window::DesignSession& session, const CoreRequest& core) {
    const design::Design& chosen = *session.Chosen();
    const design::WorstCase worst =
        design::AnalyzeWorstCase(core.options.model, core.circuit, chosen.parts,
                                 core.options.supplyVolts, core.tolerances, core.node);
    const design::Band band =
        core.circuit == design::Circuit::Monostable ? worst.pulse : worst.frequency;
    const design_window::ToleranceRun run =
        design_window::ToleranceOf(session.Request(), chosen, 200);
    std::vector<double> shown;
    for (const design_window::PlotMarker& marker :
         design_window::TolerancePicture(session.Request(), run, chosen).markers)
        if (marker.label == "worst") shown.push_back(marker.value);
    EXPECT_EQ(shown, (std::vector<double>{band.min, band.max}));
}

// What answers the inputs goes on: the line over the table names the
// circuit, the design exports, and the calculator takes its own circuits.
void ExpectSentOn(const design_window::DesignSession& session, const CoreRequest& core) {
    EXPECT_EQ(session.AnswerText().rfind("Designs for a", 0), 0u) << session.AnswerText();
    EXPECT_NE(session.AnswerText().find(design::CircuitName(core.circuit)), std::string::npos)
        << session.AnswerText();
    EXPECT_TRUE(session.Export(Action::ExportDesign).ok());
    const std::optional<design_window::CalculatorParts> parts = session.ChosenParts();
    ASSERT_EQ(parts.has_value(), core.circuit != design::Circuit::AstableDiode);
    if (!parts) return;
    const design::DesignParts& chosen = session.Chosen()->parts;
    EXPECT_EQ(parts->circuit, design::CalcCircuitOf(core.circuit));
    EXPECT_EQ(parts->r1Ohms, chosen.r1Ohms);
    EXPECT_EQ(parts->r2Ohms, chosen.r2Ohms);
    EXPECT_EQ(parts->potOhms, chosen.potOhms);
    EXPECT_EQ(parts->wiper, chosen.wiper);
    EXPECT_EQ(parts->capFarads, chosen.capFarads);
}

TEST_P(Solves, GiveTheCoresDesignsForWhatTheInputsSay) {
    const Inputs inputs = InputsWith(GetParam().settings);
    const CoreRequest core = CoreRequestOf(inputs);
    design_window::DesignSession session;
    ASSERT_EQ(session.Solve(inputs), Outcome::Solved) << session.Status();
    ASSERT_NO_FATAL_FAILURE(ExpectTheCoresDesigns(session, core));
    ExpectTimedOnTheBench(session, core);
    ExpectRankedAndNoted(session);
    session.Choose(0);
    ExpectTheCoresWorstCase(session, core);
    ExpectSentOn(session, core);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Solves,
    testing::Values(
        // Each circuit, a duty, a tuning range.
        SolveCase{"AstableV1 1.5 kHz at 60 %", {"target=1.5 kHz", "duty=60 %"}},
        SolveCase{"AstableV1 2.2k without a unit", {"target=2.2k"}},
        SolveCase{"Monostable 10 ms", {"circuit=Monostable", "target=10 ms"}},
        SolveCase{"AstableV2 440 Hz", {"circuit=AstableV2", "target=440Hz"}},
        SolveCase{"AstableV1 tuning range", {"targetKind=Tuning range", "tuningRange=200:2k"}},
        // Every other input the core reads.
        SolveCase{"chip model icm7555", {"chipModel=icm7555"}},
        SolveCase{"chip model ne555", {"chipModel=ne555"}},
        SolveCase{"resistor series E96", {"rSeries=E96"}},
        SolveCase{"capacitor series E6", {"cSeries=E6"}},
        SolveCase{"potentiometer series E6", {"potSeries=E6"}},
        SolveCase{"supply 12 V", {"supply=12 V"}}, SolveCase{"resistor minimum 22k", {"rMin=22k"}},
        SolveCase{"resistor maximum 100k", {"rMax=100k"}},
        SolveCase{"capacitor minimum 10n", {"cMin=10n"}},
        SolveCase{"capacitor maximum 47n", {"cMax=47n"}},
        SolveCase{"resistor tolerance 5 %", {"rTolerance=5 %"}},
        SolveCase{"capacitor tolerance 1 %", {"cTolerance=1%"}},
        SolveCase{"potentiometer tolerance 10 %, range",
                  {"targetKind=Tuning range", "tuningRange=200:2k", "potTolerance=10 %"}},
        SolveCase{"temperature -40 to 85", {"temperature=-40:85"}},
        // The bench: the capacitor's kind and the stray capacitance.
        SolveCase{
            "NE555 1 s pulse, electrolytic",
            {"circuit=Monostable", "chipModel=ne555", "target=1 s", "capKind=alu", "stray=10p"}},
        SolveCase{
            "TLC555 10 s pulse, X7R",
            {"circuit=Monostable", "chipModel=tlc555", "target=10 s", "capKind=x7r", "stray=22p"}},
        SolveCase{"NE555 1 kHz, no stray", {"chipModel=ne555", "capKind=by value", "stray=0"}},
        SolveCase{"ideal 1 Hz, film, 47 pF",
                  {"chipModel=ideal", "target=1 Hz", "capKind=film", "stray=47p"}},
        // The diode and the control pin.
        SolveCase{
            "AstableDiode 1 kHz at 30 %",
            {"circuit=AstableDiode", "chipModel=ne555", "target=1k", "duty=30", "diode=1n4148"}},
        SolveCase{
            "AstableDiode 5 kHz at 10 %, 1N914",
            {"circuit=AstableDiode", "chipModel=tlc555", "target=5k", "duty=10 %", "diode=1n914"}},
        SolveCase{"AstableDiode at 40 %, a fixed drop",
                  {"circuit=AstableDiode", "chipModel=ideal", "target=500", "duty=40",
                   "diode=ideal:0.7"}},
        SolveCase{"AstableDiode, a fixed drop, the pin at 3 V",
                  {"circuit=AstableDiode", "chipModel=ideal", "target=2k", "duty=25",
                   "diode=ideal:0.7", "control=3 V"}},
        SolveCase{"AstableDiode with the pin at 4 V",
                  {"circuit=AstableDiode", "chipModel=ideal", "target=1k", "duty=40", "control=4"}},
        SolveCase{"AstableV1 with the pin at 2 V", {"chipModel=ne555", "target=1k", "control=2"}},
        SolveCase{"AstableV1 with the pin at 4 V", {"chipModel=ne555", "target=1k", "control=4"}},
        SolveCase{"Monostable with the pin at 4 V",
                  {"circuit=Monostable", "chipModel=icm7555", "target=10m", "control=4"}},
        SolveCase{"Monostable with the pin at 2 V through 1 kOhm",
                  {"circuit=Monostable", "chipModel=icm7555", "target=10 ms", "control=2",
                   "controlSource=1k"}}),
    [](const testing::TestParamInfo<SolveCase>& info) { return TagOf(info.param.tag); });

// A design that breaks a soft rule lists it, with the core's message and
// figure, whether it is the first of the table or the closest of a target
// out of reach: a TLC555 takes at most 15 V; an NE555 pulse with R1 above the
// largest its threshold current allows; 82 pF is below the stray capacitance
// of a board.
struct RuleCase {
    const char* tag;
    Settings settings;
    std::string_view rule;  // empty: a design that breaks none
};

class Notes : public testing::TestWithParam<RuleCase> {};

TEST_P(Notes, AreTheRulesTheChosenDesignBreaks) {
    design_window::DesignSession session;
    const Outcome outcome = session.Solve(InputsWith(GetParam().settings));
    ASSERT_TRUE(outcome == Outcome::Solved || outcome == Outcome::OutOfReach) << session.Status();
    session.Choose(0);
    ASSERT_TRUE(session.Chosen());
    const design_window::DesignRequest& request = session.Request();
    const std::vector<design::Warning> expected =
        design::CheckRules(request.options.model, request.circuit, session.Chosen()->parts,
                           request.options.supplyVolts);
    const std::vector<design::Warning> notes = session.Notes();
    ASSERT_EQ(notes.size(), expected.size());
    bool named = false;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].id, expected[i].id);
        EXPECT_EQ(notes[i].message, expected[i].message);
        EXPECT_EQ(notes[i].figure, expected[i].figure);
        named = named || notes[i].id == GetParam().rule;
    }
    EXPECT_EQ(named, !GetParam().rule.empty()) << GetParam().rule;
    if (GetParam().rule.empty()) {
        EXPECT_TRUE(notes.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Notes,
    testing::Values(RuleCase{"the first design", {}, {}},
                    RuleCase{"TLC555 at 16 V",
                             {"chipModel=tlc555", "supply=16 V"},
                             design::rule::kSupplyOutOfRange},
                    RuleCase{"NE555 1 s pulse from 3.6 MOhm",
                             {"circuit=Monostable", "chipModel=ne555", "rMin=3.6M", "target=1 s"},
                             design::rule::kRAboveMaximum},
                    RuleCase{"82 pF at 100 kHz, no stray",
                             {"cMax=82p", "cMin=10p", "stray=0", "target=100k"},
                             design::rule::kCBelowStray}),
    [](const testing::TestParamInfo<RuleCase>& info) { return TagOf(info.param.tag); });

// --- Inputs that do not answer ------------------------------------------------

TEST(Session, AStaleMonteCarloRunIsNotTaken) {
    design_window::DesignSession session;
    ASSERT_EQ(session.Solve(design_window::InitialInputs()), Outcome::Solved);
    session.Choose(0);
    const design_window::ToleranceJob first = session.StartTolerance(100);
    const design_window::ToleranceJob second = session.StartTolerance(100);
    EXPECT_FALSE(session.FinishTolerance(
        first.generation, std::make_shared<design_window::ToleranceRun>(design_window::ToleranceOf(
                              first.request, first.design, first.samples))));
    EXPECT_TRUE(session.TolerancePending());
    EXPECT_TRUE(session.FinishTolerance(
        second.generation, std::make_shared<design_window::ToleranceRun>(design_window::ToleranceOf(
                               second.request, second.design, second.samples))));
    EXPECT_FALSE(session.TolerancePending());
    EXPECT_EQ(session.Tolerance()->samples.size(), 100u);
}

// One bad value: its field says why (a pair that cannot hold together
// marks both), the designs, the chosen row and its sweep stay as they were
// but no longer answer, and nothing is exported; the good value again
// brings the answer back.
struct BadCase {
    const char* tag;
    const char* setting;  // "name=value"
    std::vector<FieldId> marked;
};

class BadInputs : public testing::TestWithParam<BadCase> {};

TEST_P(BadInputs, KeepTheLastDesignsWithoutAnsweringThem) {
    const BadCase& c = GetParam();
    const Inputs good = InputsWith({"target=3.3k"});
    design_window::DesignSession session;
    ASSERT_EQ(session.Solve(good), Outcome::Solved);
    session.Choose(1);
    const std::vector<design::Design> designs = session.Designs();
    const std::vector<design::SweepPoint> sweep = session.Sweeps().linear;

    EXPECT_EQ(session.Solve(InputsWith({"target=3.3k", c.setting})), Outcome::BadInputs);
    for (const design_window::FieldSpec& spec : design_window::kFields) {
        const bool marked = std::find(c.marked.begin(), c.marked.end(), spec.id) != c.marked.end();
        EXPECT_EQ(session.FieldErrors()[static_cast<std::size_t>(spec.id)].empty(), !marked)
            << spec.objectName << ": " << session.FieldErrors()[static_cast<std::size_t>(spec.id)];
    }
    ASSERT_EQ(session.Designs().size(), designs.size());
    for (std::size_t i = 0; i < designs.size(); ++i) {
        EXPECT_EQ(session.Designs()[i].parts.r1Ohms, designs[i].parts.r1Ohms) << i;
        EXPECT_EQ(session.Designs()[i].parts.capFarads, designs[i].parts.capFarads) << i;
    }
    ASSERT_EQ(session.Chosen(), &session.Designs()[1]);
    ASSERT_EQ(session.Sweeps().linear.size(), sweep.size());
    EXPECT_EQ(session.Sweeps().linear.back().timing.frequencyHz, sweep.back().timing.frequencyHz);
    EXPECT_FALSE(session.Answers());
    EXPECT_EQ(session.AnswerText().rfind("Stale: ", 0), 0u) << session.AnswerText();
    for (const Action action : kFileExports) EXPECT_FALSE(session.Export(action).ok());

    EXPECT_EQ(session.Solve(good), Outcome::Solved);
    EXPECT_TRUE(session.Answers());
    for (const std::string& error : session.FieldErrors()) EXPECT_EQ(error, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadInputs,
    testing::Values(
        BadCase{"two prefixes", "target=4k7k", {FieldId::Target}},
        BadCase{"letters", "target=fast", {FieldId::Target}},
        BadCase{"negative supply", "supply=-5 V", {FieldId::Supply}},
        BadCase{"empty resistor limit", "rMax=", {FieldId::RMax}},
        BadCase{"negative tolerance", "rTolerance=-1 %", {FieldId::RTolerance}},
        BadCase{"low above high", "temperature=70:0", {FieldId::Temperature}},
        BadCase{"tolerance of 150 %", "rTolerance=150", {FieldId::RTolerance}},
        BadCase{"duty of 100 %", "duty=100", {FieldId::Duty}},
        BadCase{"faster than any timer", "target=3.1M", {FieldId::Target}},
        BadCase{"a sweep potentiometer of none", "sweepPot=-1", {FieldId::SweepPot}},
        BadCase{"a negative stray capacitance", "stray=-10p", {FieldId::Stray}},
        // The window model has no control pin.
        BadCase{"a control voltage in the window model", "control=3", {FieldId::Control}},
        BadCase{"a control range upside down", "control=4:1", {FieldId::Control}},
        BadCase{"a negative control source", "controlSource=-1", {FieldId::ControlSource}},
        BadCase{"R min above R max", "rMin=20M", {FieldId::RMin, FieldId::RMax}}),
    [](const testing::TestParamInfo<BadCase>& info) { return TagOf(info.param.tag); });

// Typed one key at a time, every text the table shows designs for is the
// one in the field, and the line over the table says so; a text that does
// not read leaves the table stale, saying what it answers, and nothing is
// exported from it.
struct TypingCase {
    const char* tag;
    const char* typed;
};

class LiveTyping : public testing::TestWithParam<TypingCase> {};

TEST_P(LiveTyping, TheTableAnswersTheFieldOrSaysItIsStale) {
    design_window::DesignSession session;
    const std::string typed = GetParam().typed;
    for (std::size_t n = 1; n <= typed.size(); ++n) {
        Inputs inputs = design_window::InitialInputs();
        const std::string text = typed.substr(0, n);
        TextOf(inputs, FieldId::Target) = text;
        session.Solve(inputs);
        if (!session.Chosen() && !session.Designs().empty()) session.Choose(0);
        const design::ParsedValue asked = design::ParseValue(text, design::Unit::Hertz);
        if (session.Answers()) {
            ASSERT_TRUE(asked.ok()) << text;
            EXPECT_EQ(session.Request().target.value, asked.value) << text;
            EXPECT_EQ(session.AnswerText().rfind(
                          "Designs for a " +
                              design::FormatResult(asked.value, design::Unit::Hertz) + " frequency",
                          0),
                      0u)
                << session.AnswerText();
            EXPECT_TRUE(session.Export(Action::ExportDesign).ok()) << text;
        } else if (!session.Designs().empty()) {
            EXPECT_EQ(session.AnswerText().rfind("Stale: ", 0), 0u) << session.AnswerText();
            EXPECT_FALSE(session.Export(Action::ExportDesign).ok()) << text;
        }
    }
    EXPECT_FALSE(session.Answers()) << typed;
    // Designs, or the line that the last text that read is out of reach.
    ASSERT_FALSE(session.Designs().empty() && session.OutOfReachText().empty());
    // Still saying what the designs were for: the last text that read.
    const std::string answered =
        design::FormatResult(session.Request().target.value, design::Unit::Hertz);
    EXPECT_NE(session.AnswerText().find(answered), std::string::npos) << session.AnswerText();
}

INSTANTIATE_TEST_SUITE_P(Table, LiveTyping,
                         testing::Values(TypingCase{"a comma for a point", "1,5k"},
                                         TypingCase{"an exponent past the doubles", "1e999"},
                                         TypingCase{"a unit of another kind", "10ms"}),
                         [](const testing::TestParamInfo<TypingCase>& info) {
                             return TagOf(info.param.tag);
                         });

// The line over the table says what the designs answer; once they no
// longer answer, that they are stale and why: the first marked field's
// message, named by its caption as under the form, or the core's reason.
struct StaleCase {
    const char* tag;
    Settings settings;
    Outcome outcome;
    const char* why;
};

class AnswerText : public testing::TestWithParam<StaleCase> {};

TEST_P(AnswerText, SaysTheRequestAndWhyItIsStale) {
    design_window::DesignSession session;
    const Settings pulse{"circuit=Monostable", "target=10ms"};
    ASSERT_EQ(session.Solve(InputsWith(pulse)), Outcome::Solved);
    const std::string asked =
        "Designs for a 10.00 ms pulse (Monostable, model window, 5 V, R E24, C E12)";
    EXPECT_EQ(session.AnswerText(), asked);
    Settings stale = pulse;
    stale.insert(stale.end(), GetParam().settings.begin(), GetParam().settings.end());
    EXPECT_EQ(session.Solve(InputsWith(stale)), GetParam().outcome);
    EXPECT_FALSE(session.Answers());
    EXPECT_EQ(session.AnswerText(), "Stale: " + std::string(GetParam().why) + " " + asked + ".");
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnswerText,
    testing::Values(StaleCase{"a bad target",
                              {"target=fast"},
                              Outcome::BadInputs,
                              "Target pulse width: \"fast\": not a number."},
                    StaleCase{"a resistor tolerance of 150 %",
                              {"rTolerance=150"},
                              Outcome::BadInputs,
                              "Resistor tolerance: a tolerance must be below 100 %."},
                    StaleCase{"a capacitor tolerance of 150 %",
                              {"cTolerance=150"},
                              Outcome::BadInputs,
                              "Capacitor tolerance: a tolerance must be below 100 %."},
                    // No E24 resistor lies between 1.05k and 1.08k.
                    StaleCase{"no part in the limits",
                              {"rMin=1.05k", "rMax=1.08k"},
                              Outcome::Failed,
                              "No E24 resistor between 1.05 k\u03a9 and 1.08 k\u03a9."}),
    [](const testing::TestParamInfo<StaleCase>& info) { return TagOf(info.param.tag); });

// A pulse of 1000 s or more reads in seconds, never "ks", over the table and
// in the out-of-reach line alike.
TEST(Session, ALongPulseReadsInSeconds) {
    design_window::DesignSession session;
    session.Solve(InputsWith({"circuit=Monostable", "target=2000 s"}));
    EXPECT_TRUE(session.Current()) << session.Status();
    EXPECT_EQ(session.AnswerText().rfind("Designs for a 2000 s pulse", 0), 0u)
        << session.AnswerText();
    EXPECT_EQ(session.OutOfReachText().find("ks"), std::string::npos) << session.OutOfReachText();
}

// The window model times the calculator's three circuits only: AstableDiode
// with it marks the model's box with the core's reason, and the designs
// shown stay but go stale with it; another model solves it, and a diode
// design, which the calculator cannot take, gives no calculator parts.
TEST(Session, TheWindowModelRefusesAstableDiode) {
    design_window::DesignSession session;
    ASSERT_EQ(session.Solve(InputsWith({"circuit=AstableV2"})), Outcome::Solved);
    session.Choose(0);
    ASSERT_TRUE(session.ChosenParts());
    EXPECT_EQ(session.ChosenParts()->circuit, calc::Circuit::AstableV2);
    const std::vector<design::Design> designs = session.Designs();

    EXPECT_EQ(session.Solve(InputsWith({"circuit=AstableDiode", "duty=25"})), Outcome::BadInputs);
    const std::string& why = session.ChoiceErrors()[static_cast<std::size_t>(ChoiceId::ChipModel)];
    const std::string reason =
        design::ModelCircuitReason(design::Model::Window, design::Circuit::AstableDiode);
    EXPECT_EQ(why, reason + ": choose ideal or a chip");
    EXPECT_NE(why.find("three circuits"), std::string::npos);
    EXPECT_EQ(session.AnswerText().rfind("Stale: Chip model: " + reason, 0), 0u)
        << session.AnswerText();
    EXPECT_FALSE(session.Answers());
    for (const std::string& error : session.FieldErrors()) EXPECT_EQ(error, "");
    ASSERT_EQ(session.Designs().size(), designs.size());
    EXPECT_EQ(session.Designs().front().parts.r1Ohms, designs.front().parts.r1Ohms);
    for (const Action action : kFileExports) EXPECT_FALSE(session.Export(action).ok());

    ASSERT_EQ(session.Solve(InputsWith({"circuit=AstableDiode", "chipModel=ideal", "duty=25"})),
              Outcome::Solved)
        << session.Status();
    for (const std::string& error : session.ChoiceErrors()) EXPECT_EQ(error, "");
    session.Choose(0);
    ASSERT_NE(session.Chosen(), nullptr);
    EXPECT_FALSE(session.ChosenParts());
    EXPECT_TRUE(session.Export(Action::ExportNetlist).ok());
}

// --- A target out of reach ------------------------------------------------------

// A target no design reaches within the largest bench error: the line in
// place of the table names the limit that binds, as orvanta-cli says it
// (exiting 1), and the closest design, which the plots and notes show but
// nothing exports.
struct ReachCase {
    const char* tag;
    Settings settings;
    const char* binds;             // a part of the solver's reason
    std::vector<std::string> cli;  // orvanta-cli solve's arguments for the same
};

class OutOfReach : public testing::TestWithParam<ReachCase> {};

TEST_P(OutOfReach, TheLineSaysWhatBindsAndGivesTheClosestDesign) {
    const ReachCase& c = GetParam();
    const Inputs inputs = InputsWith(c.settings);
    const std::optional<design_window::DesignRequest> request =
        design_window::ReadRequest(inputs).request;
    ASSERT_TRUE(request);
    const design::SolveResult solved =
        design::Solve(request->circuit, request->target, request->options);
    ASSERT_FALSE(solved.reachable);
    ASSERT_EQ(solved.designs.size(), 1u);
    EXPECT_NE(solved.reason.find(c.binds), std::string::npos) << solved.reason;
    std::vector<std::string> arguments{"solve"};
    arguments.insert(arguments.end(), c.cli.begin(), c.cli.end());
    arguments.push_back("--json");
    const cli::process::ProcessResult cli = cli::process::RunCliProcess(arguments);
    EXPECT_EQ(cli.status, 1) << cli.err;
    const nlohmann::json answer = nlohmann::json::parse(cli.out);
    EXPECT_EQ(answer["reachable"], false);

    design_window::DesignSession session;
    ASSERT_EQ(session.Solve(design_window::InitialInputs()), Outcome::Solved);
    EXPECT_EQ(session.OutOfReachText(), "");
    ASSERT_EQ(session.Solve(inputs), Outcome::OutOfReach);
    EXPECT_TRUE(session.Designs().empty());
    EXPECT_FALSE(session.Answers());
    EXPECT_TRUE(session.Current());
    const std::string& line = session.OutOfReachText();
    EXPECT_EQ(line.rfind("No design keeps within 5", 0), 0u) << line;
    EXPECT_NE(line.find(solved.reason), std::string::npos) << line;
    EXPECT_NE(line.find(answer["reason"].get<std::string>()), std::string::npos) << line;
    const design::DesignParts& closest = solved.designs.front().parts;
    EXPECT_EQ(answer["designs"][0]["r1"].get<double>(), closest.r1Ohms);
    EXPECT_NE(line.find("R1 " + design::FormatPart(closest.r1Ohms, design::Unit::Ohm)),
              std::string::npos)
        << line;
    EXPECT_NE(line.find("C " + design::FormatPart(closest.capFarads, design::Unit::Farad)),
              std::string::npos)
        << line;
    // What was asked stays over it, not stale.
    EXPECT_EQ(session.AnswerText(), design_window::RequestText(*request));
    session.Choose(0);
    ASSERT_TRUE(session.Chosen());
    EXPECT_EQ(session.Chosen()->parts.r1Ohms, closest.r1Ohms);
    EXPECT_EQ(session.Chosen()->parts.capFarads, closest.capFarads);
    for (const Action action : kFileExports) EXPECT_FALSE(session.Export(action).ok());
    // A target within reach brings the table back.
    ASSERT_EQ(session.Solve(design_window::InitialInputs()), Outcome::Solved);
    EXPECT_EQ(session.OutOfReachText(), "");
    EXPECT_TRUE(session.Answers());
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutOfReach,
    testing::Values(ReachCase{"faster than the TLC555",
                              {"chipModel=tlc555", "target=2.5M", "cMax=1000u"},
                              "maximum frequency",
                              {"AstableV1", "--freq", "2.5M", "--model", "tlc555", "--c-max",
                               "1000u"}},
                    ReachCase{"a pulse C and R cannot make",
                              {"circuit=Monostable", "target=100 s", "cMax=1u"},
                              "R above",
                              {"Monostable", "--pulse", "100", "--c-max", "1u"}}),
    [](const testing::TestParamInfo<ReachCase>& info) { return TagOf(info.param.tag); });

// --- The control pin's sweep ---------------------------------------------------------

// With a control range the sweep runs the pin across it: on the ideal model
// without stray capacitance each point is the closed form
// f = 1 / (C [(R1 + R2) ln((V - Vc/2)/(V - Vc)) + R2 ln 2]).
TEST(ControlSweep, RunsThePinAcrossTheRangeAsTheClosedFormSays) {
    design_window::DesignSession session;
    ASSERT_EQ(session.Solve(InputsWith({"chipModel=ideal", "stray=0", "control=1:4"})),
              Outcome::Solved)
        << session.Status();
    session.Choose(0);
    const design::DesignParts& p = session.Chosen()->parts;
    EXPECT_EQ(session.AddedPotOhms(), 0);
    const std::vector<design::ControlPoint>& points = session.Sweeps().control;
    ASSERT_GT(points.size(), 100u);
    EXPECT_TRUE(session.Sweeps().linear.empty());
    EXPECT_EQ(points.front().controlVolts, 1);
    EXPECT_DOUBLE_EQ(points.back().controlVolts, 4);
    const double v = 5;
    for (const design::ControlPoint& point : points) {
        const double vc = point.controlVolts;
        const double f =
            1 / (p.capFarads * ((p.r1Ohms + p.r2Ohms) * std::log((v - vc / 2) / (v - vc)) +
                                p.r2Ohms * std::log(2.0)));
        EXPECT_NEAR(point.timing.frequencyHz / f, 1, 1e-9) << vc;
    }
    const design_window::PlotPicture picture =
        design_window::SweepPicture(session.Request(), session.Sweeps(), session.AddedPotOhms());
    EXPECT_EQ(picture.x.title, "Control voltage");
    EXPECT_EQ(picture.x.unit, design::Unit::Volt);
    EXPECT_EQ(design_window::DataRange(picture, Axis::X).low, 1);
    EXPECT_EQ(design_window::DataRange(picture, Axis::X).high, 4);
    ASSERT_EQ(picture.curves.size(), 2u);
    EXPECT_EQ(picture.curves[0].points.size(), points.size());
    EXPECT_EQ(picture.curves[1].name, "Duty");
    EXPECT_TRUE(picture.curves[1].rightAxis);
    // The title states the linearity as orvanta-cli's sweep --control does.
    std::vector<double> volts;
    for (const design::ControlPoint& point : points) volts.push_back(point.controlVolts);
    const double linearity =
        design::Linearity(volts, design::SweptValues(design::Circuit::AstableV1, points));
    EXPECT_EQ(picture.title, "Control-voltage sweep: linearity " +
                                 design::FormatResult(linearity * 100, design::Unit::Percent));
    // The pointer reads volts.
    const design_window::Readout readout = design_window::ReadoutAt(picture, 2.5);
    ASSERT_FALSE(readout.empty());
    EXPECT_EQ(readout.lines[0].rfind("Control voltage: 2.5", 0), 0u) << readout.lines[0];

    // The sweep's export is orvanta-cli's control sweep.
    const design_window::ExportText csv = session.Export(Action::ExportSweep);
    ASSERT_TRUE(csv.ok()) << csv.error;
    EXPECT_NE(csv.text.find("\ncontrol,frequency,period,pulse,duty\n"), std::string::npos)
        << csv.text.substr(0, 400);
}

// A tuning range over a control range is a VCO: the designs are the core's
// for --range with --control-range, without a potentiometer, and the sweep's
// ends are the ends the table gives.
TEST(ControlSweep, ATuningRangeOverAControlRangeIsTheCoresVco) {
    design_window::DesignSession session;
    ASSERT_EQ(session.Solve(InputsWith({"chipModel=ne555", "targetKind=Tuning range",
                                        "tuningRange=1k:2k", "control=1.5:4"})),
              Outcome::Solved)
        << session.Status();
    design::Target target;
    target.kind = design::TargetKind::Range;
    target.lo = 1000;
    target.hi = 2000;
    design::SolveOptions options;
    options.model = design::Model::NE555;
    options.top = 20;
    options.controlRange = design::ControlSpan{1.5, 4};
    const design::SolveResult expected = design::Solve(design::Circuit::AstableV1, target, options);
    ASSERT_TRUE(expected.ok()) << expected.error;
    ASSERT_EQ(session.Designs().size(), expected.designs.size());
    for (std::size_t i = 0; i < expected.designs.size(); ++i) {
        EXPECT_EQ(session.Designs()[i].parts.r1Ohms, expected.designs[i].parts.r1Ohms);
        EXPECT_EQ(session.Designs()[i].parts.potOhms, 0);
        EXPECT_EQ(session.Designs()[i].sweptMax, expected.designs[i].sweptMax);
    }
    session.Choose(0);
    const std::vector<design::ControlPoint>& points = session.Sweeps().control;
    ASSERT_FALSE(points.empty());
    EXPECT_NEAR(points.front().timing.frequencyHz / session.Chosen()->sweptMax, 1, 1e-12);
    EXPECT_NEAR(points.back().timing.frequencyHz / session.Chosen()->sweptMin, 1, 1e-12);
    // Its tolerance is at the fast end, where its row is timed.
    const design_window::ToleranceRun run =
        design_window::ToleranceOf(session.Request(), *session.Chosen(), 500);
    const std::string title =
        design_window::TolerancePicture(session.Request(), run, *session.Chosen()).title;
    EXPECT_NE(title.find("at a control voltage of " + design::FormatPart(1.5, design::Unit::Volt)),
              std::string::npos)
        << title;
}

// The sweep plot's curve is the core's ControlSweep of the chosen design on
// the bench the inputs name, point for point.
class ControlSweepCurve : public testing::TestWithParam<SolveCase> {};

TEST_P(ControlSweepCurve, IsTheCoresSweepOfThePin) {
    const Inputs inputs = InputsWith(GetParam().settings);
    const CoreRequest core = CoreRequestOf(inputs);
    design_window::DesignSession session;
    ASSERT_EQ(session.Solve(inputs), Outcome::Solved) << session.Status();
    session.Choose(0);
    const design::ParsedRange volts = design::ParseRange(
        inputs.texts[static_cast<std::size_t>(FieldId::Control)], design::Unit::Volt);
    const std::vector<design::ControlPoint> expected =
        design::ControlSweep(core.options.model, core.circuit, session.Chosen()->parts,
                             core.options.supplyVolts, volts.lo, volts.hi, 200,
                             design::TypicalNode(core.options.strayFarads, core.options.capKind));
    const design_window::PlotPicture picture =
        design_window::SweepPicture(session.Request(), session.Sweeps(), session.AddedPotOhms());
    ASSERT_EQ(picture.curves.front().points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(picture.curves.front().points[i].x, expected[i].controlVolts) << i;
        EXPECT_EQ(picture.curves.front().points[i].y, expected[i].timing.frequencyHz) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControlSweepCurve,
    testing::Values(SolveCase{"fixed target, 1 V to 4 V", {"chipModel=ideal", "control=1:4"}},
                    SolveCase{"a VCO for 1 kHz to 2 kHz over 1.5 V to 4 V",
                              {"chipModel=ne555", "control=1.5:4", "targetKind=Tuning range",
                               "tuningRange=1k:2k"}}),
    [](const testing::TestParamInfo<SolveCase>& info) { return TagOf(info.param.tag); });

}  // namespace
