// Engineering text: every accepted form against its value, every rejected
// form against its exact message, formatting against hand-written text, and
// the round trip from a standard value to text and back.
#include "design/engineering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "design/series.h"

namespace {

using design::Domain;
using design::FormatPart;
using design::FormatResult;
using design::ParseRange;
using design::ParseValue;
using design::Unit;

struct ParseCase {
    const char* tag;
    std::string text;
    Unit unit;
    Domain domain;
    double value;
};

class ParseAccepts : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseAccepts, ReadsTheValue) {
    const ParseCase& c = GetParam();
    const auto r = ParseValue(c.text, c.unit, c.domain);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_DOUBLE_EQ(r.value, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ParseAccepts,
    testing::Values(
        ParseCase{"plain", "4700", Unit::Ohm, Domain::Positive, 4700},
        ParseCase{"decimal", "4.7k", Unit::Ohm, Domain::Positive, 4700},
        ParseCase{"spaceAndSymbol", "4.7 kΩ", Unit::Ohm, Domain::Positive, 4700},
        ParseCase{"ohmSign", "4.7k\u2126", Unit::Ohm, Domain::Positive, 4700},
        ParseCase{"ohmWord", "10 kohm", Unit::Ohm, Domain::Positive, 10000},
        ParseCase{"rkmKilo", "4k7", Unit::Ohm, Domain::Positive, 4700},
        ParseCase{"rkmUnit", "2R2", Unit::Ohm, Domain::Positive, 2.2},
        ParseCase{"rkmLeadingR", "R47", Unit::Ohm, Domain::Positive, 0.47},
        ParseCase{"rkmTrailingR", "47R", Unit::Ohm, Domain::Positive, 47},
        ParseCase{"rkmZeroOhm", "0R", Unit::Ohm, Domain::NonNegative, 0},
        ParseCase{"rkmMega", "1M5", Unit::Ohm, Domain::Positive, 1.5e6},
        ParseCase{"rkmNano", "4n7", Unit::Farad, Domain::Positive, 4.7e-9},
        ParseCase{"rkmWithUnit", "4n7F", Unit::Farad, Domain::Positive, 4.7e-9},
        ParseCase{"meg", "10meg", Unit::Ohm, Domain::Positive, 10e6},
        ParseCase{"megUpper", "2.2MEG", Unit::Ohm, Domain::Positive, 2.2e6},
        ParseCase{"milliNotMega", "1m", Unit::Ohm, Domain::Positive, 1e-3},
        ParseCase{"microU", "100u", Unit::Farad, Domain::Positive, 100e-6},
        ParseCase{"microSign", "100\u00b5F", Unit::Farad, Domain::Positive, 100e-6},
        ParseCase{"microGreek", "100\u03bcF", Unit::Farad, Domain::Positive, 100e-6},
        ParseCase{"pico", "220pF", Unit::Farad, Domain::Positive, 220e-12},
        ParseCase{"kilohertz", "1.5 kHz", Unit::Hertz, Domain::Positive, 1500},
        ParseCase{"megahertz", "2MHz", Unit::Hertz, Domain::Positive, 2e6},
        ParseCase{"giga", "1G", Unit::Hertz, Domain::Positive, 1e9},
        ParseCase{"seconds", "10 ms", Unit::Second, Domain::Positive, 0.01},
        ParseCase{"exponent", "1e3", Unit::Hertz, Domain::Positive, 1000},
        ParseCase{"exponentPrefix", "1e-3k", Unit::Hertz, Domain::Positive, 1},
        ParseCase{"leadingPoint", ".5", Unit::Volt, Domain::Positive, 0.5},
        ParseCase{"percent", "60%", Unit::Percent, Domain::Positive, 60},
        ParseCase{"percentBare", "1", Unit::Percent, Domain::NonNegative, 1},
        ParseCase{"zeroTolerance", "0", Unit::Percent, Domain::NonNegative, 0},
        ParseCase{"minusZeroIsZero", "-0", Unit::Percent, Domain::NonNegative, 0},
        ParseCase{"volts", "12V", Unit::Volt, Domain::Positive, 12},
        ParseCase{"negativeTemperature", "-40", Unit::Celsius, Domain::Any, -40},
        ParseCase{"celsius", "85 \u00b0C", Unit::Celsius, Domain::Any, 85},
        ParseCase{"ppm", "-200ppm", Unit::PpmPerCelsius, Domain::Any, -200},
        ParseCase{"surroundingSpaces", "  47k ", Unit::Ohm, Domain::Positive, 47000},
        // f is femto, as SPICE and engineers read it, not the farad.
        ParseCase{"femtoNotFarad", "100f", Unit::Farad, Domain::Positive, 100e-15},
        ParseCase{"femtoFarad", "100fF", Unit::Farad, Domain::Positive, 100e-15},
        ParseCase{"faradSymbol", "1F", Unit::Farad, Domain::Positive, 1},
        ParseCase{"lowerCaseUnitAfterMicro", "4.7uf", Unit::Farad, Domain::Positive, 4.7e-6},
        ParseCase{"lowerCaseUnitAfterKilo", "1khz", Unit::Hertz, Domain::Positive, 1000},
        // IEC 60062 codes with the letter first, for capacitors as for R47.
        ParseCase{"iecNanoFirst", "n47", Unit::Farad, Domain::Positive, 0.47e-9},
        ParseCase{"iecPicoFirst", "p5", Unit::Farad, Domain::Positive, 0.5e-12},
        ParseCase{"iecMicroFirst", "u1", Unit::Farad, Domain::Positive, 0.1e-6},
        ParseCase{"iecMicroFirstWithUnit", "u47F", Unit::Farad, Domain::Positive, 0.47e-6},
        ParseCase{"iecMegaFirst", "M47", Unit::Ohm, Domain::Positive, 0.47e6}),
    [](const auto& info) { return std::string(info.param.tag); });

struct RejectCase {
    const char* tag;
    std::string text;
    Unit unit;
    Domain domain;
    std::string message;
};

std::string Repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

class ParseRejects : public testing::TestWithParam<RejectCase> {};

TEST_P(ParseRejects, SaysWhy) {
    const RejectCase& c = GetParam();
    const auto r = ParseValue(c.text, c.unit, c.domain);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, c.message);
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
    // The reason alone is what follows the quoted text.
    EXPECT_EQ(r.error.substr(r.error.size() - r.reason.size()), r.reason);
    EXPECT_EQ(r.error.substr(r.error.size() - r.reason.size() - 2, 2), ": ");
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, ParseRejects,
    testing::Values(
        RejectCase{"empty", "", Unit::Ohm, Domain::Positive, "\"\": empty"},
        RejectCase{"blank", "   ", Unit::Ohm, Domain::Positive, "\"   \": empty"},
        RejectCase{"overflow", "1e999", Unit::Hertz, Domain::Positive, "\"1e999\": out of range"},
        RejectCase{"underflow", "1e-999", Unit::Hertz, Domain::Positive,
                   "\"1e-999\": out of range"},
        RejectCase{"overflowByPrefix", "1e308G", Unit::Hertz, Domain::Positive,
                   "\"1e308G\": out of range"},
        RejectCase{"minusZero", "-0", Unit::Farad, Domain::Positive,
                   "\"-0\": must be greater than zero"},
        RejectCase{"zeroCapacitance", "0", Unit::Farad, Domain::Positive,
                   "\"0\": must be greater than zero"},
        RejectCase{"negativeTolerance", "-5%", Unit::Percent, Domain::NonNegative,
                   "\"-5%\": must not be negative"},
        RejectCase{"prefixAfterRkm", "4k7k", Unit::Ohm, Domain::Positive,
                   "\"4k7k\": a prefix after an RKM code"},
        RejectCase{"twoPoints", "1..2", Unit::Ohm, Domain::Positive,
                   "\"1..2\": more than one decimal point"},
        RejectCase{"comma", "4,7k", Unit::Ohm, Domain::Positive,
                   "\"4,7k\": use \".\" as the decimal point"},
        RejectCase{"word", "abc", Unit::Ohm, Domain::Positive, "\"abc\": not a number"},
        RejectCase{"infinity", "inf", Unit::Hertz, Domain::Positive, "\"inf\": not a number"},
        RejectCase{"nan", "nan", Unit::Hertz, Domain::Positive, "\"nan\": not a number"},
        RejectCase{"wrongUnit", "10 kF", Unit::Ohm, Domain::Positive,
                   "\"10 kF\": unexpected \"F\" (expected Ω)"},
        RejectCase{"twoPrefixes", "1kk", Unit::Ohm, Domain::Positive,
                   "\"1kk\": more than one prefix"},
        RejectCase{"prefixedPercent", "1k%", Unit::Percent, Domain::NonNegative,
                   "\"1k%\": takes no prefix before \"%\""},
        RejectCase{"nul",
                   std::string("4\0"
                               "7",
                               3),
                   Unit::Ohm, Domain::Positive, "\"4\\x007\": contains a NUL character"},
        RejectCase{"tooLong", std::string(100000, '1'), Unit::Ohm, Domain::Positive,
                   "\"" + std::string(40, '1') + "...\" (100000 bytes): longer than 64 characters"},
        // 41 bytes: the 40th starts the twentieth µ, so the quote ends after the nineteenth.
        RejectCase{"cutBetweenCharacters", "1" + Repeated("µ", 20), Unit::Ohm, Domain::Positive,
                   "\"1" + Repeated("µ", 19) + "...\" (41 bytes): more than one prefix"},
        RejectCase{"controlCharacter", "4k\x01", Unit::Ohm, Domain::Positive,
                   "\"4k\\x01\": unexpected \"\\x01\" (expected Ω)"},
        // The unit in lower case leaves m and M without their meaning.
        RejectCase{"milliOrMegahertz", "1mhz", Unit::Hertz, Domain::Positive,
                   "\"1mhz\": ambiguous: 1 mHz (milli) or 1 MHz (mega)? write \"1mHz\" or "
                   "\"1MHz\""},
        RejectCase{"megaOrMillihertzShouted", "2.5MHZ", Unit::Hertz, Domain::Positive,
                   "\"2.5MHZ\": ambiguous: 2.5 mHz (milli) or 2.5 MHz (mega)? write \"2.5mHz\" "
                   "or \"2.5MHz\""},
        RejectCase{"milliOrMegafarad", "1mf", Unit::Farad, Domain::Positive,
                   "\"1mf\": ambiguous: 1 mF (milli) or 1 MF (mega)? write \"1mF\" or \"1MF\""},
        RejectCase{"rkmMilliOrMegahertz", "1m5hz", Unit::Hertz, Domain::Positive,
                   "\"1m5hz\": ambiguous: 1.5 mHz (milli) or 1.5 MHz (mega)? write \"1.5mHz\" "
                   "or \"1.5MHz\""},
        RejectCase{"notUtf8", "4k\xFF\xC2", Unit::Ohm, Domain::Positive,
                   "\"4k\\xFF\\xC2\": unexpected \"\\xFF\\xC2\" (expected Ω)"}),
    [](const auto& info) { return std::string(info.param.tag); });

