// A main window on the in-memory model and settings store, for tests and
// fuzzers of the controller without a toolkit.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/window_model.h"
#include "tests/support/memory_settings_store.h"

namespace test_support {

class FakeShell final : public app::Shell {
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

    app::WindowModel model;
    MemorySettingsStore store;
    FakeShell shell;
    std::ostringstream errors;
    app::Form1 form;
};

}  // namespace test_support
