// The window model's own rules: design values, setters that refuse, and the
// events that nest inside the setters that raise them.
#include "app/window_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

namespace ids = view::ids;

// Records each event with the slider value and selection seen at that moment.
class Recorder final : public WindowEvents {
  public:
    explicit Recorder(WindowModel& model) : model_(model) { model_.SetEvents(this); }
    void Form_KeyPress(std::int16_t& KeyAscii) override {
        Log("KeyPress " + std::to_string(KeyAscii));
    }
    void hsRV1_Change() override { Log("Change " + std::to_string(model_.ScrollValue())); }
    void hsRV1_scroll() override { Log("Scroll " + std::to_string(model_.ScrollValue())); }
    void lblRV1_DblClick() override { Log("DblClick"); }
    void Opt1_Click(std::int16_t Index) override {
        Log("Click " + std::to_string(Index) + " selected " +
            std::to_string(model_.SelectedOption()));
    }
    void mnuAbout_Click() override { Log("About"); }
    void mnuExit_Click() override { Log("Exit"); }
    void Log(std::string entry) { log.push_back(std::move(entry)); }

    std::vector<std::string> log;

  private:
    WindowModel& model_;
};

using Log = std::vector<std::string>;

TEST(WindowModel, StartsWithTheDesignValues) {
    WindowModel model;
    EXPECT_EQ(model.Title(), "7555 V1.2  Freq = 1.44 / [(RV1+R1) + 2*Rbot] * C");
    EXPECT_EQ(model.Text(ids::txtTop), "50");
    EXPECT_EQ(model.Text(ids::txtCap), "10");
    EXPECT_EQ(model.Text(view::Id("Label3")), "Period ");
    EXPECT_EQ(model.ScrollValue(), 50);
    EXPECT_EQ(model.SelectedOption(), WindowModel::kNoOption);
    EXPECT_FALSE(model.IsVisible(ids::lblbug));
    EXPECT_TRUE(model.IsVisible(ids::Line3));
}

TEST(WindowModel, ChangeIsRaisedInsideTheSetterOnlyForANewValue) {
    WindowModel model;
    Recorder events(model);
    EXPECT_TRUE(model.SetScrollValue(600));
    events.Log("returned");
    EXPECT_TRUE(model.SetScrollValue(600));
    EXPECT_EQ(events.log, (Log{"Change 600", "returned"}));
}

TEST(WindowModel, ValueOutsideTheRangeFailsAndChangesNothing) {
    WindowModel model;
    Recorder events(model);
    for (int value : {-1, 1001, 2000, -32768}) EXPECT_FALSE(model.SetScrollValue(value)) << value;
    EXPECT_TRUE(model.SetScrollValue(1000));
    EXPECT_TRUE(model.SetScrollValue(0));
    EXPECT_EQ(events.log, (Log{"Change 1000", "Change 0"}));
}

TEST(WindowModel, ClickIsRaisedInsideTheSelectionWithItsIndex) {
    WindowModel model;
    Recorder events(model);
    model.SelectOption(2);
    events.Log("returned");
    model.SelectOption(2);  // choosing the shown circuit again still clicks
    EXPECT_EQ(events.log, (Log{"Click 2 selected 2", "returned", "Click 2 selected 2"}));
}

TEST(WindowModel, DragScrollsAndTheReleaseChangesOnlyOnANewValue) {
    WindowModel model;
    Recorder events(model);
    model.UserBeginsDrag();
    model.UserDrags(60);
    model.UserDrags(70);
    model.UserEndsDrag();
    model.UserBeginsDrag();
    model.UserDrags(80);
    model.UserDrags(70);
    model.UserEndsDrag();  // back where the drag began: no Change
    EXPECT_EQ(events.log, (Log{"Scroll 60", "Scroll 70", "Change 70", "Scroll 80", "Scroll 70"}));
}

TEST(WindowModel, RefusesPositionsNoWindowCanTake) {
    WindowModel model;
    EXPECT_TRUE(model.SetTop(1935));
    for (float bad :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
          -std::numeric_limits<float>::infinity(), 1e30f})
        EXPECT_FALSE(model.SetTop(bad));
    EXPECT_EQ(model.Top(), 1935);
    EXPECT_TRUE(model.SetLeft(-120));
    EXPECT_EQ(model.Left(), -120);
}

TEST(WindowModel, TypingRaisesNothingAndTheMenuAndDoubleClickRaiseTheirEvents) {
    WindowModel model;
    Recorder events(model);
    model.UserTypes(ids::txtTop, "4.7k");
    model.UserDoubleClicks(ids::lblFreq);
    model.UserDoubleClicks(ids::lblRV1);
    model.UserChoosesMenu(Menu::About);
    model.UserChoosesMenu(Menu::Exit);
    model.UserPressesKey(65);
    EXPECT_EQ(model.Text(ids::txtTop), "4.7k");
    EXPECT_EQ(events.log, (Log{"DblClick", "About", "Exit", "KeyPress 65"}));
}

}  // namespace
}  // namespace app
