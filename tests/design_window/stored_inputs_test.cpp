// The window's own inputs between starts: written under its own section by
// their names and items' texts, beside the calculator's untouched settings,
// read back as they were left; a stored value the window would refuse, or
// none, gives that input its first value.
#include "design_window/stored_inputs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/settings_table.h"
#include "design_window/design_session.h"
#include "tests/design_window/session_test_support.h"
#include "tests/support/memory_settings_store.h"

namespace {

using design_window::Inputs;
using design_window_test::InputsWith;
using design_window_test::Settings;
using design_window_test::TagOf;

struct RoundTripCase {
    const char* tag;
    Settings settings;  // each stored under its name as the text set
};

class StoredInputs : public testing::TestWithParam<RoundTripCase> {};

TEST_P(StoredInputs, ComeBackAsTheyWereLeftBesideTheCalculators) {
    test_support::MemorySettingsStore store;
    store.Write(app::kSettingsSection, "RV1", "10");
    const Inputs inputs = InputsWith(GetParam().settings);
    ASSERT_TRUE(design_window::SaveInputs(store, inputs));
    for (const std::string& setting : GetParam().settings) {
        const std::size_t equals = setting.find('=');
        EXPECT_EQ(store.entries.at({"Design", setting.substr(0, equals)}),
                  setting.substr(equals + 1));
    }
    const std::optional<Inputs> back = design_window::LoadInputs(store);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->choices, inputs.choices);
    EXPECT_EQ(back->texts, inputs.texts);
    EXPECT_EQ(store.entries.at({std::string(app::kSettingsSection), "RV1"}), "10");
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredInputs,
    testing::Values(RoundTripCase{"a tuning range with the bench inputs",
                                  {"circuit=AstableV2", "targetKind=Tuning range",
                                   "chipModel=ne555", "rSeries=E96", "tuningRange=200:2k",
                                   "rTolerance=5 %", "sweepPot=470k", "capKind=x7r", "stray=22p"}},
                    RoundTripCase{"the diode and the control pin",
                                  {"circuit=AstableDiode", "chipModel=tlc555", "diode=ideal:0.6",
                                   "control=1:3.5", "controlSource=2k2"}}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return TagOf(info.param.tag); });

TEST(StoredInputs, NoneUntilTheWindowStoresThemAndAFailedCommitIsReported) {
    test_support::MemorySettingsStore store;
    EXPECT_FALSE(design_window::LoadInputs(store));
    store.Write(app::kSettingsSection, "RV1", "10");
    EXPECT_FALSE(design_window::LoadInputs(store));
    store.commitSucceeds = false;
    EXPECT_FALSE(design_window::SaveInputs(store, design_window::InitialInputs()));
}

// One stored value changed by hand or by another version: a text its input
// would refuse or of any length, an item the box no longer lists, or a key
// missing (inputs kept before the window had it).
struct FallbackCase {
    const char* tag;
    const char* key;
    std::optional<std::string> text;  // none: the key is missing
    // Whether the inputs that come back solve: the window model, the chip
    // model's first item, has no AstableDiode.
    bool solves = true;
};

class StoredInputsFallBack : public testing::TestWithParam<FallbackCase> {};

// That input gets its first value; every other one is kept.
TEST_P(StoredInputsFallBack, ToTheFirstValueOfThatInputAlone) {
    const FallbackCase& c = GetParam();
    test_support::MemorySettingsStore store;
    const Inputs inputs =
        InputsWith({"circuit=AstableDiode", "chipModel=ne555", "target=2k", "capKind=film",
                    "stray=22p", "diode=1n914", "control=4", "controlSource=1k", "supply=6"});
    ASSERT_TRUE(design_window::SaveInputs(store, inputs));
    if (c.text)
        store.Write("Design", c.key, *c.text);
    else
        store.entries.erase({"Design", c.key});
    const std::optional<Inputs> back = design_window::LoadInputs(store);
    ASSERT_TRUE(back);
    const Inputs first = design_window::InitialInputs();
    for (const design_window::ChoiceSpec& spec : design_window::kChoices) {
        const auto i = static_cast<std::size_t>(spec.id);
        EXPECT_EQ(back->choices[i], spec.objectName == c.key ? first.choices[i] : inputs.choices[i])
            << spec.objectName;
    }
    for (const design_window::FieldSpec& spec : design_window::kFields) {
        const auto i = static_cast<std::size_t>(spec.id);
        EXPECT_EQ(back->texts[i], spec.objectName == c.key ? first.texts[i] : inputs.texts[i])
            << spec.objectName;
    }
    design_window::DesignSession session;
    EXPECT_EQ(session.Solve(*back) == design_window::DesignSession::Outcome::Solved, c.solves)
        << session.Status();
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredInputsFallBack,
    testing::Values(FallbackCase{"no such diode", "diode", "1n9999"},
                    FallbackCase{"a diode with a shell", "diode", "1n4148; rm -rf /"},
                    FallbackCase{"a control voltage in words", "control", "high"},
                    FallbackCase{"three ends", "control", "1:2:3"},
                    FallbackCase{"a source of minus one", "controlSource", "-1"},
                    FallbackCase{"a target in amperes", "target", "3 A"},
                    FallbackCase{"a megabyte", "diode", std::string(1 << 20, '1')},
                    FallbackCase{"a NUL inside", "supply", std::string("5\0V", 3)},
                    FallbackCase{"a chip model no longer listed", "chipModel", "ne556", false},
                    FallbackCase{"no capacitor kind kept", "capKind", std::nullopt},
                    FallbackCase{"no stray capacitance kept", "stray", std::nullopt}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return TagOf(info.param.tag); });

}  // namespace