TEST(ParseRange, ReadsBothEndsAndRejectsThemReversed) {
    const auto r = ParseRange("200Hz:2k", Unit::Hertz);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.lo, 200);
    EXPECT_EQ(r.hi, 2000);
    const auto temps = ParseRange("-40:85", Unit::Celsius, Domain::Any);
    ASSERT_TRUE(temps.ok()) << temps.error;
    EXPECT_EQ(temps.lo, -40);
    EXPECT_EQ(ParseRange("2k:200", Unit::Hertz).error, "\"2k:200\": low end above high end");
    EXPECT_EQ(ParseRange("2k:200", Unit::Hertz).reason, "low end above high end");
    EXPECT_EQ(ParseRange("200", Unit::Hertz).error, "\"200\": not a range LO:HI");
    EXPECT_EQ(ParseRange("1:2:3", Unit::Hertz).error, "\"1:2:3\": not a range LO:HI");
    EXPECT_EQ(ParseRange("x:2", Unit::Hertz).error, "\"x\": not a number");
}

struct FormatCase {
    const char* tag;
    double value;
    Unit unit;
    bool result;  // FormatResult, else FormatPart
    const char* text;
};

class Formats : public testing::TestWithParam<FormatCase> {};

TEST_P(Formats, WritesEngineeringText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(c.result ? FormatResult(c.value, c.unit) : FormatPart(c.value, c.unit), c.text);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Text, Formats,
    testing::Values(FormatCase{"kilohm", 4700, Unit::Ohm, false, "4.7 kΩ"},
                    FormatCase{"nanofarad", 100e-9, Unit::Farad, false, "100 nF"},
                    FormatCase{"ohms", 2.2, Unit::Ohm, false, "2.2 Ω"},
                    FormatCase{"megohm", 1.5e6, Unit::Ohm, false, "1.5 MΩ"},
                    FormatCase{"microfarad", 4.7e-6, Unit::Farad, false, "4.7 µF"},
                    FormatCase{"roundsUpAPrefix", 999.6, Unit::Ohm, false, "1 kΩ"},
                    FormatCase{"belowPico", 1e-15, Unit::Farad, false, "0.001 pF"},
                    FormatCase{"aboveGiga", 5e12, Unit::Ohm, false, "5000 GΩ"},
                    FormatCase{"zero", 0, Unit::Ohm, false, "0 Ω"},
                    FormatCase{"percentPart", 1, Unit::Percent, false, "1 %"},
                    FormatCase{"kilohertz", 1000, Unit::Hertz, true, "1.000 kHz"},
                    FormatCase{"milliseconds", 0.0012346, Unit::Second, true, "1.235 ms"},
                    FormatCase{"duty", 60, Unit::Percent, true, "60.00 %"},
                    // No prefix above the second: "694.4 Ms" reads as milliseconds.
                    FormatCase{"longTimeNoMega", 694.4e6, Unit::Second, true, "694400000 s"},
                    FormatCase{"longTimeNoKilo", 1500, Unit::Second, true, "1500 s"},
                    FormatCase{"longTimeRoundsWithin", 999.96, Unit::Second, true, "1000 s"},
                    FormatCase{"longPartTime", 3600, Unit::Second, false, "3600 s"},
                    FormatCase{"fullDuty", 100, Unit::Percent, true, "100.0 %"},
                    FormatCase{"carries", 999.96, Unit::Hertz, true, "1.000 kHz"},
                    FormatCase{"carriesADecade", 9.99996, Unit::Hertz, true, "10.00 Hz"},
                    FormatCase{"carriesTwoDecades", 99.9996, Unit::Hertz, true, "100.0 Hz"},
                    FormatCase{"carriesIntoMega", 999999.6, Unit::Hertz, true, "1.000 MHz"},
                    FormatCase{"carriesPercent", 99.99996, Unit::Percent, true, "100.0 %"},
                    FormatCase{"partCarries", 9.996, Unit::Ohm, false, "10 Ω"},
                    FormatCase{"tiny", 1e-20, Unit::Second, true, "0.00000001000 ps"},
                    FormatCase{"huge", 2e13, Unit::Hertz, true, "20000 GHz"},
                    FormatCase{"negative", -40, Unit::Celsius, false, "-40 °C"},
                    FormatCase{"infinity", kInf, Unit::Hertz, true, "\u2014"},
                    FormatCase{"nan", std::nan(""), Unit::Hertz, true, "\u2014"}),
    [](const auto& info) { return std::string(info.param.tag); });

