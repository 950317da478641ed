// The three circuits: their results for typed inputs, every bound of the
// display ranges, the guards and what the window shows after a stop.
#include "calc/timing_modes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

#include "calc/input_stage.h"

namespace calc {
namespace {

// The window's title and result labels, starting at their design captions.
class Display final : public ResultDisplay {
  public:
    void SetTitle(std::string_view t) override { title.assign(t); }
    void SetCaption(ResultLabel label, std::string_view caption) override {
        captions[static_cast<std::size_t>(label)].assign(caption);
    }
    std::string_view Caption(ResultLabel label) const override {
        return captions[static_cast<std::size_t>(label)];
    }
    const std::string& operator[](ResultLabel label) const {
        return captions[static_cast<std::size_t>(label)];
    }

    std::string title = "7555 V1.2  Freq = 1.44 / [(RV1+R1) + 2*Rbot] * C";
    std::array<std::string, 4> captions{"Freq", "Period", "Duty Cycle", "Label1"};
};

using L = ResultLabel;

// Runs the whole recalculation on typed texts, as the main window does.
void Recalculate(std::int16_t mode, Display& display, const char* r1, const char* r2,
                 const char* rv1, const char* cap, std::int16_t position,
                 const char* separator = ".") {
    WorkingValues v;
    std::string scratch;
    ComputeRV1(v, rv1, position, separator, scratch);
    ConvertInputs(v, r1, r2, cap);
    if (const std::optional<Circuit> circuit = CircuitOfOption(mode))
        ShowResults(*circuit, v, display, separator, scratch);
}

struct Example {
    const char* name;
    friend void PrintTo(const Example& c, std::ostream* os) { *os << c.name; }
    std::int16_t mode;
    const char *r1, *r2, *rv1, *cap;
    std::int16_t position;
    std::string_view title;
    const char *freq, *per, *duty, *bug;
};

class ExampleTest : public testing::TestWithParam<Example> {};

TEST_P(ExampleTest, ShowsTheResults) {
    const Example& e = GetParam();
    Display d;
    Recalculate(e.mode, d, e.r1, e.r2, e.rv1, e.cap, e.position);
    EXPECT_EQ(d.title, e.title);
    EXPECT_EQ(d[L::Freq], e.freq);
    EXPECT_EQ(d[L::Period], e.per);
    EXPECT_EQ(d[L::Duty], e.duty);
    EXPECT_EQ(d[L::Diagnostics], e.bug);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, ExampleTest, testing::Values(
    Example{"AstableV1DesignTexts", 0, "50", "50", "50", "10", 50, title::kAstableV1,
            "0.944262 Hz", "1.059 Sec", "67.21% Hi", "0  1059027.77777778"},
    Example{"MonostableDesignTexts", 1, "50", "50", "50", "10", 50, title::kMonostable,
            "Freq", "577.5 mSec", "Duty Cycle", "577500"},
    Example{"AstableV2DesignTexts", 2, "50", "50", "50", "10", 50, title::kAstableV2,
            "1.36 Hz", "735.0 mSec", " 50% Hi", "1  735000"},
    Example{"FirstStartDefaults", 0, "50", "50", "10", "10", 500, title::kAstableV1,
            "0.929032 Hz", "1.076 Sec", "67.74% Hi", "0  1076388.88888889"},
    Example{"UnitLettersIgnored", 0, "4.7k", "4.7k", "0", "0.1u", 0, title::kAstableV1,
            "1.0213 kHz", "979.17 uSec", "66.67% Hi", "1021  979.166666666667"},
    Example{"ModeOutsideTheCircuits", 3, "50", "50", "50", "10", 50,
            "7555 V1.2  Freq = 1.44 / [(RV1+R1) + 2*Rbot] * C",
            "Freq", "Period", "Duty Cycle", "Label1"}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(Locale, CommaLocaleWritesCommasAndStillPassesTheDisplayCheck) {
    Display d;
    Recalculate(0, d, "50", "50", "50", "10", 50, ",");
    EXPECT_EQ(d[L::Freq], "0,944262 Hz");
    EXPECT_EQ(d[L::Period], "1,059 Sec");
    EXPECT_EQ(d[L::Duty], "67,21% Hi");
}

// Working values that make one computed result exactly `target`: for a few
// resistances, the capacitance is stepped one unit in the last place at a
// time around its estimate until the circuit's own arithmetic lands on it.
WorkingValues Exactly(double target, double (*result)(const WorkingValues&),
                      double (*estimate)(double r1Ohms, double target)) {
    WorkingValues v;
    for (double r1 : {1000.0, 1500.0, 2200.0, 3300.0, 4700.0, 6800.0}) {
        v.R1Ohms = r1;
        for (int ulps = 0; ulps < 64; ++ulps) {
            for (double toward : {1e300, -1e300}) {
                v.CapFarads = estimate(r1, target);
                for (int i = 0; i < ulps; ++i) v.CapFarads = std::nextafter(v.CapFarads, toward);
                if (result(v) == target) return v;
            }
        }
    }
    ADD_FAILURE() << "no working values give exactly " << target;
    return v;
}

double V1Freq(const WorkingValues& v) {
    return 1.44 / (v.R1Ohms * v.CapFarads);
}
double V2Freq(const WorkingValues& v) {
    return 1 / (1.4 * (v.R1Ohms * v.CapFarads));
}
double V1Period(const WorkingValues& v) {
    return (1 / V1Freq(v)) * 1000000;
}
double Pulse(const WorkingValues& v) {
    return (1.1 * v.R1Ohms) * v.CapFarads * 1000000;
}

double CapForV1Freq(double r1, double f) {
    return 1.44 / (r1 * f);
}
double CapForV2Freq(double r1, double f) {
    return 1 / (1.4 * r1 * f);
}
double CapForV1Period(double r1, double micros) {
    return micros * 1.44 / (r1 * 1000000);
}
double CapForPulse(double r1, double micros) {
    return micros / (1.1 * r1 * 1000000);
}

struct Bound {
    const char* name;
    friend void PrintTo(const Bound& c, std::ostream* os) { *os << c.name; }
    std::int16_t mode;
    double (*result)(const WorkingValues&);
    double (*estimate)(double, double);
    double target;
    L label;
    const char* shown;  // nullptr: the label keeps its caption
};

class BoundTest : public testing::TestWithParam<Bound> {};

TEST_P(BoundTest, FirstRowThatHoldsWins) {
    const Bound& b = GetParam();
    WorkingValues v = Exactly(b.target, b.result, b.estimate);
    Display d;
    d.SetCaption(L::Freq, "7.0 Hz");  // an earlier result
    d.SetCaption(L::Period, "7.0 Sec");
    std::string scratch;
    ShowResults(*CircuitOfOption(b.mode), v, d, ".", scratch);
    const std::string before = b.label == L::Freq ? "7.0 Hz" : "7.0 Sec";
    EXPECT_EQ(d[b.label], b.shown ? b.shown : before);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, BoundTest, testing::Values(
    Bound{"V1OneHertzIsRow1",           0, V1Freq, CapForV1Freq, 1,         L::Freq, "1.0 Hz"},
    Bound{"V1ThousandHertzIsRow2",      0, V1Freq, CapForV1Freq, 1000,      L::Freq, "1000.0 Hz"},
    Bound{"V1TenKilohertzIsRow3",       0, V1Freq, CapForV1Freq, 10000,     L::Freq, "10.0 kHz"},
    Bound{"V1OneMegahertzIsRow4",       0, V1Freq, CapForV1Freq, 1000000,   L::Freq, "1000.0 kHz"},
    Bound{"V1AboveOneMegahertzKeeps",   0, V1Freq, CapForV1Freq, 1000000.0000000001, L::Freq, nullptr},
    Bound{"V2OneHertzIsRow1",           2, V2Freq, CapForV2Freq, 1,         L::Freq, "1.0 Hz"},
    Bound{"V2ThousandHertzIsRow2",      2, V2Freq, CapForV2Freq, 1000,      L::Freq, "1000.0 Hz"},
    Bound{"V2TenMegahertzIsRow3",       2, V2Freq, CapForV2Freq, 10000000,  L::Freq, "10000.0 kHz"},
    Bound{"V2AboveTenMegahertzKeeps",   2, V2Freq, CapForV2Freq, 10000000.000000002, L::Freq, nullptr},
    Bound{"PeriodThousandMicrosIsUSec", 0, V1Period, CapForV1Period, 1000,    L::Period, "1000.0 uSec"},
    Bound{"PeriodMillionMicrosIsMSec",  0, V1Period, CapForV1Period, 1000000, L::Period, "1000.0 mSec"},
    Bound{"PeriodBillionMicrosIsSec",   0, V1Period, CapForV1Period, 1000000000, L::Period, "1000.0 Sec"},
    Bound{"PeriodAboveBillionKeeps",    0, V1Period, CapForV1Period, 1000000001, L::Period, nullptr},
    // No capacitance makes the pulse exactly 999: the final scaling skips it.
    Bound{"PulseJustBelow999IsUSec",    1, Pulse, CapForPulse, 998.9999999999999, L::Period, "999.0 uSec"},
    Bound{"PulseJustAbove999IsSec",     1, Pulse, CapForPulse, 999.0000000000001, L::Period, "0.001 Sec"},
    Bound{"PulseInFirstGapIsSec",       1, Pulse, CapForPulse, 999.5,      L::Period, "0.001 Sec"},
    Bound{"Pulse1000IsMSec",            1, Pulse, CapForPulse, 1000,       L::Period, "1.0 mSec"},
    Bound{"Pulse9999IsMSec",            1, Pulse, CapForPulse, 9999,       L::Period, "9.999 mSec"},
    Bound{"PulseInSecondGapIsSec",      1, Pulse, CapForPulse, 9999.5,     L::Period, "0.01 Sec"},
    Bound{"Pulse10000IsMSec",           1, Pulse, CapForPulse, 10000,      L::Period, "10.0 mSec"},
    Bound{"Pulse999999IsMSec",          1, Pulse, CapForPulse, 999999,     L::Period, "999.999 mSec"},
    Bound{"PulseMillionIsSec",          1, Pulse, CapForPulse, 1000000,    L::Period, "1.0 Sec"},
    Bound{"NegativePulseIsSec",         1, Pulse, CapForPulse, -577500,    L::Period, "-0.5775 Sec"}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(NegativeResults, AstableLabelsKeepTheirCaptions) {
    Display d;
    Recalculate(0, d, "50", "50", "50", "10", 50);
    Recalculate(0, d, "50", "50", "50", "-10", 50);  // negative frequency and period
    EXPECT_EQ(d[L::Freq], "0.944262 Hz");
    EXPECT_EQ(d[L::Period], "1.059 Sec");
    EXPECT_EQ(d[L::Duty], "67.21% Hi");  // the duty cycle does not depend on C
}

const std::string kNines(400, '9');  // beyond the double range
const std::string kMinusNines = "-" + kNines;

struct Stop {
    const char* name;
    friend void PrintTo(const Stop& c, std::ostream* os) { *os << c.name; }
    std::int16_t mode;
    const char *r1, *r2, *rv1, *cap;
    std::int16_t position;
    const char* bug;
    const char *freq, *per, *duty;  // what stays or shows after the stop
};

class StopTest : public testing::TestWithParam<Stop> {};

// Each case runs after a good AstableV1 result, so what a stop leaves
// unchanged is that earlier result.
TEST_P(StopTest, LeavesTheEarlierResults) {
    const Stop& s = GetParam();
    Display d;
    Recalculate(0, d, "50", "50", "50", "10", 50);
    Recalculate(s.mode, d, s.r1, s.r2, s.rv1, s.cap, s.position);
    EXPECT_EQ(d[L::Diagnostics], s.bug);
    EXPECT_EQ(d[L::Freq], s.freq);
    EXPECT_EQ(d[L::Period], s.per);
    EXPECT_EQ(d[L::Duty], s.duty);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, StopTest, testing::Values(
    Stop{"V1ZeroResistance", 0, "0", "50", "50", "10", 0, "Zero Resistance!",
         "0.944262 Hz", "1.059 Sec", "67.21% Hi"},
    Stop{"MonoZeroResistance", 1, "0", "50", "50", "10", 0, "Zero Resistance!",
         "0.944262 Hz", "1.059 Sec", "67.21% Hi"},
    Stop{"V2ZeroResistance", 2, "0", "50", "50", "10", 0, "Zero Resistance!",
         "0.944262 Hz", "1.059 Sec", "67.21% Hi"},
    Stop{"V1ZeroCapacitance", 0, "50", "50", "50", "0", 50, "Div by Zero!",
         "0.944262 Hz", "1.059 Sec", "67.21% Hi"},
    Stop{"V1EmptyCapacitance", 0, "50", "50", "50", "", 50, "Div by Zero!",
         "0.944262 Hz", "1.059 Sec", "67.21% Hi"},
    Stop{"V2NonNumericCapacitance", 2, "50", "50", "50", "C", 50, "Div by Zero!",
         "0.944262 Hz", "1.059 Sec", "67.21% Hi"},
    Stop{"V1ChainSumsToZero", 0, "-100", "50", "50", "10", 0, "Div by Zero!",
         "0.944262 Hz", "1.059 Sec", "67.21% Hi"},
    Stop{"V1FrequencyReadsAsZero", 0, "50", "50", "50", "100000000", 50, "Div by Zero!",
         "0.0 Hz", "1.059 Sec", "67.21% Hi"},
    Stop{"V2FrequencyReadsAsZero", 2, "50", "50", "50", "1000000", 50, "Div by Zero!",
         "0.0 Hz", "1.059 Sec", "67.21% Hi"},
    Stop{"V1FourHundredNines", 0, kNines.c_str(), "50", "50", "10", 50, "Out of Range!",
         "0.944262 Hz", "1.059 Sec", "67.21% Hi"},
    Stop{"MonoFourHundredNinesInC", 1, "50", "50", "50", kNines.c_str(), 50, "Out of Range!",
         "0.944262 Hz", "1.059 Sec", "67.21% Hi"},
    Stop{"V2InfinitiesCancel", 2, kNines.c_str(), "50", kMinusNines.c_str(), "10", 50, "Out of Range!",
         "0.944262 Hz", "1.059 Sec", "67.21% Hi"}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(DisplayCheck, DesignCaptionReadsAsZero) {
    Display d;  // lblFreq still shows "Freq"
    Recalculate(0, d, "50", "50", "50", "-10", 50);
    EXPECT_EQ(d[L::Freq], "Freq");
    EXPECT_EQ(d[L::Diagnostics], "Div by Zero!");
    EXPECT_EQ(d[L::Period], "Period");
}

TEST(DisplayCheck, EarlierFrequencyLetsPeriodAndDutyThrough) {
    Display d;
    Recalculate(0, d, "50", "50", "50", "10", 50);
    // Above 1 MHz no frequency row holds; the earlier frequency stays and the
    // period and duty cycle are shown for the new values beside it.
    Recalculate(0, d, "1", "0", "0", "0.001", 0);
    EXPECT_EQ(d[L::Freq], "0.944262 Hz");
    EXPECT_EQ(d[L::Period], "0.69 uSec");
    EXPECT_EQ(d[L::Duty], "100.0% Hi");
}

TEST(Switching, KeepsTheOtherCircuitsLabels) {
    Display d;
    Recalculate(0, d, "50", "50", "50", "10", 50);
    Recalculate(1, d, "50", "50", "50", "10", 50);
    EXPECT_EQ(d.title, title::kMonostable);
    EXPECT_EQ(d[L::Freq], "0.944262 Hz");
    EXPECT_EQ(d[L::Duty], "67.21% Hi");
    EXPECT_EQ(d[L::Period], "577.5 mSec");
}

}  // namespace
}  // namespace calc
