// Runs N recalculations of one kind and nothing else, for callgrind: the
// instructions of N and of 2N runs differ by N recalculations exactly, whatever
// the start-up costs.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "app/form1.h"
#include "app/window_model.h"
#include "calc/input_stage.h"
#include "calc/numeric_text.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/no_shell.h"

namespace {

using test_support::NoShell;

int Usage() {
    std::fputs("usage: orvanta_recalc_count enter|sweep|rv1 CIRCUIT(0-2) N\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Usage();
    const std::string kind = argv[1];
    int mode = -1;
    long count = -1;
    std::from_chars(argv[2], argv[2] + std::strlen(argv[2]), mode);
    std::from_chars(argv[3], argv[3] + std::strlen(argv[3]), count);
    if (mode < 0 || mode > 2 || count < 0) return Usage();

    app::WindowModel model;
    test_support::MemorySettingsStore store;
    NoShell shell;
    std::ostringstream errors;
    app::Form1 form(model, store, shell, ".", errors);
    store.Write("Properties", "Opt", calc::NumberText(static_cast<std::int16_t>(mode)));
    form.Form_Load();

    // The slider walks 500 -> 1000 -> 0 -> 500; a first lap brings every
    // caption to its longest, so the counted laps allocate as they would later.
    int value = 500;
    int direction = 1;
    auto next = [&] {
        if (value + direction > view::kScrollMax || value + direction < view::kScrollMin)
            direction = -direction;
        value += direction;
        return value;
    };
    for (int i = 0; i < 2000; ++i) model.SetScrollValue(next());

    if (kind == "enter") {
        for (long i = 0; i < count; ++i) model.UserPressesKey(app::kEnterKeyAscii);
    } else if (kind == "sweep") {
        for (long i = 0; i < count; ++i) model.SetScrollValue(next());
    } else if (kind == "rv1") {
        calc::WorkingValues values;
        std::string caption;
        for (long i = 0; i < count; ++i) {
            if (calc::ComputeRV1(values, model.Text(view::ids::txtRV1),
                                 static_cast<std::int16_t>(next()), ".", caption))
                model.SetText(view::ids::lblRV1, caption);
        }
    } else {
        return Usage();
    }
    return form.Recalculations() > 0 ? 0 : 1;
}