TEST(Format, NeverWritesAnExponentInfOrNan) {
    for (double exponent = -30; exponent <= 30; exponent += 0.37) {
        const double v = std::pow(10.0, exponent);
        for (const std::string& s : {FormatResult(v, Unit::Hertz), FormatPart(v, Unit::Farad),
                                     FormatResult(-v, Unit::Percent)}) {
            EXPECT_EQ(s.find('e'), std::string::npos) << s;
            EXPECT_EQ(s.find("inf"), std::string::npos) << s;
            EXPECT_EQ(s.find("nan"), std::string::npos) << s;
        }
    }
}

// Far beyond the largest prefix every digit is written out.
TEST(Format, HugeValuesKeepEveryDigit) {
    const std::string text = FormatPart(1e300, Unit::Ohm);
    EXPECT_EQ(text.size(), std::string(" GΩ").size() + 292);
    EXPECT_EQ(text.substr(0, 4), "1000");
    EXPECT_EQ(text.substr(text.size() - 4), " GΩ");
}

// Every standard value over twelve decades reads back from its own text.
TEST(Format, StandardValuesRoundTrip) {
    for (double v : design::ValuesWithin(design::SeriesId::E96, 1e-12, 1e9)) {
        for (Unit unit : {Unit::Ohm, Unit::Farad}) {
            const std::string text = FormatPart(v, unit);
            const auto back = ParseValue(text, unit);
            ASSERT_TRUE(back.ok()) << back.error;
            EXPECT_DOUBLE_EQ(back.value, v) << text;
        }
    }
}

}  // namespace

