// Starts the calculator's controller as the window does (Form_Load) on an
// in-memory window and reads back what it shows.
#include "cli/calculator.h"

#include <sstream>

#include "app/form1.h"
#include "app/window_model.h"
#include "calc/numeric_text.h"
#include "cli/saved_settings.h"

namespace cli {

namespace {
// The calculator asks its shell only from the menu, which a run never opens.
class NoShell final : public app::Shell {
  public:
    void ShowAbout() override {}
    void EndProgram() override {}
};
}  // namespace

CalculatorCaptions ShowCalculator(const CalculatorSettings& settings) {
    SavedSettings saved;
    if (settings.pot) saved.Save("RVset", *settings.pot);
    if (settings.r1) saved.Save("RV1", *settings.r1);
    if (settings.r2) saved.Save("RV2", *settings.r2);
    if (settings.cap) saved.Save("Cap", *settings.cap);
    saved.Save("Opt", calc::NumberText(static_cast<std::int16_t>(settings.circuit)));
    if (settings.wiper) saved.Save("RVal", calc::NumberText(*settings.wiper));

    app::WindowModel window;
    NoShell shell;
    std::ostringstream errors;
    app::Form1 form(window, saved, shell, settings.separator, errors);
    form.Form_Load();

    namespace ids = view::ids;
    return CalculatorCaptions{
        .title = std::string(window.Title()),
        .lblRV1 = std::string(window.Text(ids::lblRV1)),
        .lblFreq = std::string(window.Text(ids::lblFreq)),
        .lblPer = std::string(window.Text(ids::lblPer)),
        .lblDuty = std::string(window.Text(ids::lblDuty)),
        .lblbug = std::string(window.Text(ids::lblbug)),
    };
}

}  // namespace cli
