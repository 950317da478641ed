// FormatNumber and NumberText against decimal expansions worked out here
// exactly, with a small big integer, over many random values and exact ties.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "calc/numeric_text.h"

namespace calc {
namespace {

// A two-byte separator also catches length arithmetic that assumes one byte.
constexpr std::string_view kTwoByteSeparator = "\xD9\xAB";
constexpr std::size_t kRandomValues = 100000;
constexpr std::size_t kTiesPerRow = 20000;
constexpr std::size_t kMismatchesShown = 10;

// Non-negative integers of any size, just enough to expand a binary value.
class BigInt {
  public:
    explicit BigInt(std::uint64_t value) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        limbs_.push_back(static_cast<std::uint32_t>(value >> 32));
    }

    void Multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    std::string Decimal() const {
        std::vector<std::uint32_t> rest = limbs_;
        std::string reversed;
        reversed.reserve(rest.size() * 10);
        for (;;) {
            while (!rest.empty() && rest.back() == 0) rest.pop_back();
            if (rest.empty()) break;
            std::uint64_t remainder = 0;
            for (std::size_t i = rest.size(); i-- > 0;) {
                const std::uint64_t current = (remainder << 32) | rest[i];
                rest[i] = static_cast<std::uint32_t>(current / 1000000000);
                remainder = current % 1000000000;
            }
            for (int d = 0; d < 9; ++d, remainder /= 10)
                reversed.push_back(static_cast<char>('0' + remainder % 10));
        }
        while (reversed.size() > 1 && reversed.back() == '0') reversed.pop_back();
        if (reversed.empty()) reversed = "0";
        return {reversed.rbegin(), reversed.rend()};
    }

