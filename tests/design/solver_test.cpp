// The solver against exhaustive search over the same series and limits: the
// best design must be the same parts with the same error, for every circuit,
// target kind and model. Then the targets it refuses, with their reasons.
#include "design/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "design/node_conditions.h"
#include "design/text.h"
#include "design/tolerance.h"
#include "exhaustive_search.h"

namespace {

using design::Circuit;
using design::Model;
using design::SeriesId;
using design::SolveOptions;
using design::Target;
using design::TargetKind;

struct SolveCase {
    const char* tag;
    Circuit circuit;
    Target target;
    Model model;
    SeriesId rSeries;
    SeriesId cSeries;
    std::optional<double> pot;
    int wiper;
};

Target Frequency(double hz, std::optional<double> duty = std::nullopt) {
    return {TargetKind::Frequency, hz, duty, 0, 0};
}
Target Pulse(double s) {
    return {TargetKind::Pulse, s, std::nullopt, 0, 0};
}
Target Range(double lo, double hi) {
    return {TargetKind::Range, 0, std::nullopt, lo, hi};
}

class SolverMatchesExhaustive : public testing::TestWithParam<SolveCase> {};

TEST_P(SolverMatchesExhaustive, SameBestDesign) {
    const SolveCase& c = GetParam();
    SolveOptions o;
    o.model = c.model;
    o.rSeries = c.rSeries;
    o.cSeries = c.cSeries;
    o.rMax = 1e6;
    o.cMax = 100e-6;
    o.potOhms = c.pot;
    o.wiper = c.wiper;
    const auto fast = design::Solve(c.circuit, c.target, o);
    const auto slow = exhaustive::Solve(c.circuit, c.target, o);
    ASSERT_TRUE(fast.ok()) << fast.error;
    ASSERT_TRUE(slow.ok()) << slow.error;
    const auto& a = fast.designs.front();
    const auto& b = slow.designs.front();
    EXPECT_EQ(a.parts.r1Ohms, b.parts.r1Ohms);
    EXPECT_EQ(a.parts.r2Ohms, b.parts.r2Ohms);
    EXPECT_EQ(a.parts.potOhms, b.parts.potOhms);
    EXPECT_EQ(a.parts.wiper, b.parts.wiper);
    EXPECT_EQ(a.parts.capFarads, b.parts.capFarads);
    EXPECT_EQ(a.error, b.error);
    // Best first, never more than asked for.
    EXPECT_LE(fast.designs.size(), static_cast<std::size_t>(o.top));
    for (std::size_t i = 1; i < fast.designs.size(); ++i)
        EXPECT_FALSE(design::BetterDesign(fast.designs[i], fast.designs[i - 1]));
}

constexpr auto E6 = SeriesId::E6;
constexpr auto E3 = SeriesId::E3;
constexpr auto E12 = SeriesId::E12;

INSTANTIATE_TEST_SUITE_P(
    Targets, SolverMatchesExhaustive,
    testing::Values(
        SolveCase{"v1Frequency", Circuit::AstableV1, Frequency(1000), Model::Window, E6, E3, {}, 0},
        SolveCase{"v1FrequencyDuty",
                  Circuit::AstableV1,
                  Frequency(1000, 60),
                  Model::Window,
                  E6,
                  E3,
                  {},
                  0},
        SolveCase{
            "v1HighDuty", Circuit::AstableV1, Frequency(38000, 90), Model::Window, E6, E3, {}, 0},
        SolveCase{
            "v1DutyIdeal", Circuit::AstableV1, Frequency(440, 75), Model::Ideal, E6, E3, {}, 0},
        SolveCase{
            "v1DutyTlc", Circuit::AstableV1, Frequency(50000, 55), Model::TLC555, E6, E3, {}, 0},
        SolveCase{"v1DutyNe", Circuit::AstableV1, Frequency(2, 70), Model::NE555, E6, E3, {}, 0},
        SolveCase{
            "v1FastLmc", Circuit::AstableV1, Frequency(400000, 60), Model::LMC555, E6, E3, {}, 0},
        SolveCase{"v1FixedPot", Circuit::AstableV1, Frequency(1000, 65), Model::Window, E6, E3,
                  10000, 300},
        SolveCase{"v1LargerSeries",
                  Circuit::AstableV1,
                  Frequency(1234, 62),
                  Model::Window,
                  E12,
                  E6,
                  {},
                  0},
        SolveCase{"monoPulse", Circuit::Monostable, Pulse(0.01), Model::Window, E6, E3, {}, 0},
        SolveCase{"monoPulseIcm", Circuit::Monostable, Pulse(3e-6), Model::ICM7555, E6, E3, {}, 0},
        SolveCase{"monoFixedPot", Circuit::Monostable, Pulse(1), Model::Ideal, E6, E3, 100000,
                  1000},
        SolveCase{"v2Frequency", Circuit::AstableV2, Frequency(1000), Model::Window, E6, E3, {}, 0},
        SolveCase{"v2HalfDutyTlc",
                  Circuit::AstableV2,
                  Frequency(20000, 50),
                  Model::TLC555,
                  E6,
                  E3,
                  {},
                  0},
        SolveCase{"v1Range", Circuit::AstableV1, Range(200, 2000), Model::Window, E6, E3, {}, 0},
        SolveCase{
            "v1RangeTlc", Circuit::AstableV1, Range(5000, 20000), Model::TLC555, E6, E3, {}, 0},
        SolveCase{"v1RangeFixedPot", Circuit::AstableV1, Range(100, 150), Model::Ideal, E6, E3,
                  50000, 0},
        SolveCase{
            "monoRange", Circuit::Monostable, Range(0.001, 0.05), Model::Window, E6, E3, {}, 0},
        SolveCase{"v2Range", Circuit::AstableV2, Range(50, 60), Model::Ideal, E6, E3, {}, 0},
        SolveCase{
            "v2RangeLmc", Circuit::AstableV2, Range(1000, 10000), Model::LMC555, E6, E3, {}, 0},
        SolveCase{"diodeDuty5Ideal",
                  Circuit::AstableDiode,
                  Frequency(1000, 5),
                  Model::Ideal,
                  E6,
                  E3,
                  {},
                  0},
        SolveCase{"diodeDuty30Ideal",
                  Circuit::AstableDiode,
                  Frequency(1000, 30),
                  Model::Ideal,
                  E6,
                  E3,
                  {},
                  0},
        SolveCase{"diodeDuty50Tlc",
                  Circuit::AstableDiode,
                  Frequency(20000, 50),
                  Model::TLC555,
                  E6,
                  E3,
                  {},
                  0},
        SolveCase{
            "diodeDuty80Ne", Circuit::AstableDiode, Frequency(5, 80), Model::NE555, E6, E3, {}, 0},
        SolveCase{"diodeDuty1Icm",
                  Circuit::AstableDiode,
                  Frequency(300, 1),
                  Model::ICM7555,
                  E6,
                  E3,
                  {},
                  0},
        SolveCase{"diodeFrequencyOnly",
                  Circuit::AstableDiode,
                  Frequency(2000),
                  Model::Ideal,
                  E6,
                  E3,
                  {},
                  0},
        SolveCase{"diodeFixedPot", Circuit::AstableDiode, Frequency(1000, 20), Model::Ideal, E6, E3,
                  10000, 300},
        // The potentiometer in series with R1 tunes the diode astable's high
        // time: a range design, its potentiometer from the series or given.
        SolveCase{
            "diodeRange", Circuit::AstableDiode, Range(200, 2000), Model::Ideal, E6, E3, {}, 0},
        SolveCase{
            "diodeRangeNe", Circuit::AstableDiode, Range(500, 1500), Model::NE555, E6, E3, {}, 0},
        SolveCase{"diodeRangeTlc",
                  Circuit::AstableDiode,
                  Range(5000, 20000),
                  Model::TLC555,
                  E6,
                  E3,
                  {},
                  0},
        SolveCase{"diodeRangeFixedPot", Circuit::AstableDiode, Range(100, 150), Model::Ideal, E6,
                  E3, 50000, 0}),
    [](const auto& info) { return std::string(info.param.tag); });

// The exhaustive search of these tests against design::ExhaustiveSolve,
// which scores every combination with nothing passed over: the same list,
// the same reason, for a table's first target and for a later one that
// takes the timings the first worked out.
struct PlainCase {
    const char* tag;
    Circuit circuit;
    Target first, later;
    Model model;
    std::optional<double> pot;
    std::optional<design::ControlSpan> controlRange;
    std::optional<double> controlVolts = std::nullopt;
};

// The same designs, as far as `mine` goes.
void SameDesigns(const std::vector<design::Design>& mine,
                 const std::vector<design::Design>& plain) {
    for (std::size_t i = 0; i < mine.size(); ++i) {
        const auto& a = mine[i];
        const auto& b = plain[i];
        EXPECT_EQ(a.parts.r1Ohms, b.parts.r1Ohms) << i;
        EXPECT_EQ(a.parts.r2Ohms, b.parts.r2Ohms) << i;
        EXPECT_EQ(a.parts.potOhms, b.parts.potOhms) << i;
        EXPECT_EQ(a.parts.capFarads, b.parts.capFarads) << i;
        EXPECT_EQ(a.error, b.error) << i;
        EXPECT_EQ(a.benchError, b.benchError) << i;
        EXPECT_EQ(a.centring, b.centring) << i;
        EXPECT_EQ(a.rules, b.rules) << i;
    }
}

class ExhaustiveTable : public testing::TestWithParam<PlainCase> {};

TEST_P(ExhaustiveTable, MatchesTryingEveryCombination) {
    const PlainCase& c = GetParam();
    // Fixed targets: values close enough for long lists of nearly equal
    // errors, where a search that passes over too much loses its tail
    // (fewer for the diode astable, whose charge the model integrates).
    // Ranges: fewer values again, each tried with every potentiometer.
    const bool range = c.first.kind == TargetKind::Range;
    const bool fine = !range && c.circuit != Circuit::AstableDiode;
    SolveOptions o;
    o.model = c.model;
    o.rSeries = fine ? SeriesId::E12 : range ? SeriesId::E3 : SeriesId::E6;
    o.cSeries = fine ? SeriesId::E6 : SeriesId::E3;
    o.rMax = 1e6;
    o.cMin = fine ? 100e-12 : 1e-9;
    o.cMax = 10e-6;
    o.top = range ? 12 : 40;
    o.maxError = 0.3;
    o.potOhms = c.pot;
    o.wiper = c.pot ? 400 : 0;
    o.controlRange = c.controlRange;
    o.control.volts = c.controlVolts;
    exhaustive::Table table(c.circuit, o, true);
    for (const Target& target : {c.first, c.later}) {
        const auto plain = design::ExhaustiveSolve(c.circuit, target, o);
        // Each shorter list is the head of the longest: a search that passes
        // over a design its list needed shows wherever that list ends.
        for (const int top : {1, 2, 3, 5, 8, 12, 21, 40}) {
            if (top > o.top) break;
            SCOPED_TRACE(testing::Message() << "top " << top);
            const auto mine = table.Solve(target, top);
            EXPECT_EQ(mine.error, plain.error);
            EXPECT_EQ(mine.reason, plain.reason);
            EXPECT_EQ(mine.reachable, plain.reachable);
            const std::size_t n = std::min<std::size_t>(top, plain.designs.size());
            ASSERT_EQ(mine.designs.size(), n);
            SameDesigns(mine.designs, plain.designs);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Searches, ExhaustiveTable,
    testing::Values(
        PlainCase{"v1DutyWindowPot",
                  Circuit::AstableV1,
                  Frequency(1000, 65),
                  Frequency(3e4, 80),
                  Model::Window,
                  10000,
                  {}},
        // Bench errors that the nominal case sets, equal to its error.
        PlainCase{"v1DrivenIdeal",
                  Circuit::AstableV1,
                  Frequency(1000, 75),
                  Frequency(300, 60),
                  Model::Ideal,
                  {},
                  {},
                  1.0},
        PlainCase{"monoNe", Circuit::Monostable, Pulse(0.01), Pulse(2e-5), Model::NE555, {}, {}},
        PlainCase{"diodeTlc",
                  Circuit::AstableDiode,
                  Frequency(2000, 20),
                  Frequency(50, 90),
                  Model::TLC555,
                  {},
                  {}},
        PlainCase{"outOfReach",
                  Circuit::AstableV1,
                  Frequency(1e-4),
                  Frequency(1e7),
                  Model::NE555,
                  {},
                  {}},
        PlainCase{"v1RangeIdeal",
                  Circuit::AstableV1,
                  Range(200, 2000),
                  Range(5, 9),
                  Model::Ideal,
                  {},
                  {}},
        PlainCase{"diodeRangeNeFixedPot",
                  Circuit::AstableDiode,
                  Range(500, 1500),
                  Range(20, 30),
                  Model::NE555,
                  500000,
                  {}},
        PlainCase{"monoRangeFixedPot",
                  Circuit::Monostable,
                  Range(1e-3, 2e-3),
                  Range(0.1, 0.5),
                  Model::LMC555,
                  100000,
                  {}},
        PlainCase{"vcoTlc",
                  Circuit::AstableV1,
                  Range(2000, 5000),
                  Range(100, 200),
                  Model::TLC555,
                  {},
                  design::ControlSpan{0.5, 4}}),
    [](const auto& info) { return std::string(info.param.tag); });

// Targets spread over the whole range, every circuit and kind, in every
// model; one instance a model, each taking its own share of the targets.
class ManyTargets : public testing::TestWithParam<Model> {};

TEST_P(ManyTargets, MatchExhaustive) {
    // The timings of every combination, by circuit and potentiometer (the
    // other options are the same for every target), shared by the targets.
    std::map<std::pair<Circuit, bool>, std::unique_ptr<exhaustive::Table>> tables;
    std::uint64_t state = 12345;
    const auto next = [&] {  // uniform in [0, 1)
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) * 0x1.0p-53;
    };
    for (int i = 0; i < 60; ++i) {
        const double hz = std::pow(10.0, -1 + 6 * next());
        const double duty = 51 + 44 * next();
        const double span = 1.5 + 20 * next();
        const Model model = std::array{Model::Window,  Model::Ideal,  Model::NE555,
                                       Model::ICM7555, Model::TLC555, Model::LMC555}[i % 6];
        if (model != GetParam()) continue;
        // The diode astable across its range of duty, each model's targets
        // taking the four in turn (window refuses the circuit, as both must).
        const double diodeDuty = std::array{5.0, 30.0, 70.0, 95.0}[(i / 6) % 4];
        const std::pair<Circuit, Target> cases[] = {
            {Circuit::AstableDiode, Frequency(hz, diodeDuty)},
            {Circuit::AstableDiode, Frequency(hz)},
            {Circuit::AstableV1, Frequency(hz, duty)},
            {Circuit::AstableV1, Frequency(hz)},
            {Circuit::Monostable, Pulse(1 / hz)},
            {Circuit::AstableV2, Frequency(hz)},
            {Circuit::AstableV1, Range(hz, hz * span)},
            {Circuit::Monostable, Range(1 / hz, span / hz)},
        };
        for (const auto& [circuit, target] : cases) {
            SCOPED_TRACE(testing::Message()
                         << "target " << i << " circuit " << static_cast<int>(circuit) << " kind "
                         << static_cast<int>(target.kind) << " model " << design::ModelName(model));
            SolveOptions o;
            o.model = model;
            o.rSeries = SeriesId::E6;
            o.cSeries = SeriesId::E3;
            o.rMax = 1e6;
            o.cMax = 100e-6;
            o.top = 1 + i % 3;
            // A potentiometer in series with R1 on every fifth target.
            if (i % 5 == 4 && target.kind != TargetKind::Range) {
                o.potOhms = 10000;
                o.wiper = 250;
            }
            const auto fast = design::Solve(circuit, target, o);
            // For a fixed target the exhaustive list goes on far enough to
            // check the whole of the solver's list (below).
            SolveOptions all = o;
            if (target.kind != TargetKind::Range) {
                // Each (R2, C, pot) has at most one design per R1: the first
                // `top` of them are among the first `top` times that many.
                all.top = o.top *
                          static_cast<int>(design::ValuesWithin(o.rSeries, o.rMin, o.rMax).size());
            }
            auto& table = tables[{circuit, o.potOhms.has_value()}];
            if (!table) table = std::make_unique<exhaustive::Table>(circuit, o, true);
            const auto slow = table->Solve(target, all.top);
            ASSERT_EQ(fast.ok(), slow.ok()) << fast.error << " / " << slow.error;
            if (!fast.ok()) continue;
            ASSERT_EQ(fast.designs.empty(), slow.designs.empty()) << fast.reason;
            EXPECT_EQ(fast.reason, slow.reason);
            if (fast.designs.empty()) continue;
            EXPECT_EQ(fast.designs.front().parts.r1Ohms, slow.designs.front().parts.r1Ohms);
            EXPECT_EQ(fast.designs.front().parts.r2Ohms, slow.designs.front().parts.r2Ohms);
            EXPECT_EQ(fast.designs.front().parts.potOhms, slow.designs.front().parts.potOhms);
            EXPECT_EQ(fast.designs.front().parts.capFarads, slow.designs.front().parts.capFarads);
            EXPECT_EQ(fast.designs.front().error, slow.designs.front().error);
            EXPECT_EQ(fast.designs.front().benchError, slow.designs.front().benchError);
            EXPECT_EQ(fast.reachable, slow.reachable);
            // The whole list, not only its head: the solver lists the best R1
            // for each other choice of parts, so the exhaustive list, kept to
            // its first design for each R2, C and pot, is the same list. A
            // bound that prunes a design the list needed shows further down.
            if (target.kind == TargetKind::Range) continue;
            std::vector<design::Design> firsts;
            for (const design::Design& d : slow.designs) {
                const auto same = [&d](const design::Design& e) {
                    return e.parts.r2Ohms == d.parts.r2Ohms &&
                           e.parts.capFarads == d.parts.capFarads &&
                           e.parts.potOhms == d.parts.potOhms;
                };
                if (std::none_of(firsts.begin(), firsts.end(), same)) firsts.push_back(d);
                if (firsts.size() == fast.designs.size()) break;
            }
            ASSERT_EQ(fast.designs.size(), firsts.size());
            for (std::size_t k = 0; k < fast.designs.size(); ++k) {
                EXPECT_EQ(fast.designs[k].parts.r1Ohms, firsts[k].parts.r1Ohms) << "rank " << k;
                EXPECT_EQ(fast.designs[k].parts.capFarads, firsts[k].parts.capFarads)
                    << "rank " << k;
                EXPECT_EQ(fast.designs[k].benchError, firsts[k].benchError) << "rank " << k;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Solver, ManyTargets,
                         testing::ValuesIn(design::AllModels().begin(), design::AllModels().end()),
                         [](const auto& info) {
                             return std::string(design::ModelName(info.param));
                         });

// The default series and limits of the command line: E96 resistors from
// 1 kΩ to 10 MΩ and E12 capacitors from 100 pF to 1000 µF.
TEST(Solver, DefaultLimitsMatchExhaustiveAndMeetTheTarget) {
    SolveOptions o;
    o.rSeries = SeriesId::E96;
    const Target target = Frequency(1000, 60);
    const auto fast = design::Solve(Circuit::AstableV1, target, o);
    const auto slow = exhaustive::Solve(Circuit::AstableV1, target, o);
    ASSERT_TRUE(fast.ok() && slow.ok());
    EXPECT_EQ(fast.designs.front().parts.r1Ohms, slow.designs.front().parts.r1Ohms);
    EXPECT_EQ(fast.designs.front().parts.r2Ohms, slow.designs.front().parts.r2Ohms);
    EXPECT_EQ(fast.designs.front().parts.capFarads, slow.designs.front().parts.capFarads);
    EXPECT_EQ(fast.designs.front().error, slow.designs.front().error);
    EXPECT_LT(fast.designs.front().error, 0.002);
    EXPECT_EQ(fast.designs.size(), 10u);
}

// The ranking itself, on designs built by hand: the exhaustive searches
// above rank by the same function, so these rows alone pin its order. In
// each, the first design ranks first although every later key favours the
// second.
struct RankCase {
    const char* tag;
    design::Design first, second;
};

design::Design Ranked(double bench, double centring, double edge, double c, double r2, double r1,
                      double pot) {
    design::Design d;
    d.benchError = bench;
    d.centring = centring;
    d.edge = edge;
    d.parts = {r1, r2, pot, 0, c};
    return d;
}

class Ranking : public testing::TestWithParam<RankCase> {};

TEST_P(Ranking, FirstBeforeSecond) {
    const RankCase& c = GetParam();
    EXPECT_TRUE(design::BetterDesign(c.first, c.second));
    EXPECT_FALSE(design::BetterDesign(c.second, c.first));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Ranking,
    testing::Values(RankCase{"smallerBenchError", Ranked(0.01, 0.5, 0.9, 1e-6, 1e5, 1e5, 1e5),
                             Ranked(0.02, 0, 0, 1e-9, 1e3, 1e3, 1e3)},
                    // Bench errors 4e-13 apart are equal: the middle decides.
                    RankCase{"benchWithinRoundingIsEqual",
                             Ranked(0.0100000000004, 0, 0.1, 1e-6, 1e5, 1e5, 1e5),
                             Ranked(0.01, 0, 0.2, 1e-9, 1e3, 1e3, 1e3)},
                    RankCase{"benchTwoRoundingStepsApartDecides",
                             Ranked(0.010000002, 0.5, 0.9, 1e-6, 1e5, 1e5, 1e5),
                             Ranked(0.010000004, 0, 0, 1e-9, 1e3, 1e3, 1e3)},
                    RankCase{"betterCentredRange", Ranked(1.5, 0.1, 0.9, 1e-6, 1e5, 1e5, 1e5),
                             Ranked(1.5, 0.2, 0, 1e-9, 1e3, 1e3, 1e3)},
                    RankCase{"nearerTheMiddleOfTheLimits",
                             Ranked(0.01, 0, 0.2, 1e-6, 1e5, 1e5, 1e5),
                             Ranked(0.01, 0, 0.5, 1e-9, 1e3, 1e3, 1e3)},
                    RankCase{"smallerCapacitor", Ranked(0.01, 0, 0.2, 1e-8, 1e5, 1e5, 1e5),
                             Ranked(0.01, 0, 0.2, 1e-7, 1e3, 1e3, 1e3)},
                    RankCase{"smallerR2", Ranked(0.01, 0, 0.2, 1e-8, 1e4, 1e5, 1e5),
                             Ranked(0.01, 0, 0.2, 1e-8, 2e4, 1e3, 1e3)},
                    RankCase{"smallerR1", Ranked(0.01, 0, 0.2, 1e-8, 1e4, 1e4, 1e5),
                             Ranked(0.01, 0, 0.2, 1e-8, 1e4, 2e4, 1e3)},
                    RankCase{"smallerPot", Ranked(0.01, 0, 0.2, 1e-8, 1e4, 1e4, 1e4),
                             Ranked(0.01, 0, 0.2, 1e-8, 1e4, 1e4, 2e4)}),
    [](const auto& info) { return std::string(info.param.tag); });

// A top larger than the designs there are returns them all, best first.
TEST(Solver, HugeTopReturnsEveryDesign) {
    SolveOptions o;
    o.rSeries = SeriesId::E3;
    o.cSeries = SeriesId::E3;
    o.top = 2000000000;
    o.maxError = 1e9;  // every design that runs
    const auto r = design::Solve(Circuit::Monostable, Pulse(0.01), o);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_GT(r.designs.size(), 1u);
    EXPECT_LT(r.designs.size(), 1000u);
}

// A range design's nominal sweep covers the range, in every circuit, and
// with --nominal overshoots it little.
TEST(Solver, RangeDesignsCoverTheRange) {
    for (Circuit circuit : {Circuit::AstableV1, Circuit::Monostable, Circuit::AstableV2}) {
        const bool pulse = circuit == Circuit::Monostable;
        const Target t = pulse ? Range(0.002, 0.02) : Range(200, 2000);
        SolveOptions nominal;
        nominal.nominal = true;
        const auto r = design::Solve(circuit, t, nominal);
        ASSERT_TRUE(r.ok()) << r.error;
        for (const auto& d : r.designs) {
            EXPECT_LE(d.sweptMin, t.lo);
            EXPECT_GE(d.sweptMax, t.hi);
            EXPECT_GE(d.error, 1);
            EXPECT_GT(d.parts.potOhms, 0);
        }
        EXPECT_LT(r.designs.front().error, 1.3);
    }
}

struct RefusalCase {
    const char* tag;
    Circuit circuit;
    Target target;
    SolveOptions options;
    const char* says;  // a part of the message
};

class SolverRefuses : public testing::TestWithParam<RefusalCase> {};

TEST_P(SolverRefuses, WithAReason) {
    const RefusalCase& c = GetParam();
    const auto r = design::Solve(c.circuit, c.target, c.options);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.designs.empty());
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
}

SolveOptions WithRLimits(double lo, double hi) {
    SolveOptions o;
    o.rMin = lo;
    o.rMax = hi;
    return o;
}
SolveOptions WithModel(Model model) {
    SolveOptions o;
    o.model = model;
    return o;
}
SolveOptions WithTop(int n) {
    SolveOptions o;
    o.top = n;
    return o;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SolverRefuses,
    testing::Values(
        RefusalCase{
            "dutyAtOrBelowHalf", Circuit::AstableV1, Frequency(1000, 40), {}, "always above 50 %"},
        RefusalCase{
            "dutyExactlyHalf", Circuit::AstableV1, Frequency(1000, 50), {}, "always above 50 %"},
        RefusalCase{"dutyBelowHalfNamesTheDiodeAstable",
                    Circuit::AstableV1,
                    Frequency(1000, 40),
                    {},
                    "(AstableDiode: any)"},
        RefusalCase{"diodeDutyBelowOnePercent", Circuit::AstableDiode, Frequency(1000, 0.5),
                    WithModel(Model::Ideal), "1 % to 99 %"},
        RefusalCase{"diodeInTheWindowModel",
                    Circuit::AstableDiode,
                    Frequency(1000, 30),
                    {},
                    "not one of the calculator's three circuits"},
        RefusalCase{"dutyOfV2", Circuit::AstableV2, Frequency(1000, 60), {}, "duty cycle is 50 %"},
        RefusalCase{"frequencyOfMonostable",
                    Circuit::Monostable,
                    Frequency(1000),
                    {},
                    "give a pulse width"},
        RefusalCase{"pulseOfAstable", Circuit::AstableV1, Pulse(0.01), {}, "give a frequency"},
        RefusalCase{"zeroFrequency", Circuit::AstableV1, Frequency(0), {}, "greater than zero"},
        RefusalCase{"reversedRange", Circuit::AstableV1, Range(2000, 200), {}, "range"},
        RefusalCase{"noResistorInLimits", Circuit::AstableV1, Frequency(1000),
                    WithRLimits(1001, 1002), "no E24 resistor"},
        RefusalCase{"reversedLimits", Circuit::AstableV1, Frequency(1000), WithRLimits(1e4, 1e3),
                    "resistor limits"},
        RefusalCase{"noTop", Circuit::AstableV1, Frequency(1000), WithTop(0), "top"}),
    [](const auto& info) { return std::string(info.param.tag); });

// What engineers build every day, and what the bench error must turn away:
// each request with the top design's traits it pins.
struct BenchCaseRow {
    const char* tag;
    Circuit circuit;
    Target target;
    Model model;
    std::optional<design::CapKind> capKind;
    bool reachable;
    double minCap;     // the top design's C is at least this (0: any)
    double maxR;       // and its largest resistor at most this
    double maxBench;   // its bench error at most this
    const char* says;  // a part of the reason when out of reach
};

class BenchRanking : public testing::TestWithParam<BenchCaseRow> {};

TEST_P(BenchRanking, TopDesign) {
    const BenchCaseRow& c = GetParam();
    SolveOptions o;
    o.model = c.model;
    o.capKind = c.capKind;
    const auto r = design::Solve(c.circuit, c.target, o);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.reachable, c.reachable) << r.reason;
    if (!c.reachable) {
        EXPECT_NE(r.reason.find(c.says), std::string::npos) << r.reason;
        EXPECT_LE(r.designs.size(), 1u);
        return;
    }
    ASSERT_FALSE(r.designs.empty());
    const auto& d = r.designs.front();
    EXPECT_GE(d.parts.capFarads, c.minCap);
    EXPECT_LE(std::max(d.parts.r1Ohms, d.parts.r2Ohms), c.maxR);
    EXPECT_LE(d.benchError, c.maxBench);
    for (const auto& each : r.designs) {
        EXPECT_GE(each.benchError, each.error);  // the nominal case is one of the cases
        EXPECT_LE(each.benchError, o.maxError);
    }
    // The design runs with every current at its limit and C leaking at its limit.
    design::NodeConditions limit;
    limit.strayFarads = o.strayFarads;
    limit.currents = design::CurrentCase::Limit;
    limit.capLeakageAtLimit = true;
    limit.capKind = c.capKind;
    EXPECT_TRUE(design::Predict(c.model, c.circuit, d.parts, o.supplyVolts, {}, limit).ok());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BenchRanking,
    testing::Values(
        // 9.1 MΩ never switches at the NE555's 250 nA threshold limit.
        BenchCaseRow{"ne555MonostableOneSecond",
                     Circuit::Monostable,
                     Pulse(1),
                     Model::NE555,
                     {},
                     true,
                     0,
                     3.4e6,
                     0.02,
                     ""},
        BenchCaseRow{"ne555MonostableOneSecondX7R", Circuit::Monostable, Pulse(1), Model::NE555,
                     design::CapKind::X7R, true, 0, 3.4e6, 0.05, ""},
        // 150 pF with 10 pF of stray capacitance is 6 % off: 18 kΩ / 15 nF and the like first.
        BenchCaseRow{"dutyTargetAwayFromSmallC",
                     Circuit::AstableV1,
                     Frequency(1000, 60),
                     Model::Window,
                     {},
                     true,
                     1e-9,
                     1e6,
                     0.011,
                     ""},
        // 8.98 MΩ / 10 kΩ / 160 pF at 99.9 % falls behind moderate values.
        BenchCaseRow{"noDutyModerateValues",
                     Circuit::AstableV1,
                     Frequency(1000),
                     Model::Window,
                     {},
                     true,
                     1e-9,
                     1e6,
                     0.001,
                     ""},
        BenchCaseRow{"ne555OneHertz",
                     Circuit::AstableV1,
                     Frequency(1),
                     Model::NE555,
                     {},
                     true,
                     0,
                     3.4e6,
                     0.01,
                     ""},
        BenchCaseRow{"tlc555TenSecondsAlu", Circuit::Monostable, Pulse(10), Model::TLC555,
                     design::CapKind::Alu, true, 0, 10e6, 0.05, ""},
        BenchCaseRow{"icm7555TenSecondsX7R", Circuit::Monostable, Pulse(10), Model::ICM7555,
                     design::CapKind::X7R, true, 0, 10e6, 0.05, ""},
        BenchCaseRow{"tlc555AboveItsMaximum",
                     Circuit::AstableV1,
                     Frequency(2.5e6),
                     Model::TLC555,
                     {},
                     false,
                     0,
                     0,
                     0,
                     "TLC555's typical maximum frequency is 2.1 MHz"},
        BenchCaseRow{"outputFedNe555",
                     Circuit::AstableV2,
                     Frequency(1000),
                     Model::NE555,
                     {},
                     false,
                     0,
                     0,
                     0,
                     "below the upper threshold"},
        BenchCaseRow{"milliHertzLeaks",
                     Circuit::AstableV1,
                     Frequency(1e-3),
                     Model::NE555,
                     {},
                     false,
                     0,
                     0,
                     0,
                     "never switch"},
        BenchCaseRow{"unreachableRange",
                     Circuit::AstableV1,
                     Range(1e12, 2e12),
                     Model::Window,
                     {},
                     false,
                     0,
                     0,
                     0,
                     "no design"}),
    [](const auto& info) { return std::string(info.param.tag); });

// A duty target on AstableV2, whose duty the circuit sets, keeps the
// frequency accuracy of the same request without it.
TEST(Solver, OutputFedDutyKeepsFrequencyAccuracy) {
    for (Model model : {Model::TLC555, Model::ICM7555, Model::LMC555, Model::Ideal}) {
        SCOPED_TRACE(std::string(design::ModelName(model)));
        SolveOptions o;
        o.model = model;
        const auto plain = design::Solve(Circuit::AstableV2, Frequency(1000), o);
        const auto withDuty = design::Solve(Circuit::AstableV2, Frequency(1000, 50), o);
        ASSERT_TRUE(plain.ok() && withDuty.ok()) << plain.error << withDuty.error;
        ASSERT_FALSE(withDuty.designs.empty());
        EXPECT_EQ(withDuty.designs.front().parts.r1Ohms, plain.designs.front().parts.r1Ohms);
        EXPECT_EQ(withDuty.designs.front().parts.capFarads, plain.designs.front().parts.capFarads);
        EXPECT_LT(std::fabs(withDuty.designs.front().timing.frequencyHz - 1000) / 1000, 0.02);
    }
}

// A range design covers its range at every corner of the tolerance box,
// checked by the worst case over every corner; --nominal asks it of the
// nominal parts alone, which the default box's corners miss.
TEST(Solver, RangeDesignsCoverTheRangeAtEveryCorner) {
    struct Row {
        Circuit circuit;
        Target target;
        Model model;
    };
    for (const Row& row : {Row{Circuit::AstableV1, Range(200, 2000), Model::Window},
                           Row{Circuit::AstableV1, Range(200, 2000), Model::TLC555},
                           Row{Circuit::AstableV2, Range(100, 1000), Model::ICM7555},
                           Row{Circuit::Monostable, Range(0.01, 0.1), Model::NE555}}) {
        SCOPED_TRACE(std::string(design::CircuitName(row.circuit)) + " " +
                     std::string(design::ModelName(row.model)));
        SolveOptions o;
        o.model = row.model;
        o.top = 5;
        const auto r = design::Solve(row.circuit, row.target, o);
        ASSERT_TRUE(r.ok() && r.reachable) << r.error << r.reason;
        const bool pulse = row.circuit == Circuit::Monostable;
        design::NodeConditions node;
        node.strayFarads = o.strayFarads;
        node.currents = row.model == Model::Window || row.model == Model::Ideal
                            ? design::CurrentCase::None
                            : design::CurrentCase::Typical;
        for (const auto& d : r.designs) {
            design::DesignParts zero = d.parts;
            zero.wiper = 0;
            design::DesignParts end = d.parts;
            end.wiper = design::kWiperMax;
            const auto atZero = design::AnalyzeWorstCase(row.model, row.circuit, zero,
                                                         o.supplyVolts, o.tolerances, node);
            const auto atEnd = design::AnalyzeWorstCase(row.model, row.circuit, end, o.supplyVolts,
                                                        o.tolerances, node);
            // The worst case also searches inside the box, where a chip's
            // AstableV1 turns (timing_model.cpp) by a fraction of a per cent.
            const double inside = row.model == Model::Window ? 1 : 1.002;
            if (pulse) {
                EXPECT_LE(atZero.pulse.max, row.target.lo * inside);
                EXPECT_GE(atEnd.pulse.min * inside, row.target.hi);
            } else {
                EXPECT_GE(atZero.frequency.min * inside, row.target.hi);
                EXPECT_LE(atEnd.frequency.max, row.target.lo * inside);
            }
        }
        // The old answer, the nominal parts alone, misses at a corner.
        SolveOptions nominal = o;
        nominal.nominal = true;
        const auto n = design::Solve(row.circuit, row.target, nominal);
        ASSERT_TRUE(n.ok() && !n.designs.empty()) << n.error << n.reason;
        design::DesignParts zero = n.designs.front().parts;
        zero.wiper = 0;
        design::DesignParts end = n.designs.front().parts;
        end.wiper = design::kWiperMax;
        const auto atZero = design::AnalyzeWorstCase(row.model, row.circuit, zero, o.supplyVolts,
                                                     o.tolerances, node);
        const auto atEnd = design::AnalyzeWorstCase(row.model, row.circuit, end, o.supplyVolts,
                                                    o.tolerances, node);
        const bool covers =
            pulse ? atZero.pulse.max <= row.target.lo && atEnd.pulse.min >= row.target.hi
                  : atZero.frequency.min >= row.target.hi && atEnd.frequency.max <= row.target.lo;
        EXPECT_FALSE(covers);
    }
}

}  // namespace

// A VCO over a control-voltage range: the solver's walk over R1 (bounded by
// the fast and slow ends in window-free ideal, filtered by the nominal
// parts' reach in every model) finds the same designs, in the same order, as
// trying every combination.
struct VcoCase {
    const char* tag;
    Circuit circuit;
    Target target;
    Model model;
    double supplyVolts;
    double controlLo, controlHi;
    double sourceOhms;
    bool nominal = false;  // the nominal parts alone cover the range
};

void PrintTo(const VcoCase& c, std::ostream* os) {
    *os << c.tag;
}

class VcoMatchesExhaustive : public testing::TestWithParam<VcoCase> {};

TEST_P(VcoMatchesExhaustive, SameDesignsInTheSameOrder) {
    const VcoCase& c = GetParam();
    SolveOptions o;
    o.model = c.model;
    o.supplyVolts = c.supplyVolts;
    o.rSeries = E12;
    o.cSeries = E6;
    o.rMax = 1e6;
    o.cMax = 10e-6;
    o.top = 5;
    o.control.sourceOhms = c.sourceOhms;
    o.controlRange = design::ControlSpan{c.controlLo, c.controlHi};
    o.nominal = c.nominal;
    const auto fast = design::Solve(c.circuit, c.target, o);
    const auto slow = exhaustive::Solve(c.circuit, c.target, o);
    ASSERT_TRUE(fast.ok()) << fast.error;
    ASSERT_TRUE(slow.ok()) << slow.error;
    ASSERT_FALSE(slow.designs.empty());
    ASSERT_EQ(fast.designs.size(), slow.designs.size());
    for (std::size_t i = 0; i < fast.designs.size(); ++i) {
        const auto& a = fast.designs[i];
        const auto& b = slow.designs[i];
        EXPECT_EQ(a.parts.r1Ohms, b.parts.r1Ohms) << i;
        EXPECT_EQ(a.parts.r2Ohms, b.parts.r2Ohms) << i;
        EXPECT_EQ(a.parts.capFarads, b.parts.capFarads) << i;
        EXPECT_EQ(a.parts.potOhms, 0) << i;
        EXPECT_EQ(a.error, b.error) << i;
    }
    // The best design's nominal ends cover the range (the corners, wider, too).
    const auto& best = fast.designs.front();
    EXPECT_LE(best.sweptMin, c.target.lo);
    EXPECT_GE(best.sweptMax, c.target.hi);
    EXPECT_GE(best.error, 1);
}

INSTANTIATE_TEST_SUITE_P(
    ControlRange, VcoMatchesExhaustive,
    testing::Values(
        VcoCase{"v1Ideal", Circuit::AstableV1, Range(1000, 2000), Model::Ideal, 5, 1, 4, 0},
        VcoCase{"v1IdealThroughSource", Circuit::AstableV1, Range(1000, 2000), Model::Ideal, 5, 1,
                4, 2e3},
        VcoCase{"v1Ne555", Circuit::AstableV1, Range(500, 1500), Model::NE555, 9, 1, 7, 0},
        VcoCase{"v1Tlc555", Circuit::AstableV1, Range(2000, 5000), Model::TLC555, 5, 0.5, 4, 0},
        VcoCase{"monoIdeal", Circuit::Monostable, Range(1e-3, 3e-3), Model::Ideal, 5, 1.5, 4.5, 0},
        VcoCase{"monoIcm7555", Circuit::Monostable, Range(1e-4, 2e-4), Model::ICM7555, 12, 4, 10,
                50e3, true},
        VcoCase{"v2Lmc555", Circuit::AstableV2, Range(1000, 1500), Model::LMC555, 5, 2, 4, 0,
                true}),
    [](const testing::TestParamInfo<VcoCase>& info) { return std::string(info.param.tag); });

// What a VCO design refuses: window (no control pin), an end outside the
// supply, a reversed range, a potentiometer beside it, a fixed target.
TEST(Solver, VcoRefusals) {
    const auto refuse = [](Model model, Target target, double lo, double hi, bool pot) {
        SolveOptions o;
        o.model = model;
        o.controlRange = design::ControlSpan{lo, hi};
        if (pot) o.potOhms = 10e3;
        return design::Solve(Circuit::AstableV1, target, o).error;
    };
    EXPECT_NE(refuse(Model::Window, Range(100, 200), 1, 3, false).find("no control pin"),
              std::string::npos);
    EXPECT_NE(refuse(Model::Ideal, Range(100, 200), 1, 5, false).find("below the 5 V supply"),
              std::string::npos);
    EXPECT_NE(refuse(Model::Ideal, Range(100, 200), 0, 3, false).find("above 0 V"),
              std::string::npos);
    EXPECT_NE(refuse(Model::Ideal, Range(100, 200), 3, 1, false).find("low end"),
              std::string::npos);
    EXPECT_NE(refuse(Model::Ideal, Range(100, 200), 1, 3, true).find("no potentiometer"),
              std::string::npos);
    EXPECT_NE(refuse(Model::Ideal, Frequency(100), 1, 3, false).find("goes with a range"),
              std::string::npos);
}

// A fixed target with the control pin driven: the levels move, so the
// solver's bounds worked out from the open pin's levels must not prune.
TEST(Solver, DrivenControlPinMatchesExhaustive) {
    for (const Model model : {Model::Ideal, Model::TLC555}) {
        for (const double volts : {1.0, 4.0}) {
            SolveOptions o;
            o.model = model;
            o.rSeries = E12;
            o.cSeries = E6;
            o.rMax = 1e6;
            o.cMax = 10e-6;
            o.top = 5;
            o.control.volts = volts;
            const Target t = Frequency(1000, 75);
            const auto fast = design::Solve(Circuit::AstableV1, t, o);
            const auto slow = exhaustive::Solve(Circuit::AstableV1, t, o);
            ASSERT_TRUE(fast.ok()) << fast.error;
            ASSERT_EQ(fast.designs.size(), slow.designs.size()) << volts;
            for (std::size_t i = 0; i < fast.designs.size(); ++i) {
                EXPECT_EQ(fast.designs[i].parts.r1Ohms, slow.designs[i].parts.r1Ohms) << volts;
                EXPECT_EQ(fast.designs[i].parts.r2Ohms, slow.designs[i].parts.r2Ohms) << volts;
                EXPECT_EQ(fast.designs[i].parts.capFarads, slow.designs[i].parts.capFarads)
                    << volts;
                EXPECT_EQ(fast.designs[i].benchError, slow.designs[i].benchError) << volts;
            }
        }
    }
}
