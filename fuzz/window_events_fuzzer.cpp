// The main window's logic under a sequence of user actions decoded from the
// input: no visible caption ever shows a non-number, and Exit&Save followed
// by a new start restores what was saved.
//
// One action a line, its first character saying which:
//   p<n>         decimal separator: 0 ".", 1 ",", 2 U+066B (before the start)
//   s<n>:<text>  stored setting n: frmTop frmLeft RVset RV1 RV2 Cap Opt RVal
//                (read at the start)
//   t<n>:<text>  typed into txtRV1, txtTop, txtBot or txtCap
//   v<n>         slider set to n (arrows, page clicks, keys)
//   b, d<n>, u   slider drag: begin, move to n, release
//   o<n>         option button n clicked
//   k[<n>]       key n pressed, Enter when no number follows
//   c            double click on the potentiometer's label
//   m<t>,<l>     window moved to top t, left l
//   a            About chosen
//   x            Exit&Save chosen, then the program starts again
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/form1.h"
#include "app/settings_table.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/form1_fixture.h"

namespace {

namespace ids = view::ids;
using test_support::Window;

constexpr std::size_t kMaxActions = 256;

constexpr view::ElementId kBoxes[] = {ids::txtRV1, ids::txtTop, ids::txtBot, ids::txtCap};

std::size_t Index(std::string_view arg, std::size_t count) {
    return arg.empty() ? 0 : static_cast<unsigned char>(arg.front()) % count;
}

// The text after "<n>:".
std::string_view Text(std::string_view arg) {
    return arg.size() > 2 ? arg.substr(2) : std::string_view();
}

template <typename T>
bool Number(std::string_view text, T& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc();
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A caption the user reads must be a plain number with its unit: no
// infinity, no NaN and no exponent, in any case.
void CheckCaption(std::string_view what, std::string_view caption) {
    std::string lower(caption);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (std::string_view bad : {"inf", "nan", "e+", "e-"})
        if (lower.find(bad) != std::string::npos) fuzz::Fail(what, caption);
    for (std::size_t i = 1; i + 1 < lower.size(); ++i) {
        if (lower[i] == 'e' && IsDigit(lower[i - 1]) && IsDigit(lower[i + 1]))
            fuzz::Fail(what, caption);
    }
}

void CheckCaptions(const Window& w) {
    CheckCaption("window title shows a non-number", w.model.Title());
    CheckCaption("lblRV1 shows a non-number", w.Text("lblRV1"));
    CheckCaption("lblFreq shows a non-number", w.Text("lblFreq"));
    CheckCaption("lblPer shows a non-number", w.Text("lblPer"));
    CheckCaption("lblDuty shows a non-number", w.Text("lblDuty"));
}

std::unique_ptr<Window> Start(test_support::MemorySettingsStore store, std::string_view separator) {
    auto w = std::make_unique<Window>(std::move(store), std::string(separator));
    w->form.Form_Load();
    CheckCaptions(*w);
    return w;
}

// The next start must show what Exit&Save kept. Positions are written with
// seven significant digits, so they come back to within that; and they are
// written with the locale's separator but read up to the first non-period, so
// under another separator a fraction of a twip (less than a pixel, and the
// toolkit only reports whole pixels) is lost.
void CheckRestart(const Window& saved, const Window& restarted, std::string_view separator) {
    if (!saved.errors.str().empty()) fuzz::Fail("saving failed", saved.errors.str());
    if (saved.shell.calls.empty() || saved.shell.calls.back() != "EndProgram")
        fuzz::Fail("Exit&Save did not end the program", "");
    for (view::ElementId box : kBoxes) {
        if (restarted.model.Text(box) != saved.model.Text(box))
            fuzz::Fail("an entry did not survive a restart", saved.model.Text(box));
    }
    if (restarted.model.ScrollValue() != saved.model.ScrollValue())
        fuzz::Fail("the slider did not survive a restart", "");
    if (restarted.form.Mode() != saved.form.Mode() ||
        restarted.model.SelectedOption() != saved.model.SelectedOption())
        fuzz::Fail("the circuit did not survive a restart", "");
    const float fraction = separator == "." ? 0.0f : 1.0f;
    const auto close = [&](float a, float b) {
        return std::fabs(a - b) <= std::fabs(a) * 1e-6f + fraction;
    };
    if (!close(saved.model.Top(), restarted.model.Top()) ||
        !close(saved.model.Left(), restarted.model.Left()))
        fuzz::Fail("the window position did not survive a restart", "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> actions;
    test_support::MemorySettingsStore store;
    std::string_view separator = fuzz::kSeparators[0];
    for (std::size_t begin = 0; begin < input.size() && actions.size() < kMaxActions;) {
        std::size_t end = input.find('\n', begin);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(begin, end - begin);
        begin = end + 1;
        if (line.empty()) continue;
        const std::string_view arg = line.substr(1);
        if (line.front() == 'p')
            separator = fuzz::Separator(static_cast<std::uint8_t>(Index(arg, 3)));
        else if (line.front() == 's')
            store.Write(app::kSettingsSection,
                        app::kSettings[Index(arg, app::kSettings.size())].key, Text(arg));
        else
            actions.push_back(line);
    }

    std::unique_ptr<Window> w = Start(std::move(store), separator);
    for (std::string_view line : actions) {
        const std::string_view arg = line.substr(1);
        int n = 0;
        switch (line.front()) {
            case 't': w->model.UserTypes(kBoxes[Index(arg, 4)], Text(arg)); break;
            case 'v':
                if (Number(arg, n)) w->model.SetScrollValue(n);
                break;
            case 'b': w->model.UserBeginsDrag(); break;
            case 'd':
                if (Number(arg, n)) w->model.UserDrags(n);
                break;
            case 'u': w->model.UserEndsDrag(); break;
            case 'o': {
                std::int16_t index = 0;
                if (Number(arg, index)) w->model.SelectOption(index);
                break;
            }
            case 'k': {
                std::int16_t key = app::kEnterKeyAscii;
                if (arg.empty() || Number(arg, key)) w->model.UserPressesKey(key);
                break;
            }
            case 'c': w->model.UserDoubleClicks(ids::lblRV1); break;
            case 'm': {
                float top = 0;
                float left = 0;
                const std::size_t comma = arg.find(',');
                if (comma != std::string_view::npos && Number(arg.substr(0, comma), top) &&
                    Number(arg.substr(comma + 1), left))
                    w->model.UserMoves(top, left);
                break;
            }
            case 'a': w->model.UserChoosesMenu(app::Menu::About); break;
            case 'x': {
                w->model.UserChoosesMenu(app::Menu::Exit);
                std::unique_ptr<Window> next = Start(w->store, separator);
                CheckRestart(*w, *next, separator);
                w = std::move(next);
                break;
            }
            default: break;
        }
        CheckCaptions(*w);
    }
    return 0;
}