  private:
    std::vector<std::uint32_t> limbs_;  // least significant first
};

// The exact value of a finite double in decimal. A double is m * 2^e; for a
// negative e that is m * 5^-e / 10^-e, so both cases are integer products.
struct Exact {
    bool negative = false;
    std::string integer;   // no leading zeros, "0" below one
    std::string fraction;  // every digit, no trailing zeros
};

Exact Expand(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    Exact x{(bits >> 63) != 0, "0", ""};
    if (mantissa == 0) return x;
    while (exponent < 0 && mantissa % 2 == 0) {
        mantissa /= 2;
        ++exponent;
    }
    BigInt n(mantissa);
    if (exponent >= 0) {
        for (int left = exponent; left > 0; left -= 31) n.Multiply(1u << std::min(left, 31));
        x.integer = n.Decimal();
        return x;
    }
    const auto scale = static_cast<std::size_t>(-exponent);
    for (int left = -exponent; left > 0; left -= 13) {
        std::uint32_t power = 1;
        for (int i = std::min(left, 13); i > 0; --i) power *= 5;
        n.Multiply(power);
    }
    std::string digits = n.Decimal();
    if (digits.size() <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
    x.integer = digits.substr(0, digits.size() - scale);
    x.fraction = digits.substr(digits.size() - scale);
    while (!x.fraction.empty() && x.fraction.back() == '0') x.fraction.pop_back();
    return x;
}

// Cuts `digits` to its first `keep` (at least one), rounding half to even on
// the digits dropped; true when the carry ran out of the front ("99" -> "00").
bool RoundHalfEven(std::string& digits, std::size_t keep) {
    if (digits.size() <= keep) {
        digits.append(keep - digits.size(), '0');
        return false;
    }
    const char first = digits[keep];
    const bool beyond_half = digits.find_first_not_of('0', keep + 1) != std::string::npos;
    const bool odd = (digits[keep - 1] - '0') % 2 == 1;
    const bool up = first > '5' || (first == '5' && (beyond_half || odd));
    digits.resize(keep);
    if (!up) return false;
    for (std::size_t i = keep; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

std::string ExpectedFixed(const Exact& x, std::size_t decimals, std::size_t required) {
    std::string digits = x.integer + x.fraction;
    std::size_t integer_digits = x.integer.size();
    if (RoundHalfEven(digits, integer_digits + decimals)) {
        digits.insert(0, 1, '1');
        ++integer_digits;
    }
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string fraction = digits.substr(integer_digits);
    while (fraction.size() > required && fraction.back() == '0') fraction.pop_back();
    std::string out = x.negative && !zero ? "-" : "";
    out += digits.substr(0, integer_digits);
    if (!fraction.empty()) out.append(kTwoByteSeparator).append(fraction);
    return out;
}

std::string SignificantDigits(const Exact& x) {
    const std::string digits = x.integer + x.fraction;
    const std::size_t lead = digits.find_first_not_of('0');
    return lead == std::string::npos ? "" : digits.substr(lead);
}

std::string ExpectedSignificant(const Exact& x, std::size_t precision) {
    std::string digits = x.integer + x.fraction;
    const std::size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos) return "0";
    digits.erase(0, lead);
    // The value is 0.digits * 10^point.
    long point = static_cast<long>(x.integer.size()) - static_cast<long>(lead);
    if (RoundHalfEven(digits, precision)) {
        digits.insert(0, 1, '1');
        digits.pop_back();
        ++point;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const auto count = static_cast<long>(digits.size());
    std::string out = x.negative ? "-" : "";
    if (point >= count) {
        out += digits;
        out.append(static_cast<std::size_t>(point - count), '0');
    } else if (point > 0) {
        out.append(digits, 0, static_cast<std::size_t>(point));
        out.append(kTwoByteSeparator);
        out.append(digits, static_cast<std::size_t>(point));
    } else {
        out.append("0").append(kTwoByteSeparator).append(static_cast<std::size_t>(-point), '0');
        out += digits;
    }
    return out;
}

// Random values, reproducible everywhere: only the generator's raw output is
// used, never a distribution, whose results the standard leaves open.
class Values {
  public:
    explicit Values(std::uint64_t seed) : random_(seed) {}

    std::uint64_t Below(std::uint64_t bound) { return random_() % bound; }
    bool Coin() { return (random_() & 1) != 0; }

    // Magnitudes spread evenly over the decades from 1e-12 to 1e18.
    template <typename T>
    T Spread() {
        constexpr int kFractionBits = std::numeric_limits<T>::digits - 1;
        using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
        for (;;) {
            const int exponent = -40 + static_cast<int>(Below(100));  // 2^-40 to 2^59
            const auto biased =
                static_cast<Bits>(exponent + std::numeric_limits<T>::max_exponent - 1);
            const auto fraction = static_cast<Bits>(random_() & ((Bits{1} << kFractionBits) - 1));
            const T magnitude =
                std::bit_cast<T>(static_cast<Bits>(biased << kFractionBits) | fraction);
            if (magnitude >= T(1e-12) && magnitude <= T(1e18))
                return Coin() ? -magnitude : magnitude;
        }
    }

    // Odd multiples of 2^-(decimals+1): exactly halfway between two values
    // with `decimals` decimals.
    double FixedTie(std::size_t decimals) {
        const std::uint64_t bits = random_() >> 11;
        const std::uint64_t odd = (bits >> Below(53)) | 1;
        const double value = std::ldexp(static_cast<double>(odd), -static_cast<int>(decimals) - 1);
        return Coin() ? -value : value;
    }

    // q * 2^-k whose exact expansion q * 5^k has precision + 1 digits ending
    // in 5: exactly halfway between two values of `precision` digits.
    double SignificantTie(std::size_t precision, int mantissa_bits) {
        for (;;) {
            const int k = static_cast<int>(Below(13));
            double low = std::pow(10.0, static_cast<double>(precision));
            double high = low * 10;
            for (int i = 0; i < k; ++i) {
                low /= 5;
                high /= 5;
            }
            high = std::min(high, std::ldexp(1.0, mantissa_bits));
            const auto first = static_cast<std::uint64_t>(std::ceil(low));
            const auto last = static_cast<std::uint64_t>(std::ceil(high));  // exclusive
            if (first >= last) continue;
            std::uint64_t q = first + Below(last - first);
            q = k == 0 ? q - q % 10 + 5 : q | 1;
            if (q >= last) continue;
            const double value = std::ldexp(static_cast<double>(q), -k);
            return Coin() ? -value : value;
        }
    }

  private:
    std::mt19937_64 random_;
};

struct Sample {
    double value;
    Exact exact;
};

template <typename T>
std::vector<Sample> RandomSamples(std::uint64_t seed) {
    Values values(seed);
    std::vector<Sample> samples;
    samples.reserve(kRandomValues);
    for (std::size_t i = 0; i < kRandomValues; ++i) {
        const double value = values.Spread<T>();
        samples.push_back({value, Expand(value)});
    }
    return samples;
}

const std::vector<Sample>& RandomDoubles() {
    static const std::vector<Sample> samples = RandomSamples<double>(0x5eed0555);
    return samples;
}

const std::vector<Sample>& RandomFloats() {
    static const std::vector<Sample> samples = RandomSamples<float>(0x5eed7555);
    return samples;
}

template <typename T>
std::vector<double> Extremes() {
    using limits = std::numeric_limits<T>;
    std::vector<double> out;
    for (T v : {limits::max(), limits::min(), limits::denorm_min(), T(0),
                std::nextafter(limits::min(), T(0))}) {
        out.push_back(v);
        out.push_back(-v);
    }
    return out;
}

// Collects mismatches so that a fault shows a few examples, not a flood.
class Mismatches {
  public:
    void Check(double value, const std::string& actual, const std::string& expected) {
        if (actual == expected) return;
        if (++count_ <= kMismatchesShown) {
            ADD_FAILURE() << "value " << std::hexfloat << value << std::defaultfloat << " ("
                          << value << "): got \"" << actual << "\", exact rounding gives \""
                          << expected << '"';
        }
    }
    std::size_t Count() const { return count_; }

  private:
    std::size_t count_ = 0;
};

// FormatNumber, for every pattern the display uses ----------------------------

struct PatternRow {
    const char* name;
    std::string_view pattern;
    std::size_t decimals;
    std::size_t required;
};
void PrintTo(const PatternRow& row, std::ostream* os) {
    *os << row.pattern;
}

class FormatCrossCheck : public testing::TestWithParam<PatternRow> {};

TEST_P(FormatCrossCheck, MatchesExactRoundingHalfToEven) {
    const PatternRow& row = GetParam();
    Mismatches mismatches;
    auto check = [&](double value, const Exact& exact) {
        mismatches.Check(value, FormatNumber(value, row.pattern, kTwoByteSeparator),
                         ExpectedFixed(exact, row.decimals, row.required));
    };
    for (const Sample& s : RandomDoubles()) check(s.value, s.exact);
    for (double v : Extremes<double>()) check(v, Expand(v));
    Values ties(0x7135 + row.decimals);
    for (std::size_t i = 0; i < kTiesPerRow; ++i) {
        const double v = ties.FixedTie(row.decimals);
        check(v, Expand(v));
    }
    EXPECT_EQ(mismatches.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatCrossCheck,
    testing::Values(PatternRow{"PotentiometerCaption", "##0.0", 1, 1},
                    PatternRow{"DutyCycle", "##0.0#", 2, 1},
                    PatternRow{"PeriodMicroseconds", "###0.0#", 2, 1},
                    PatternRow{"FrequencyOfAstableV2AndShortPulse", "#####0.0#", 2, 1},
                    PatternRow{"PeriodMillisecondsAndSeconds", "###0.0##", 3, 1},
                    PatternRow{"HighFrequencyAndPulseMilliseconds", "####0.0##", 3, 1},
                    PatternRow{"KilohertzAndPulseSeconds", "####0.0###", 4, 1},
                    PatternRow{"Hertz", "###0.0####", 5, 1},
                    PatternRow{"BelowOneHertz", "##0.0#####", 6, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// NumberText of singles and doubles ---------------------------------------------

struct SignificantRow {
    const char* name;
    std::size_t precision;
    int mantissa_bits;
    const std::vector<Sample>& (*samples)();
    std::vector<double> (*extremes)();
    std::function<std::string(double)> text;
};
void PrintTo(const SignificantRow& row, std::ostream* os) {
    *os << row.name;
}

class SignificantCrossCheck : public testing::TestWithParam<SignificantRow> {};

TEST_P(SignificantCrossCheck, MatchesExactRoundingHalfToEven) {
    const SignificantRow& row = GetParam();
    Mismatches mismatches;
    auto check = [&](double value, const Exact& exact) {
        mismatches.Check(value, row.text(value), ExpectedSignificant(exact, row.precision));
    };
    for (const Sample& s : row.samples()) check(s.value, s.exact);
    for (double v : row.extremes()) check(v, Expand(v));
    Values ties(0x7135 + row.precision);
    for (std::size_t i = 0; i < kTiesPerRow; ++i) {
        const double v = ties.SignificantTie(row.precision, row.mantissa_bits);
        const Exact exact = Expand(v);
        // The construction must really give a tie, or this row pins nothing.
        const std::string digits = SignificantDigits(exact);
        ASSERT_TRUE(digits.size() == row.precision + 1 && digits.back() == '5') << digits;
        check(v, exact);
    }
    EXPECT_EQ(mismatches.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    NumberText, SignificantCrossCheck,
    testing::Values(SignificantRow{"SingleToSevenDigits", 7, 24, RandomFloats, Extremes<float>,
                                   [](double v) {
                                       return NumberText(static_cast<float>(v), kTwoByteSeparator);
                                   }},
                    SignificantRow{"DoubleToFifteenDigits", 15, 53, RandomDoubles, Extremes<double>,
                                   [](double v) { return NumberText(v, kTwoByteSeparator); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace calc
