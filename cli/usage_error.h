// How a command refuses its arguments: one line for standard error and exit
// status 2, with the offending text quoted so that it stays on that line.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace cli {

inline constexpr int kUsageExit = 2;
// A request understood but out of reach: the closest answer on standard
// output, the reason on standard error, exit status 1.
inline constexpr int kNotReachedExit = 1;

class NotReached : public std::runtime_error {
  public:
    NotReached(const std::string& reason, std::string output)
        : std::runtime_error(reason), output_(std::move(output)) {}
    const std::string& Output() const { return output_; }

  private:
    std::string output_;
};

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "OPTION "TEXT": WHY", the form of every refused value, TEXT quoted by
// calc::Quoted so that a hostile argument (a newline, ten thousand
// characters, bytes that are not UTF-8) cannot break the one-line message.
[[noreturn]] void RefuseValue(std::string_view option, std::string_view text, std::string_view why);

}  // namespace cli
