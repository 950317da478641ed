// The settings store on QSettings: organisation and application "Orvanta",
// native format, which on Linux is ~/.config/Orvanta/Orvanta.conf (or under
// $XDG_CONFIG_HOME). Writes reach the file only on Commit, atomically.
#pragma once

#include <QSettings>

#include "app/settings_store.h"

namespace app::qt {

class QtSettingsStore final : public SettingsStore {
  public:
    QtSettingsStore();

    std::optional<std::string> Read(std::string_view section, std::string_view key) override;
    void Write(std::string_view section, std::string_view key, std::string_view text) override;
    bool Commit() override;
    std::string Location() const override;

  private:
    QSettings settings_;
};

}  // namespace app::qt