namespace {

struct FixedCase {
    const char* tag;
    double value;
    Unit unit;
    double magnitude;  // picks the shared prefix
    int decimals;
    std::string text;
};

class FormatsFixed : public testing::TestWithParam<FixedCase> {};

TEST_P(FormatsFixed, UnderTheSharedPrefix) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(
        design::FormatFixed(c.value, c.unit, design::PrefixFor(c.magnitude, c.unit), c.decimals),
        c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, FormatsFixed,
    testing::Values(FixedCase{"kilohertz", 1500, Unit::Hertz, 2000, 1, "1.5 kHz"},
                    FixedCase{"zeroUnderKilo", 0, Unit::Hertz, 2000, 1, "0.0 kHz"},
                    FixedCase{"noMinusZero", -0.00001, Unit::Hertz, 2000, 1, "0.0 kHz"},
                    FixedCase{"nanofarads", 4.7e-9, Unit::Farad, 1e-8, 1, "4.7 nF"},
                    FixedCase{"microseconds", 2.5e-6, Unit::Second, 5e-6, 2, "2.50 µs"},
                    FixedCase{"percentTakesNoPrefix", 62.5, Unit::Percent, 100, 1, "62.5 %"},
                    FixedCase{"celsiusTakesNoPrefix", 1500, Unit::Celsius, 1500, 0, "1500 °C"},
                    FixedCase{"plainNumber", 1234, Unit::None, 1234, 0, "1234"},
                    FixedCase{"beyondGiga", 5e12, Unit::Hertz, 5e12, 0, "5000 GHz"},
                    FixedCase{"notFinite", std::nan(""), Unit::Hertz, 1, 1, "—"}),
    [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
