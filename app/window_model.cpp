// Holds the element states and routes the events; the observer and the event
// sink are optional so that the model runs alone in tests.
#include "app/window_model.h"

#include <cmath>

namespace app {

WindowModel::WindowModel() : title_(view::kDesignTitle) {
    for (std::size_t i = 0; i < view::kElementCount; ++i) {
        elements_[i].text = view::kElements[i].caption;
        elements_[i].visible = view::kElements[i].visible;
    }
}

void WindowModel::Show() {
    shown_ = true;
    if (observer_) observer_->Shown();
}

void WindowModel::SetTitle(std::string_view title) {
    if (title_ == title) return;
    title_.assign(title);
    if (observer_) observer_->TitleChanged();
}

static bool IsPlaceable(float twips) {
    return std::isfinite(twips) && std::fabs(twips) <= WindowModel::kMaxPositionTwips;
}

bool WindowModel::SetTop(float twips) {
    if (!IsPlaceable(twips)) return false;
    top_ = twips;
    if (observer_) observer_->PositionChanged();
    return true;
}

bool WindowModel::SetLeft(float twips) {
    if (!IsPlaceable(twips)) return false;
    left_ = twips;
    if (observer_) observer_->PositionChanged();
    return true;
}

void WindowModel::SetText(ElementId id, std::string_view text) {
    std::string& current = elements_[id].text;
    if (current == text) return;  // nothing to repaint
    current.assign(text);
    if (observer_) observer_->TextChanged(id);
}

void WindowModel::SetVisible(ElementId id, bool visible) {
    if (elements_[id].visible == visible) return;
    elements_[id].visible = visible;
    if (observer_) observer_->VisibleChanged(id);
}

bool WindowModel::SetScrollValue(int value) {
    if (value < view::kScrollMin || value > view::kScrollMax) return false;
    if (value == scrollValue_) return true;
    scrollValue_ = static_cast<std::int16_t>(value);
    if (observer_) observer_->ScrollValueChanged();
    if (events_) events_->hsRV1_Change();
    return true;
}

void WindowModel::SelectOption(std::int16_t index) {
    if (index < 0 || index >= static_cast<std::int16_t>(view::ids::Opt1.size())) return;
    if (selectedOption_ != index) {
        selectedOption_ = index;
        if (observer_) observer_->OptionSelected();
    }
    if (events_) events_->Opt1_Click(index);
}

void WindowModel::UserTypes(ElementId id, std::string_view text) {
    elements_[id].text.assign(text);
}

void WindowModel::UserMoves(float top, float left) {
    if (IsPlaceable(top)) top_ = top;
    if (IsPlaceable(left)) left_ = left;
}

void WindowModel::UserPressesKey(std::int16_t keyAscii) {
    if (events_) events_->Form_KeyPress(keyAscii);
}

void WindowModel::UserDoubleClicks(ElementId id) {
    if (id == view::ids::lblRV1 && events_) events_->lblRV1_DblClick();
}

void WindowModel::UserChoosesMenu(Menu menu) {
    if (!events_) return;
    switch (menu) {
        case Menu::Exit: events_->mnuExit_Click(); break;
        case Menu::About: events_->mnuAbout_Click(); break;
    }
}

void WindowModel::UserBeginsDrag() {
    dragging_ = true;
    valueBeforeDrag_ = scrollValue_;
}

void WindowModel::UserDrags(int value) {
    if (!dragging_) UserBeginsDrag();
    if (value < view::kScrollMin || value > view::kScrollMax || value == scrollValue_) return;
    scrollValue_ = static_cast<std::int16_t>(value);
    if (events_) events_->hsRV1_scroll();
}

void WindowModel::UserEndsDrag() {
    if (!dragging_) return;
    dragging_ = false;
    if (scrollValue_ != valueBeforeDrag_ && events_) events_->hsRV1_Change();
}

}  // namespace app
