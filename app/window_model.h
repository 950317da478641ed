// The main window as the program's logic sees it: named elements with the few
// properties the logic reads and sets, and the events they raise. The
// controller (Form1) works only on this model, so it runs without a toolkit;
// the Qt layer mirrors the model onto real widgets and feeds real input in.
//
// Events nest as on screen: setting the slider to a new value raises its
// Change event, and selecting an option button raises its Click event, before
// the setter returns.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "view/element_table.h"

namespace app {

using view::ElementId;

// The events of the main window that the program handles.
class WindowEvents {
  public:
    virtual void Form_KeyPress(std::int16_t& KeyAscii) = 0;
    virtual void hsRV1_Change() = 0;
    virtual void hsRV1_scroll() = 0;
    virtual void lblRV1_DblClick() = 0;
    virtual void Opt1_Click(std::int16_t Index) = 0;
    virtual void mnuAbout_Click() = 0;
    virtual void mnuExit_Click() = 0;

  protected:
    ~WindowEvents() = default;
};

// Told of every property the program changes, so that the screen follows.
// Changes the user makes through WindowModel's input calls are not echoed
// back, except where the change raises an event.
class WindowObserver {
  public:
    virtual void Shown() = 0;
    virtual void TitleChanged() = 0;
    virtual void PositionChanged() = 0;
    virtual void TextChanged(ElementId id) = 0;  // caption of a label, text of a text box
    virtual void VisibleChanged(ElementId id) = 0;
    virtual void ScrollValueChanged() = 0;
    virtual void OptionSelected() = 0;

  protected:
    ~WindowObserver() = default;
};

enum class Menu : std::uint8_t { Exit, About };

// The character code the Enter key gives, Return and the keypad's alike.
inline constexpr std::int16_t kEnterKeyAscii = 13;

class WindowModel {
  public:
    static constexpr std::int16_t kNoOption = -1;
    // The furthest a window may be placed from the screen's origin, in twips:
    // the largest coordinate a desktop window system takes.
    static constexpr float kMaxPositionTwips = 16777215.0f * view::kTwipsPerPixel;

    WindowModel();  // every element at its design values

    void SetEvents(WindowEvents* events) { events_ = events; }
    void SetObserver(WindowObserver* observer) { observer_ = observer; }

    // The window itself.
    bool IsShown() const { return shown_; }
    void Show();
    std::string_view Title() const { return title_; }
    void SetTitle(std::string_view title);
    float Top() const { return top_; }
    float Left() const { return left_; }
    // A position the window cannot take (not finite, or beyond the screen
    // coordinates a window system holds) is refused and changes nothing.
    bool SetTop(float twips);
    bool SetLeft(float twips);

    // Elements.
    std::string_view Text(ElementId id) const { return elements_[id].text; }
    void SetText(ElementId id, std::string_view text);
    bool IsVisible(ElementId id) const { return elements_[id].visible; }
    void SetVisible(ElementId id, bool visible);

    std::int16_t ScrollValue() const { return scrollValue_; }
    // Fails, changing nothing, outside the scroll bar's range; a new value
    // raises hsRV1_Change before this returns.
    bool SetScrollValue(int value);

    std::int16_t SelectedOption() const { return selectedOption_; }
    // Selects Opt1(index) and raises Opt1_Click(index) before returning.
    void SelectOption(std::int16_t index);

    // Input from the user, as the toolkit reports it.
    void UserTypes(ElementId id, std::string_view text);  // raises nothing
    void UserMoves(float top, float left);                // raises nothing
    void UserPressesKey(std::int16_t keyAscii);           // key preview: before the focused element
    void UserDoubleClicks(ElementId id);
    void UserChoosesMenu(Menu menu);
    // The slider's thumb: each movement during a drag raises Scroll; the
    // release raises Change when the thumb ends on a new value. Any other
    // change of value (arrows, page clicks, keys) goes through SetScrollValue.
    void UserBeginsDrag();
    void UserDrags(int value);
    void UserEndsDrag();

  private:
    struct ElementState {
        std::string text;
        bool visible = true;
    };

    WindowEvents* events_ = nullptr;
    WindowObserver* observer_ = nullptr;
    bool shown_ = false;
    std::string title_;
    float top_ = 0;
    float left_ = 0;
    std::array<ElementState, view::kElementCount> elements_;
    std::int16_t scrollValue_ = view::kScrollDesignValue;
    std::int16_t selectedOption_ = kNoOption;
    bool dragging_ = false;
    std::int16_t valueBeforeDrag_ = 0;
};

}  // namespace app
