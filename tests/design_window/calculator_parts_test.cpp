// The calculator's saved parts as the window reads and writes them, through
// the calculator's settings table and as the calculator reads them; and the
// first inputs and bench line the window makes of them.
#include "design_window/calculator_parts.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>

#include "app/form1.h"
#include "app/settings_table.h"
#include "app/window_model.h"
#include "calc/numeric_text.h"
#include "design_window/design_session.h"
#include "tests/design_window/session_test_support.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/no_shell.h"

namespace {

using design_window::FieldId;
using design_window_test::TagOf;
using design_window_test::TextOf;

std::string Stored(const test_support::MemorySettingsStore& store, const char* key) {
    return store.entries.at({std::string(app::kSettingsSection), key});
}

TEST(CalculatorParts, TextsReadBackAsTheCalculatorReadsThem) {
    design_window::CalculatorParts parts;
    parts.circuit = calc::Circuit::Monostable;
    parts.r1Ohms = 4700;
    parts.r2Ohms = 2.2e6;
    parts.potOhms = 0;
    parts.capFarads = 100e-9;
    parts.wiper = 0;
    test_support::MemorySettingsStore store;
    store.Write(app::kSettingsSection, "frmTop", "1234");
    ASSERT_TRUE(design_window::SaveCalculatorParts(store, parts));
    EXPECT_EQ(Stored(store, "RV1"), "4.7");
    EXPECT_EQ(Stored(store, "RV2"), "2200");
    EXPECT_EQ(Stored(store, "Cap"), "0.1");
    EXPECT_EQ(Stored(store, "Opt"), "1");
    EXPECT_EQ(Stored(store, "RVal"), "0");
    EXPECT_EQ(Stored(store, "frmTop"), "1234");
    // The calculator's own reading: kilo-ohms and microfarads by ParseNumber.
    EXPECT_DOUBLE_EQ(calc::ParseNumber(Stored(store, "RV1")) * 1000, parts.r1Ohms);
    EXPECT_DOUBLE_EQ(calc::ParseNumber(Stored(store, "Cap")) * 1e-6, parts.capFarads);
    const design_window::CalculatorParts back = design_window::LoadCalculatorParts(store, ".");
    EXPECT_EQ(back.circuit, parts.circuit);
    EXPECT_DOUBLE_EQ(back.r1Ohms, parts.r1Ohms);
    EXPECT_DOUBLE_EQ(back.capFarads, parts.capFarads);
}

TEST(CalculatorParts, MissingOrUnusableSettingsKeepTheDefaults) {
    test_support::MemorySettingsStore store;
    store.Write(app::kSettingsSection, "Opt", "7");      // no such circuit
    store.Write(app::kSettingsSection, "RVal", "1500");  // beyond the slider: its own start
    store.Write(app::kSettingsSection, "RV1", "abc");    // reads as 0, as in the calculator
    const design_window::CalculatorParts parts = design_window::LoadCalculatorParts(store, ".");
    // The calculator's first start: circuit 0, 50 kΩ, 10 µF; the wiper where
    // the calculator leaves a slider it could not set.
    EXPECT_EQ(parts.circuit, calc::Circuit::AstableV1);
    EXPECT_EQ(parts.wiper, 50);
    EXPECT_EQ(parts.r1Ohms, 0);
    EXPECT_EQ(parts.r2Ohms, 50e3);
    EXPECT_EQ(parts.potOhms, 10e3);
    EXPECT_DOUBLE_EQ(parts.capFarads, 10e-6);
}

// The wiper the window starts from is the one the calculator's own start-up
// reads from the same store, in a "." and a "," locale alike.
class StoredWiper : public testing::TestWithParam<std::tuple<const char*, const char*>> {};

TEST_P(StoredWiper, IsTheOneTheCalculatorReads) {
    const auto [text, separator] = GetParam();
    test_support::MemorySettingsStore store;
    store.Write(app::kSettingsSection, "RVal", text);
    app::WindowModel window;
    test_support::NoShell shell;
    std::ostringstream errors;
    app::Form1 form(window, store, shell, separator, errors);
    form.Form_Load();
    EXPECT_EQ(design_window::LoadCalculatorParts(store, separator).wiper, window.ScrollValue());
}

INSTANTIATE_TEST_SUITE_P(Texts, StoredWiper,
                         testing::Combine(testing::Values("250", "260.6", "260,6", "2,6e2", " 7",
                                                          "1500", "x", ""),
                                          testing::Values(".", ",")),
                         [](const auto& info) {
                             const char* separator = std::get<1>(info.param);
                             std::string name = separator[0] == ',' ? "comma_" : "point_";
                             for (const char c : std::string(std::get<0>(info.param)))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name + "_" + std::to_string(info.index);
                         });

TEST(CalculatorParts, AFailedCommitIsReported) {
    test_support::MemorySettingsStore store;
    store.commitSucceeds = false;
    EXPECT_FALSE(design_window::SaveCalculatorParts(store, {}));
}

// What the calculator holds becomes the window's first inputs: its circuit,
// and the frequency and duty (or pulse) its parts give under the window's
// model at 5 V, worked by hand.
struct BenchCase {
    const char* tag;
    const char* settings;  // the calculator's, one "key=value" a line
    design::Circuit circuit;
    const char* target;
    const char* duty;
    const char* targetName;
};

class CalculatorInputs : public testing::TestWithParam<BenchCase> {};

TEST_P(CalculatorInputs, AskForWhatTheCalculatorHolds) {
    const BenchCase& c = GetParam();
    test_support::MemorySettingsStore store;
    std::istringstream lines(c.settings);
    for (std::string line; std::getline(lines, line);)
        store.Write(app::kSettingsSection, line.substr(0, line.find('=')),
                    line.substr(line.find('=') + 1));
    design_window::Inputs inputs =
        design_window::InputsFor(design_window::LoadCalculatorParts(store, "."));
    EXPECT_EQ(design_window::CircuitOf(inputs), c.circuit);
    EXPECT_EQ(TextOf(inputs, FieldId::Target), c.target);
    EXPECT_EQ(TextOf(inputs, FieldId::Duty), c.duty);
    EXPECT_EQ(design_window::TargetName(c.circuit), c.targetName);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CalculatorInputs,
    testing::Values(
        // 1.44 / ((10k + 2 * 47k) * 100 nF) and (10k + 47k) / 104k; the
        // potentiometer at wiper 0 adds nothing.
        BenchCase{"AstableV1", "RVset=100\nRV1=10\nRV2=47\nCap=0.1\nOpt=0\nRVal=0",
                  design::Circuit::AstableV1, "138.5 Hz", "54.81 %", "Target frequency"},
        // 1.1 * 100k * 1 uF; no duty for a pulse.
        BenchCase{"Monostable", "RV1=100\nCap=1\nOpt=1\nRVal=0", design::Circuit::Monostable,
                  "110.0 ms", "", "Target pulse width"}),
    [](const testing::TestParamInfo<BenchCase>& info) { return TagOf(info.param.tag); });

// The line under the inputs names what the calculator holds.
TEST(CalculatorInputs, TheBenchLineNamesTheParts) {
    design_window::CalculatorParts parts;
    parts.r1Ohms = 4700;
    parts.r2Ohms = 2.2e6;
    parts.potOhms = 10e3;
    parts.wiper = 250;
    parts.capFarads = 100e-9;
    EXPECT_EQ(design_window::BenchText(parts),
              "On the calculator: R1 4.7 k\u03a9, R2 2.2 M\u03a9, RV1 10 k\u03a9 at 250, C 100 nF");
}

}  // namespace
