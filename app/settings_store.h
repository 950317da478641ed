// The per-user settings store as the main window uses it: text values under
// a section and a key of the application's own store. The Qt layer keeps them
// in QSettings; the tests keep them in memory (tests/support).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

class SettingsStore {
  public:
    // The stored text, or nothing when the key is absent. A key stored with
    // the empty text gives the empty text.
    virtual std::optional<std::string> Read(std::string_view section, std::string_view key) = 0;
    virtual void Write(std::string_view section, std::string_view key, std::string_view text) = 0;
    // Makes the writes durable, all or none; false when that failed.
    virtual bool Commit() = 0;
    // Where the store lives, for messages.
    virtual std::string Location() const = 0;

  protected:
    ~SettingsStore() = default;
};

}  // namespace app
