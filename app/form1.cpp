// Start-up, the event handlers and the recalculation of the main window.
#include "app/form1.h"

#include <optional>
#include <utility>

#include "calc/input_stage.h"
#include "view/visibility_lists.h"

namespace app {

namespace ids = view::ids;

Form1::Form1(WindowModel& window, SettingsStore& settings, Shell& shell, std::string separator,
             std::ostream& errors)
    : window_(window),
      settings_(settings),
      shell_(shell),
      separator_(std::move(separator)),
      errors_(errors) {
    window_.SetEvents(this);
}

void Form1::Form_Load() {
    window_.Show();
    GetMySettings();
    window_.SetVisible(ids::Line3, false);
    // Selecting the stored configuration's button runs Opt1_Click; a stored
    // mode outside the three circuits selects nothing and keeps the design view.
    if (mode_ >= 0 && mode_ < static_cast<std::int16_t>(ids::Opt1.size()))
        window_.SelectOption(mode_);
    UpdateRV1();
    Recalculate();
}

void Form1::Form_KeyPress(std::int16_t& KeyAscii) {
    if (KeyAscii != kEnterKeyAscii) return;
    UpdateRV1();
    Recalculate();
}

void Form1::hsRV1_Change() {
    UpdateRV1();
    Recalculate();
}

void Form1::hsRV1_scroll() {
    UpdateRV1();
    Recalculate();
}

void Form1::lblRV1_DblClick() {
    window_.SetScrollValue(500);
}

void Form1::Opt1_Click(std::int16_t Index) {
    mode_ = Index;
    for (const view::VisibilityStep& step : view::VisibilityList(Index))
        window_.SetVisible(step.element, step.visible);
    Recalculate();
}

void Form1::mnuAbout_Click() {
    shell_.ShowAbout();
}

void Form1::mnuExit_Click() {
    SaveMySettings();
    shell_.EndProgram();
}

void Form1::UpdateRV1() {
    if (calc::ComputeRV1(values_, window_.Text(ids::txtRV1), window_.ScrollValue(), separator_,
                         scratch_))
        window_.SetText(ids::lblRV1, scratch_);
}

void Form1::Recalculate() {
    ++recalculations_;
    UpdateRV1();
    calc::ConvertInputs(values_, window_.Text(ids::txtTop), window_.Text(ids::txtBot),
                        window_.Text(ids::txtCap));
    // A stored mode outside the three circuits computes nothing.
    if (const std::optional<calc::Circuit> circuit = calc::CircuitOfOption(mode_))
        calc::ShowResults(*circuit, values_, *this, separator_, scratch_);
}

void Form1::SetTitle(std::string_view title) {
    window_.SetTitle(title);
}

static ElementId LabelId(calc::ResultLabel label) {
    switch (label) {
        case calc::ResultLabel::Freq: return ids::lblFreq;
        case calc::ResultLabel::Period: return ids::lblPer;
        case calc::ResultLabel::Duty: return ids::lblDuty;
        case calc::ResultLabel::Diagnostics: break;
    }
    return ids::lblbug;
}

void Form1::SetCaption(calc::ResultLabel label, std::string_view caption) {
    window_.SetText(LabelId(label), caption);
}

std::string_view Form1::Caption(calc::ResultLabel label) const {
    return window_.Text(LabelId(label));
}

}  // namespace app
