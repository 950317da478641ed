// The main window's controller: the start-up sequence, the handlers of the
// window's events, the recalculation and the settings. It owns the
// configuration `Mode` and the working values for the window's whole life and
// reaches the window only through the WindowModel it is given, so the same
// code runs under Qt and in the tests.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "app/settings_store.h"
#include "app/window_model.h"
#include "calc/timing_modes.h"
#include "calc/working_values.h"

namespace app {

// What the controller needs from the running program beyond its window.
class Shell {
  public:
    virtual void ShowAbout() = 0;   // modeless, one instance
    virtual void EndProgram() = 0;  // at once: every window closes, no handler runs after

  protected:
    ~Shell() = default;
};

class Form1 final : public WindowEvents, private calc::ResultDisplay {
  public:
    // `separator` is the user's decimal separator; `errors` receives the
    // program's one-line messages: a stored text refused, a failed save.
    Form1(WindowModel& window, SettingsStore& settings, Shell& shell, std::string separator,
          std::ostream& errors);
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    void Form_Load();

    void Form_KeyPress(std::int16_t& KeyAscii) override;
    void hsRV1_Change() override;
    void hsRV1_scroll() override;
    void lblRV1_DblClick() override;
    void Opt1_Click(std::int16_t Index) override;
    void mnuAbout_Click() override;
    void mnuExit_Click() override;

    void GetMySettings();
    void SaveMySettings();

    std::int16_t Mode() const { return mode_; }
    const calc::WorkingValues& Values() const { return values_; }
    // How many recalculations have run since the window was created.
    long Recalculations() const { return recalculations_; }

  private:
    void UpdateRV1();
    void Recalculate();

    // calc::ResultDisplay, onto the window's title and result labels.
    void SetTitle(std::string_view title) override;
    void SetCaption(calc::ResultLabel label, std::string_view caption) override;
    std::string_view Caption(calc::ResultLabel label) const override;

    WindowModel& window_;
    SettingsStore& settings_;
    Shell& shell_;
    const std::string separator_;
    std::ostream& errors_;

    std::int16_t mode_ = 0;
    calc::WorkingValues values_;
    std::string scratch_;  // reused by every recalculation
    long recalculations_ = 0;
};

}  // namespace app
