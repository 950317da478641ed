// The calculator's saved settings as the command line hands them over: the
// texts, wiper and circuit given as options, held in memory for one run. The
// controller reads them at start-up exactly as it reads the user's store;
// nothing is ever written to disk.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/settings_store.h"

namespace cli {

class SavedSettings final : public app::SettingsStore {
  public:
    // A setting of the window's own section, as the window would have saved it.
    void Save(std::string_view key, std::string text) {
        saved_[std::string(key)] = std::move(text);
    }

    std::optional<std::string> Read(std::string_view section, std::string_view key) override {
        if (section != kSection) return std::nullopt;
        auto it = saved_.find(key);
        if (it == saved_.end()) return std::nullopt;
        return it->second;
    }
    // The calculator only writes on exit, which a command-line run never
    // reaches; should it write, the text stays in this run's memory.
    void Write(std::string_view section, std::string_view key, std::string_view text) override {
        if (section == kSection) saved_[std::string(key)] = std::string(text);
    }
    bool Commit() override { return true; }
    std::string Location() const override { return "the command line"; }

  private:
    static constexpr std::string_view kSection = "Properties";
    std::map<std::string, std::string, std::less<>> saved_;
};

}  // namespace cli
