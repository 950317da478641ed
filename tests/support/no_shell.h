// A shell that does nothing, for a main window whose About and Exit commands
// need no program around them (the benchmarks' windows).
#pragma once

#include "app/form1.h"

namespace test_support {

class NoShell final : public app::Shell {
  public:
    void ShowAbout() override {}
    void EndProgram() override {}
};

}  // namespace test_support
