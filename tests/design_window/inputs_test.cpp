// The inputs as the session reads them: each text read, or refused with the
// reason; the request they make for the design core, as orvanta-cli reads
// the same texts; the inputs that count for a circuit and target kind; the
// target converted when the circuit changes; what each input says it takes.
#include "design_window/inputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "design/defaults.h"
#include "design/diodes.h"
#include "design/engineering.h"
#include "design/text.h"
#include "tests/design_window/session_test_support.h"

namespace {

using design_window::ChoiceId;
using design_window::FieldId;
using design_window::Inputs;
using design_window_test::Choose;
using design_window_test::InputsWith;
using design_window_test::TagOf;
using design_window_test::TextOf;

struct InputCase {
    const char* tag;
    FieldId field;
    const char* text;
    const char* error;              // a part of the reason, or "" for a good value
    const char* circuit = nullptr;  // the first circuit and chip model unless named
    const char* model = nullptr;
};

class ReadingInputs : public testing::TestWithParam<InputCase> {};

// A source resistance is read against the chip with the pin driven.
TEST_P(ReadingInputs, GoodTextsMakeTheRequestAndBadOnesSayWhy) {
    const InputCase& c = GetParam();
    Inputs inputs = design_window::InitialInputs();
    if (c.circuit) {
        ASSERT_TRUE(Choose(inputs, ChoiceId::Circuit, c.circuit));
    }
    if (c.model) {
        ASSERT_TRUE(Choose(inputs, ChoiceId::ChipModel, c.model));
    }
    TextOf(inputs, c.field) = c.text;
    if (c.field == FieldId::ControlSource) TextOf(inputs, FieldId::Control) = "3 V";
    const design_window::ReadResult read = design_window::ReadRequest(inputs);
    for (std::size_t i = 0; i < design_window::kFieldCount; ++i)
        if (i != static_cast<std::size_t>(c.field)) {
            EXPECT_EQ(read.errors[i], "") << i;
        }
    const std::string& error = read.errors[static_cast<std::size_t>(c.field)];
    if (*c.error) {
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_FALSE(read.request);
    } else {
        EXPECT_EQ(error, "");
        EXPECT_TRUE(read.request);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadingInputs,
    testing::Values(
        InputCase{"RKM resistor limit", FieldId::RMin, "4k7", ""},
        InputCase{"two prefixes", FieldId::Target, "4k7k", "prefix"},
        InputCase{"negative supply", FieldId::Supply, "-5 V", "\"-5 V\""},
        InputCase{"empty resistor limit", FieldId::RMax, "", "empty"},
        InputCase{"zero tolerance", FieldId::RTolerance, "0 %", ""},
        InputCase{"low above high", FieldId::Temperature, "70:0", "\"70:0\""},
        InputCase{"an empty optional", FieldId::Duty, "  ", ""},
        // The command line's own limits, from the design core.
        InputCase{"tolerance of 150 %", FieldId::RTolerance, "150", "below 100 %"},
        InputCase{"tolerance just below 100 %", FieldId::CTolerance, "99.9", ""},
        InputCase{"duty of 100 %", FieldId::Duty, "100", "below 100 %"},
        InputCase{"10^99 Hz", FieldId::Target, "1e99", "no 555-family timer"},
        InputCase{"3 MHz, the fastest", FieldId::Target, "3M", ""},
        InputCase{"3.1 MHz", FieldId::Target, "3.1M", "above 3 MHz"},
        InputCase{"a period over a day", FieldId::Target, "1u", "below 10 µHz"},
        InputCase{"an empty sweep potentiometer", FieldId::SweepPot, "", ""},
        InputCase{"a sweep potentiometer", FieldId::SweepPot, "470k", ""},
        InputCase{"a negative sweep potentiometer", FieldId::SweepPot, "-1k", "\"-1k\""},
        // As --stray reads it: a capacitance, none allowed.
        InputCase{"no stray capacitance", FieldId::Stray, "0", ""},
        InputCase{"a stray of 22 pF", FieldId::Stray, "22 pF", ""},
        InputCase{"a negative stray", FieldId::Stray, "-5p", "\"-5p\""},
        InputCase{"a stray in ohms", FieldId::Stray, "10 k\u03a9", "\u03a9"},
        InputCase{"an empty stray", FieldId::Stray, "", "empty"},
        // The diode and the control pin, as --diode, --control and --control-r read them.
        InputCase{"diode of the table", FieldId::Diode, "1N914", "", "AstableDiode", "ne555"},
        InputCase{"a fixed drop", FieldId::Diode, "ideal:0.7", "", "AstableDiode", "ideal"},
        InputCase{"no such diode", FieldId::Diode, "1n4007", "not a diode of the table (1n4148",
                  "AstableDiode", "ideal"},
        InputCase{"a drop of 5 V", FieldId::Diode, "ideal:5", "not a diode", "AstableDiode",
                  "ideal"},
        InputCase{"no diode", FieldId::Diode, "", "not a diode", "AstableDiode", "ideal"},
        // The diode input counts for AstableDiode only.
        InputCase{"a diode AstableV1 has not", FieldId::Diode, "x", "", "AstableV1", "ideal"},
        InputCase{"a control voltage", FieldId::Control, "3 V", "", "AstableV1", "ne555"},
        InputCase{"a control range", FieldId::Control, "1:4", "", "AstableV2", "ideal"},
        InputCase{"at the supply", FieldId::Control, "5", "below the 5 V supply", "AstableV1",
                  "ne555"},
        InputCase{"at ground", FieldId::Control, "0", "above 0 V", "AstableV1", "ideal"},
        InputCase{"a range past the supply", FieldId::Control, "1:6", "below the 5 V supply",
                  "AstableV2", "ideal"},
        InputCase{"a range of one voltage", FieldId::Control, "2:2",
                  "low end must be below the high end", "AstableV1", "ideal"},
        InputCase{"a range upside down", FieldId::Control, "4:1", "low end above high end",
                  "AstableV1", "ideal"},
        InputCase{"in the window model", FieldId::Control, "3 V", "no control pin", "AstableV1",
                  "window"},
        InputCase{"not a voltage", FieldId::Control, "3 A", "A", "AstableV1", "ideal"},
        InputCase{"a source resistance", FieldId::ControlSource, "10k", "", "AstableV1", "tlc555"},
        InputCase{"a negative source", FieldId::ControlSource, "-1k", "\"-1k\"", "AstableV1",
                  "ideal"}),
    [](const testing::TestParamInfo<InputCase>& info) { return TagOf(info.param.tag); });

TEST(ReadingInputs, TheRequestHoldsWhatWasTyped) {
    Inputs inputs = design_window::InitialInputs();
    const auto set = [&inputs](FieldId id, const char* text) {
        inputs.texts[static_cast<std::size_t>(id)] = text;
    };
    set(FieldId::Supply, "12 V");
    set(FieldId::Target, "2.2k");
    set(FieldId::Duty, "60%");
    set(FieldId::RMin, "4k7");
    set(FieldId::CMax, "10u");
    set(FieldId::PotTolerance, "5 %");
    set(FieldId::Temperature, "-40:85");
    const std::optional<design_window::DesignRequest> request =
        design_window::ReadRequest(inputs).request;
    ASSERT_TRUE(request);
    EXPECT_EQ(request->options.supplyVolts, 12);
    EXPECT_EQ(request->target.kind, design::TargetKind::Frequency);
    EXPECT_EQ(request->target.value, 2200);
    EXPECT_EQ(request->target.dutyPercent, 60);
    EXPECT_EQ(request->options.rMin, 4700);
    EXPECT_DOUBLE_EQ(request->options.cMax, 10e-6);
    EXPECT_EQ(request->tolerances.potPercent, 5);
    EXPECT_EQ(request->tolerances.tempLoCelsius, -40);
    EXPECT_EQ(request->tolerances.tempHiCelsius, 85);
}

// The stray capacitance and the capacitor kind reach the request as
// orvanta-cli's --stray and --cap-kind read the same texts; the kind box's
// first item leaves the kind to each design's value.
TEST(ReadingInputs, StrayAndCapacitorKindAreReadAsTheCommandLineReadsThem) {
    const std::vector<design_window::ChoiceItem> kinds =
        design_window::ChoiceItems(design_window::ChoiceId::CapKind);
    ASSERT_EQ(kinds.size(), design::AllCapKinds().size() + 1);
    EXPECT_EQ(design_window::InitialChoice(design_window::ChoiceId::CapKind), 0);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        Inputs inputs = design_window::InitialInputs();
        inputs.choices[static_cast<std::size_t>(design_window::ChoiceId::CapKind)] = int(i);
        inputs.texts[static_cast<std::size_t>(FieldId::Stray)] = "22p";
        const std::optional<design_window::DesignRequest> request =
            design_window::ReadRequest(inputs).request;
        ASSERT_TRUE(request) << kinds[i].text;
        EXPECT_EQ(
            request->options.strayFarads,
            design::ParseValue("22p", design::Unit::Farad, design::Domain::NonNegative).value);
        if (i == 0) {
            EXPECT_FALSE(request->options.capKind) << kinds[i].text;
        } else {
            EXPECT_EQ(request->options.capKind, design::FindCapKind(kinds[i].text))
                << kinds[i].text;
        }
        EXPECT_GT(design_window::CapKindNote(kinds[i].value).size(), 20u) << kinds[i].text;
    }
    // The first texts are the command line's defaults.
    const std::optional<design_window::DesignRequest> initial =
        design_window::ReadRequest(design_window::InitialInputs()).request;
    ASSERT_TRUE(initial);
    EXPECT_DOUBLE_EQ(initial->options.strayFarads, design::defaults::kStrayFarads.value);
    EXPECT_FALSE(initial->options.capKind);
}

// A pair that cannot hold together marks both its fields, whichever was
// typed; a minimum brought back under the maximum clears both.
TEST(ReadingInputs, AMinimumAboveItsMaximumMarksBoth) {
    for (auto [min, max, minText, maxText, fixed] :
         {std::tuple{FieldId::RMin, FieldId::RMax, "2M", "1M", "1k"},
          std::tuple{FieldId::CMin, FieldId::CMax, "1u", "100n", "10n"}}) {
        Inputs inputs = design_window::InitialInputs();
        TextOf(inputs, min) = minText;
        TextOf(inputs, max) = maxText;
        design_window::ReadResult read = design_window::ReadRequest(inputs);
        EXPECT_FALSE(read.request);
        EXPECT_EQ(read.errors[static_cast<std::size_t>(min)], "the minimum is above the maximum");
        EXPECT_EQ(read.errors[static_cast<std::size_t>(max)], "the minimum is above the maximum");
        TextOf(inputs, min) = fixed;
        read = design_window::ReadRequest(inputs);
        EXPECT_TRUE(read.request) << fixed;
        EXPECT_EQ(read.errors[static_cast<std::size_t>(min)], "");
        EXPECT_EQ(read.errors[static_cast<std::size_t>(max)], "");
    }
}

// The target kind decides: a fixed target ignores a filled tuning range, and
// a range asks for one, ignoring the target and duty.
TEST(ReadingInputs, TheTargetKindChoosesWhatIsRead) {
    Inputs inputs = design_window::InitialInputs();
    const auto text = [&inputs](FieldId id) -> std::string& {
        return inputs.texts[static_cast<std::size_t>(id)];
    };
    text(FieldId::TuningRange) = "200:2k";
    text(FieldId::Duty) = "60";
    std::optional<design_window::DesignRequest> request =
        design_window::ReadRequest(inputs).request;
    ASSERT_TRUE(request);
    EXPECT_EQ(request->target.kind, design::TargetKind::Frequency);
    EXPECT_EQ(request->target.dutyPercent, 60);

    inputs.choices[static_cast<std::size_t>(design_window::ChoiceId::TargetKind)] =
        static_cast<int>(design_window::TargetChoice::Range);
    text(FieldId::Target) = "fast";  // not read in a range
    request = design_window::ReadRequest(inputs).request;
    ASSERT_TRUE(request);
    EXPECT_EQ(request->target.kind, design::TargetKind::Range);
    EXPECT_EQ(request->target.lo, 200);
    EXPECT_EQ(request->target.hi, 2000);
    EXPECT_FALSE(request->target.dutyPercent);

    text(FieldId::TuningRange) = "";
    const design_window::ReadResult empty = design_window::ReadRequest(inputs);
    EXPECT_FALSE(empty.request);
    EXPECT_NE(empty.errors[static_cast<std::size_t>(FieldId::TuningRange)], "");
}

// The diode and the control pin reach the request as orvanta-cli's --diode,
// --control and --control-r read them; a control range is the sweep's for a
// fixed target and the design's for a tuning range.
TEST(ReadingInputs, TheDiodeAndTheControlPinFillTheRequest) {
    Inputs inputs = InputsWith({"circuit=AstableDiode", "chipModel=ideal"});
    TextOf(inputs, FieldId::Target) = "2k";
    TextOf(inputs, FieldId::Duty) = "30 %";
    TextOf(inputs, FieldId::Diode) = "ideal:0.65";
    TextOf(inputs, FieldId::Control) = "2.5";
    TextOf(inputs, FieldId::ControlSource) = "1k";
    std::optional<design_window::DesignRequest> request =
        design_window::ReadRequest(inputs).request;
    ASSERT_TRUE(request);
    EXPECT_EQ(request->circuit, design::Circuit::AstableDiode);
    EXPECT_EQ(request->target.dutyPercent, 30);
    EXPECT_EQ(request->options.diode, *design::ParseDiode("ideal:0.65"));
    EXPECT_EQ(request->options.control.volts.value_or(0), 2.5);
    EXPECT_EQ(request->options.control.sourceOhms, 1000);
    EXPECT_FALSE(request->controlSpan);
    EXPECT_EQ(design_window::NodeOf(*request).control.volts.value_or(0), 2.5);
    EXPECT_EQ(design_window::NodeOf(*request).diode, request->options.diode);

    // A range: the sweep's for a fixed target, the design's for a tuning range.
    TextOf(inputs, FieldId::Control) = "1:4";
    request = design_window::ReadRequest(inputs).request;
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->options.control.Driven());
    ASSERT_TRUE(request->controlSpan);
    EXPECT_EQ(request->controlSpan->hi, 4);
    EXPECT_FALSE(request->options.controlRange);
    inputs.choices[static_cast<std::size_t>(design_window::ChoiceId::TargetKind)] =
        static_cast<int>(design_window::TargetChoice::Range);
    TextOf(inputs, FieldId::TuningRange) = "1k:3k";
    request = design_window::ReadRequest(inputs).request;
    ASSERT_TRUE(request);
    ASSERT_TRUE(request->options.controlRange);
    EXPECT_EQ(request->options.controlRange->lo, 1);
    EXPECT_EQ(request->options.controlRange->hi, 4);
    // Its table row is timed at the fast end, 1 V: so are its plots.
    EXPECT_EQ(design_window::NodeOf(*request).control.volts.value_or(0), 1);
    EXPECT_NE(design_window::RequestText(*request).find(
                  "over a control voltage of 1 V to 4 V through 1 k\u03a9 ("),
              std::string::npos)
        << design_window::RequestText(*request);
}

