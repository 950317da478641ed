// A settings store in memory, for the tests, fuzzers and benchmarks: what was
// written is read back, and a commit fails when told to.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/settings_store.h"

namespace test_support {

class MemorySettingsStore final : public app::SettingsStore {
  public:
    using Entries = std::map<std::pair<std::string, std::string>, std::string, std::less<>>;

    std::optional<std::string> Read(std::string_view section, std::string_view key) override {
        auto it = entries.find(std::pair{std::string(section), std::string(key)});
        if (it == entries.end()) return std::nullopt;
        return it->second;
    }
    void Write(std::string_view section, std::string_view key, std::string_view text) override {
        entries[{std::string(section), std::string(key)}] = std::string(text);
    }
    bool Commit() override { return commitSucceeds; }
    std::string Location() const override { return "memory"; }

    Entries entries;
    bool commitSucceeds = true;
};

}  // namespace test_support
