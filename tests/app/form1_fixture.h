// A main window on the in-memory model and settings store, for tests of the
// controller without a toolkit.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/settings_store.h"
#include "app/window_model.h"

namespace app::testing {

class FakeShell final : public Shell {
  public:
    void ShowAbout() override { calls.push_back("ShowAbout"); }
    void EndProgram() override { calls.push_back("EndProgram"); }
    std::vector<std::string> calls;
};

struct Window {
    explicit Window(MemorySettingsStore stored = {}, std::string separator = ".")
        : store(std::move(stored)), form(model, store, shell, std::move(separator), errors) {}

    std::string_view Text(std::string_view name) const { return model.Text(view::Id(name)); }
    void Store(const char* key, const char* text) { store.Write("Properties", key, text); }

    WindowModel model;
    MemorySettingsStore store;
    FakeShell shell;
    std::ostringstream errors;
    Form1 form;
};

}  // namespace app::testing