struct SwitchCase {
    const char* tag;
    int from, to;  // circuit choice indexes: 0 AstableV1, 1 Monostable, 2 AstableV2
    const char* target;
    const char* range;
    const char* targetAfter;
    const char* rangeAfter;
    double asked;  // what the new target asks, in Hz or s; 0 for a target cleared
};

class SwitchingCircuits : public testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchingCircuits, ConvertTheTargetOrClearIt) {
    const SwitchCase& c = GetParam();
    Inputs inputs = design_window::InitialInputs();
    inputs.choices[static_cast<std::size_t>(design_window::ChoiceId::Circuit)] = c.from;
    inputs.texts[static_cast<std::size_t>(FieldId::Target)] = c.target;
    inputs.texts[static_cast<std::size_t>(FieldId::TuningRange)] = c.range;
    const Inputs after = design_window::WithCircuit(inputs, c.to);
    EXPECT_EQ(after.choices[static_cast<std::size_t>(design_window::ChoiceId::Circuit)], c.to);
    EXPECT_EQ(after.texts[static_cast<std::size_t>(FieldId::Target)], c.targetAfter);
    EXPECT_EQ(after.texts[static_cast<std::size_t>(FieldId::TuningRange)], c.rangeAfter);
    // Read in the new circuit's unit; a cleared target is refused, never
    // taken for another.
    const design_window::ReadResult read = design_window::ReadRequest(after);
    if (c.asked == 0) {
        EXPECT_FALSE(read.request);
        EXPECT_NE(read.errors[static_cast<std::size_t>(FieldId::Target)], "");
        return;
    }
    ASSERT_TRUE(read.request) << read.errors[static_cast<std::size_t>(FieldId::Target)];
    EXPECT_EQ(read.request->circuit, design_window::CircuitOf(after));
    EXPECT_DOUBLE_EQ(read.request->target.value, c.asked);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SwitchingCircuits,
    testing::Values(
        // 1 kHz is a 1 ms period; 200 Hz to 2 kHz are 5 ms to 500 µs.
        SwitchCase{"1 kHz to a 1 ms pulse", 0, 1, "1k", "200:2k", "1.000 ms", "500.0 µs:5.000 ms",
                   1e-3},
        SwitchCase{"10 ms pulse to 100 Hz", 1, 2, "10ms", "", "100.0 Hz", "", 100},
        SwitchCase{"10 ms pulse to 100 Hz on AstableV1", 1, 0, "10ms", "", "100.0 Hz", "", 100},
        SwitchCase{"a 2000 s pulse from 0.5 mHz, in seconds", 0, 1, "0.5 mHz", "", "2000 s", "",
                   2000},
        SwitchCase{"between astables, kept as typed", 0, 2, "1k", "200:2k", "1k", "200:2k", 1000},
        SwitchCase{"a text that does not read is cleared", 0, 1, "1,5k", "fast", "", "", 0},
        SwitchCase{"the same circuit", 1, 1, "10ms", "", "10ms", "", 0.01}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return TagOf(info.param.tag); });

