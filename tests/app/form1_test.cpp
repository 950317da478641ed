// The controller on the model: the start-up sequence, the handlers, and the
// configuration view.
#include "app/form1.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/form1_fixture.h"
#include "view/visibility_lists.h"

namespace app {
namespace {

using test_support::Window;
namespace ids = view::ids;

TEST(FormLoad, FirstStartShowsTheDefaultCircuit) {
    Window w;
    w.form.Form_Load();
    EXPECT_TRUE(w.model.IsShown());
    EXPECT_EQ(w.model.Top(), 0);
    EXPECT_EQ(w.model.Left(), 0);
    EXPECT_EQ(w.Text("txtRV1"), "10");
    EXPECT_EQ(w.model.ScrollValue(), 500);
    EXPECT_EQ(w.model.SelectedOption(), 0);
    EXPECT_EQ(w.model.Title(), "7555 V1.2  Freq = 1.44 / [(RV1+R1) + 2*R2] * C");
    EXPECT_EQ(w.Text("lblRV1"), "RV1= 5.0K");
    EXPECT_EQ(w.Text("lblFreq"), "0.929032 Hz");
    EXPECT_EQ(w.Text("lblPer"), "1.076 Sec");
    EXPECT_EQ(w.Text("lblDuty"), "67.74% Hi");
}

struct StartCase {
    const char* name;
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
    const char* opt;
    const char* rval;
    long recalculations;
    std::int16_t selected;
};

class StartUpTest : public ::testing::TestWithParam<StartCase> {};

// The slider moving in the settings load recalculates once, the option
// button's click once more, and the load's own last step always.
TEST_P(StartUpTest, RecalculatesTwoOrThreeTimes) {
    const StartCase& c = GetParam();
    Window w;
    w.Store("Opt", c.opt);
    w.Store("RVal", c.rval);
    w.form.Form_Load();
    EXPECT_EQ(w.form.Recalculations(), c.recalculations);
    EXPECT_EQ(w.model.SelectedOption(), c.selected);
}

INSTANTIATE_TEST_SUITE_P(Rows, StartUpTest,
                         ::testing::Values(StartCase{"SliderMovesAndCircuitChosen", "0", "500", 3,
                                                     0},
                                           StartCase{"SliderStaysAtFifty", "1", "50", 2, 1},
                                           StartCase{"NoCircuitChosen", "7", "500", 2, -1},
                                           StartCase{"NeitherMovesNorChooses", "7", "50", 1, -1}),
                         [](const auto& info) { return info.param.name; });

TEST(FormLoad, StoredModeOutsideTheCircuitsKeepsTheDesignView) {
    Window w;
    w.Store("Opt", "7");
    w.form.Form_Load();
    EXPECT_EQ(w.form.Mode(), 7);
    EXPECT_EQ(w.model.Title(), view::kDesignTitle);
    EXPECT_EQ(w.Text("lblFreq"), "Freq");
    EXPECT_EQ(w.Text("lblPer"), "Period");
    EXPECT_EQ(w.Text("lblRV1"), "RV1= 5.0K");
    for (const view::Element& e : view::kElements)
        EXPECT_EQ(w.model.IsVisible(view::Id(e.name)), e.name != "lblbug" && e.name != "Line3")
            << e.name;
    w.model.SelectOption(1);  // the user picks a circuit
    EXPECT_EQ(w.form.Mode(), 1);
    EXPECT_EQ(w.Text("lblPer"), "605.0 mSec");
}

TEST(KeyPress, EnterRecalculatesAndOtherKeysDoNot) {
    Window w;
    w.form.Form_Load();
    w.model.UserTypes(ids::txtCap, "20");
    w.model.UserPressesKey('a');
    w.model.UserPressesKey(27);
    EXPECT_EQ(w.Text("lblFreq"), "0.929032 Hz");
    w.model.UserPressesKey(13);
    EXPECT_EQ(w.Text("lblFreq"), "0.464516 Hz");
}

TEST(DoubleClick, CentresTheSliderAndRecalculatesOnlyWhenItMoves) {
    Window w;
    w.Store("RVal", "100");
    w.form.Form_Load();
    const long before = w.form.Recalculations();
    w.model.UserDoubleClicks(ids::lblRV1);
    EXPECT_EQ(w.model.ScrollValue(), 500);
    EXPECT_EQ(w.form.Recalculations(), before + 1);
    EXPECT_EQ(w.Text("lblRV1"), "RV1= 5.0K");
    w.model.UserDoubleClicks(ids::lblRV1);
    EXPECT_EQ(w.form.Recalculations(), before + 1);
}

TEST(Slider, DraggingUpdatesThePotentiometerAndResults) {
    Window w;
    w.form.Form_Load();
    w.model.UserBeginsDrag();
    w.model.UserDrags(1000);
    EXPECT_EQ(w.Text("lblRV1"), "RV1= 10.0K");
    EXPECT_EQ(w.Text("lblFreq"), "0.9 Hz");
    w.model.UserEndsDrag();
}

// Whatever was shown before, a circuit's list gives exactly its view.
TEST(Opt1Click, GivesEachCircuitsViewFromAnyEarlierView) {
    for (std::int16_t before = -1; before < 3; ++before)
        for (std::int16_t chosen = 0; chosen < 3; ++chosen) {
            Window w;
            w.form.Form_Load();
            if (before >= 0) w.model.SelectOption(before);
            w.model.SelectOption(chosen);
            Window alone;
            alone.form.Form_Load();
            alone.model.SelectOption(chosen);
            for (const auto& step : view::VisibilityList(chosen))
                EXPECT_EQ(w.model.IsVisible(step.element), step.visible)
                    << view::ElementAt(step.element).name << " after " << before;
            for (const view::Element& e : view::kElements)
                EXPECT_EQ(w.model.IsVisible(view::Id(e.name)),
                          alone.model.IsVisible(view::Id(e.name)))
                    << e.name;
        }
}

TEST(Opt1Click, IndexOutsideTheCircuitsChangesNoElementButRecalculates) {
    Window w;
    w.form.Form_Load();
    std::vector<bool> before;
    for (const view::Element& e : view::kElements)
        before.push_back(w.model.IsVisible(view::Id(e.name)));
    const long runs = w.form.Recalculations();
    w.form.Opt1_Click(3);
    EXPECT_EQ(w.form.Mode(), 3);
    EXPECT_EQ(w.form.Recalculations(), runs + 1);
    for (std::size_t i = 0; i < view::kElementCount; ++i)
        EXPECT_EQ(w.model.IsVisible(static_cast<view::ElementId>(i)), before[i]);
}

TEST(Opt1Click, HiddenTextBoxKeepsItsText) {
    Window w;
    w.form.Form_Load();
    w.model.UserTypes(ids::txtBot, "33");
    w.model.SelectOption(1);
    EXPECT_FALSE(w.model.IsVisible(ids::txtBot));
    w.model.SelectOption(0);
    EXPECT_EQ(w.Text("txtBot"), "33");
}

TEST(Menu, ExitSavesThenEndsAndAboutShowsTheWindow) {
    Window w;
    w.form.Form_Load();
    w.model.UserChoosesMenu(Menu::About);
    EXPECT_TRUE(w.store.entries.empty());
    w.model.UserChoosesMenu(Menu::Exit);
    EXPECT_EQ(w.shell.calls, (std::vector<std::string>{"ShowAbout", "EndProgram"}));
    EXPECT_EQ(w.store.entries.size(), 8u);
}

}  // namespace
}  // namespace app