// --- The inputs that count ----------------------------------------------------

struct CountCase {
    const char* tag;
    const char* circuit;
    design_window::TargetChoice kind;
    std::vector<FieldId> unused;  // every other input counts
};

class InputsThatCount : public testing::TestWithParam<CountCase> {};

// The target, the duty (astables with R2) and the sweep's potentiometer for a
// fixed target; the tuning range for a range; the diode for AstableDiode.
TEST_P(InputsThatCount, FollowTheCircuitAndTargetKind) {
    const CountCase& c = GetParam();
    const design::Circuit circuit = *design::FindCircuit(c.circuit);
    for (const design_window::FieldSpec& spec : design_window::kFields) {
        const bool unused = std::find(c.unused.begin(), c.unused.end(), spec.id) != c.unused.end();
        EXPECT_EQ(design_window::FieldEnabled(spec.id, circuit, c.kind), !unused)
            << spec.objectName;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputsThatCount,
    testing::Values(CountCase{"AstableV1",
                              "AstableV1",
                              design_window::TargetChoice::Fixed,
                              {FieldId::TuningRange, FieldId::Diode}},
                    CountCase{"AstableV1 range",
                              "AstableV1",
                              design_window::TargetChoice::Range,
                              {FieldId::Target, FieldId::Duty, FieldId::SweepPot, FieldId::Diode}},
                    CountCase{"Monostable",
                              "Monostable",
                              design_window::TargetChoice::Fixed,
                              {FieldId::Duty, FieldId::TuningRange, FieldId::Diode}},
                    CountCase{"AstableV2",
                              "AstableV2",
                              design_window::TargetChoice::Fixed,
                              {FieldId::Duty, FieldId::TuningRange, FieldId::Diode}},
                    CountCase{"AstableDiode",
                              "AstableDiode",
                              design_window::TargetChoice::Fixed,
                              {FieldId::TuningRange}},
                    CountCase{"AstableDiode range",
                              "AstableDiode",
                              design_window::TargetChoice::Range,
                              {FieldId::Target, FieldId::Duty, FieldId::SweepPot}}),
    [](const testing::TestParamInfo<CountCase>& info) { return TagOf(info.param.tag); });

// --- What the inputs say they take ------------------------------------------------

// Every input and choice box has a tooltip that says what it takes; the
// model's note says what the model is.
TEST(InputNotes, EveryInputExplainsItself) {
    for (const design_window::FieldSpec& spec : design_window::kFields)
        EXPECT_GT(design_window::FieldTip(spec.id).size(), 20u) << spec.objectName;
    for (const design_window::ChoiceSpec& spec : design_window::kChoices)
        EXPECT_GT(spec.tip.size(), 20u) << spec.objectName;
    EXPECT_NE(design_window::FieldTip(FieldId::Diode).find("1n4148"), std::string::npos);
    EXPECT_NE(
        design_window::ModelNote(design::Model::Window).find("the calculator\u2019s own constants"),
        std::string::npos);
    EXPECT_EQ(design_window::ModelNote(design::Model::Ideal).rfind("ideal: ", 0), 0u);
}

}  // namespace
