// The main window's elements with their design values, one row an element.
// The rows drive everything that knows the window's shape: the window model
// creates its elements from them, the Qt layer builds, places and stacks its
// widgets from them, and the tests check the rendered window against them.
//
// Places are twips (15 a pixel at 96 dpi) from the client area's top-left
// corner; option buttons are placed inside their frame. Colours are stored as
// &H00BBGGRR, or &H800000nn for the desktop's system colour nn.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace view {

enum class Kind : std::uint8_t { Frame, OptionButton, ScrollBar, TextBox, Label, Line, Shape };
enum class Align : std::uint8_t { Left, Centre, Right };
enum class Border : std::uint8_t { None, Flat };
// The window's standard font, or the schematic's 9.75-point regular and bold
// and 12-point bold faces.
enum class FontStyle : std::uint8_t { Standard, Small, SmallBold, LargeBold };

using Colour = std::uint32_t;
inline constexpr Colour kStandard = 0xFFFFFFFFu;  // the standard colour of the element's kind
inline constexpr bool IsSystemColour(Colour c) {
    return c != kStandard && (c & 0x80000000u) != 0;
}

// The desktop's system colours the window uses, by their stored values; the
// Qt layer maps each to a role of the theme's palette.
namespace system_colour {
inline constexpr Colour kWindowText = 0x80000008u;
inline constexpr Colour kHighlightText = 0x8000000Eu;
inline constexpr Colour kButtonFace = 0x8000000Fu;
inline constexpr Colour kButtonText = 0x80000012u;
}  // namespace system_colour

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kClientWidth = 5625;   // twips
inline constexpr int kClientHeight = 4080;  // twips
inline constexpr int kLinePixels = 2;       // every wire is two pixels wide

struct Element {
    std::string_view name;  // "txtTop", or name and index of an array element: "Opt1(2)"
    Kind kind;
    std::array<int, 4> place;  // Left, Top, Width, Height; for a line X1, Y1, X2, Y2
    std::string_view caption;  // caption, or the text of a text box
    Colour background;         // also the fill of a shape
    Colour foreground;         // text colour, or the colour of a line
    Align align;
    FontStyle font;
    Border border;
    std::string_view toolTip;
    int tab;  // focus-order number; -1 for lines and shapes
    bool visible;
    std::string_view parent;  // the frame that holds an option button
};

namespace rows {
using Place = std::array<int, 4>;
inline constexpr FontStyle kStandardFont = FontStyle::Standard;
inline constexpr FontStyle kSmall = FontStyle::Small;
inline constexpr FontStyle kSmallBold = FontStyle::SmallBold;
inline constexpr FontStyle kLargeBold = FontStyle::LargeBold;
inline constexpr Colour kWindowText = system_colour::kWindowText;
inline constexpr Colour kHighlightText = system_colour::kHighlightText;

constexpr Element Control(Kind kind, std::string_view name, Place place, std::string_view caption,
                          Colour background, Align align, std::string_view toolTip, int tab,
                          std::string_view parent = {}) {
    return {name,          kind,         place,   caption, background, kStandard, align,
            kStandardFont, Border::None, toolTip, tab,     true,       parent};
}
constexpr Element Frame(std::string_view name, Place place, std::string_view caption, Colour bg,
                        Align align, std::string_view toolTip, int tab) {
    return Control(Kind::Frame, name, place, caption, bg, align, toolTip, tab);
}
constexpr Element OptionButton(std::string_view name, Place place, std::string_view caption,
                               Colour bg, Align align, std::string_view toolTip, int tab) {
    return Control(Kind::OptionButton, name, place, caption, bg, align, toolTip, tab, "fraType");
}
constexpr Element ScrollBar(std::string_view name, Place place, std::string_view caption, Colour bg,
                            Align align, std::string_view toolTip, int tab) {
    return Control(Kind::ScrollBar, name, place, caption, bg, align, toolTip, tab);
}
constexpr Element TextBox(std::string_view name, Place place, std::string_view text, Colour bg,
                          Align align, std::string_view toolTip, int tab) {
    return Control(Kind::TextBox, name, place, text, bg, align, toolTip, tab);
}
constexpr Element Label(std::string_view name, Place place, std::string_view caption, Colour bg,
                        Colour text, Align align, FontStyle font, Border border,
                        std::string_view toolTip, int tab) {
    return {name, Kind::Label, place,   caption, bg,   text, align,
            font, border,      toolTip, tab,     true, {}};
}
constexpr Element Line(std::string_view name, Place ends, Colour colour) {
    return {name,          Kind::Line,   ends, {}, kStandard, colour, Align::Left,
            kStandardFont, Border::None, {},   -1, true,      {}};
}
constexpr Element Shape(std::string_view name, Place place, Colour fill) {
    return {name,          Kind::Shape,  place, {}, fill, kStandard, Align::Left,
            kStandardFont, Border::None, {},    -1, true, {}};
}
}  // namespace rows

// The controls first (they lie above every drawing), then the labels, lines
// and shapes from front to back: where two drawings overlap, the earlier row
// is drawn over the later one.
inline constexpr auto kElements = [] {
    using namespace rows;
    std::array table{
        // clang-format off
        Frame("fraType", {180, 2400, 1305, 1425}, "555 Config", kStandard, Align::Left, "", 35),
        OptionButton("Opt1(2)", {60, 1080, 1065, 255}, "AstableV2", kStandard, Align::Left, "50% Duty Cycle", 38),
        OptionButton("Opt1(1)", {60, 690, 1125, 255}, "Monostable", kStandard, Align::Left, "OneShot", 37),
        OptionButton("Opt1(0)", {60, 330, 1065, 255}, "AstableV1", kStandard, Align::Left, "Multivib", 36),
        ScrollBar("hsRV1", {4140, 300, 1425, 315}, "", kStandard, Align::Left, "", 14),
        TextBox("txtRV1", {4110, 630, 645, 285}, "50", 0x00C0FFC0, Align::Centre, "Variable Resistor", 12),
        TextBox("txtCap", {4200, 3360, 705, 285}, "10", 0x00C0E0FF, Align::Centre, "", 2),
        TextBox("txtBot", {4110, 1950, 645, 285}, "50", 0x00C0C0FF, Align::Centre, "", 1),
        TextBox("txtTop", {4110, 1140, 645, 285}, "50", 0x00FFFF80, Align::Centre, "", 0),
        Line("Line19", {3480, 3270, 3630, 3270}, 0x00FF0000),
        Line("Line18", {3510, 3510, 3510, 3270}, 0x00FF0000),
        Line("Line17", {3360, 3510, 3510, 3510}, 0x00FF0000),
        Line("Line16", {3390, 3270, 3390, 3510}, 0x00FF0000),
        Line("Line15", {3240, 3270, 3390, 3270}, 0x00FF0000),
        Label("Label9", {3030, 1020, 315, 195}, "10K", kStandard, kHighlightText, Align::Right, kStandardFont, Border::None, "", 41),
        Label("Label1", {3180, 1800, 495, 195}, "OUT2", kStandard, kHighlightText, Align::Centre, kStandardFont, Border::None, "", 40),
        Line("Line14", {3510, 1380, 3510, 1770}, kStandard),
        Line("Line13", {3510, 720, 2640, 720}, kStandard),
        Line("Line12", {3510, 900, 3510, 720}, kStandard),
        Shape("Shape7", {3390, 900, 225, 495}, 0x00C0FFFF),
        Line("Line10", {3120, 1770, 3630, 1770}, kStandard),
        Line("Line11", {2640, 270, 3990, 270}, kStandard),
        Line("Line8", {2640, 720, 2640, 270}, kStandard),
        Line("Line7", {2640, 720, 2040, 720}, kStandard),
        Line("Line9", {1320, 270, 1320, 1980}, kStandard),
        Line("Line6", {3990, 1680, 3990, 1860}, kStandard),
        Line("Line5", {3990, 2340, 3990, 2580}, kStandard),
        Label("lblbug", {120, 0, 2895, 225}, "Label1", kStandard, kStandard, Align::Left, kStandardFont, Border::None, "", 39),
        Line("Line4", {3120, 3150, 3540, 3150}, kStandard),
        Line("Line3", {3990, 1860, 3990, 2370}, kStandard),
        Label("Label8(18)", {1770, 1860, 435, 195}, "OUT", 0x00E0E0E0, 0x00000000, Align::Centre, kStandardFont, Border::None, "Drive TTL/CMOS", 34),
        Label("Label8(17)", {1860, 3180, 435, 195}, "VC", 0x00E0E0E0, 0x00000000, Align::Centre, kStandardFont, Border::None, "", 33),
        Label("Label8(16)", {2580, 3180, 435, 195}, "0V", 0x00E0E0E0, 0x00000000, Align::Centre, kStandardFont, Border::None, "", 32),
        Label("Label8(15)", {2640, 2940, 435, 195}, "/TRG", 0x00E0E0E0, 0x00000000, Align::Centre, kStandardFont, Border::None, "", 31),
        Label("Label8(14)", {2640, 2490, 435, 195}, "THR", 0x00E0E0E0, 0x00000000, Align::Centre, kStandardFont, Border::None, "", 30),
        Label("Label8(13)", {2700, 1680, 375, 195}, "DIS", 0x00E0E0E0, 0x00000000, Align::Centre, kStandardFont, Border::None, "", 29),
        Label("Label8(12)", {2400, 1410, 435, 195}, "+V", 0x00E0E0E0, 0x00000000, Align::Centre, kStandardFont, Border::None, "", 28),
        Label("Label8(11)", {1980, 1410, 435, 195}, "/RST", 0x00E0E0E0, 0x00000000, Align::Centre, kStandardFont, Border::None, "", 27),
        Label("Label8(10)", {2490, 3660, 315, 285}, "0V", 0x0080FF80, kWindowText, Align::Centre, kSmall, Border::Flat, "", 26),
        Label("Label8(9)", {1680, 600, 375, 285}, "+Vs", 0x008080FF, kWindowText, Align::Centre, kSmall, Border::Flat, "+2v to +18v", 25),
        Label("Label8(8)", {2160, 3450, 225, 195}, "5", kStandard, 0x00000000, Align::Left, kSmall, Border::None, "", 24),
        Line("Line2(7)", {1950, 3780, 2220, 3780}, kStandard),
        Line("Line1(9)", {2100, 3930, 2100, 3780}, kStandard),
        Line("Line1(8)", {2100, 3690, 2100, 3420}, kStandard),
        Line("Line2(6)", {1950, 3690, 2220, 3690}, kStandard),
        Label("Label8(7)", {2100, 2100, 585, 255}, "7555", 0x00E0E0E0, 0x00C00000, Align::Centre, kLargeBold, Border::None, "CMOS ", 23),
        Label("Label8(6)", {1470, 1770, 225, 195}, "3", kStandard, 0x00000000, Align::Left, kSmall, Border::None, "", 22),
        Label("Label8(5)", {2880, 3480, 225, 195}, "1", kStandard, 0x00000000, Align::Left, kSmall, Border::None, "", 21),
        Label("Label8(4)", {3180, 2340, 225, 195}, "6", kStandard, 0x00000000, Align::Left, kSmall, Border::None, "", 20),
        Label("Label8(3)", {3180, 2850, 225, 195}, "2", kStandard, 0x00000000, Align::Left, kSmall, Border::None, "", 19),
        Label("Label8(2)", {3180, 1530, 225, 195}, "7", kStandard, 0x00000000, Align::Left, kSmall, Border::None, "", 18),
        Label("Label8(1)", {2700, 1170, 225, 195}, "8", kStandard, 0x00000000, Align::Left, kSmall, Border::None, "", 17),
        Label("Label8(0)", {2310, 1170, 225, 195}, "4", kStandard, 0x00000000, Align::Left, kSmall, Border::None, "", 16),
        Line("Line2(5)", {1110, 2010, 1710, 2010}, kStandard),
        Line("Line2(4)", {1320, 270, 3960, 270}, kStandard),
        Line("Line1(7)", {3990, 420, 3990, 270}, kStandard),
        Line("Line1(6)", {3990, 1050, 3990, 900}, kStandard),
        Line("Line2(3)", {2070, 3960, 4020, 3960}, kStandard),
        Line("Line1(5)", {4020, 3960, 4020, 3600}, kStandard),
        Shape("Shape6", {3810, 3540, 375, 75}, 0x00C0FFC0),
        Shape("Shape5", {3810, 3420, 375, 75}, 0x00C0C0FF),
        Line("Line1(4)", {3990, 1680, 3990, 1530}, kStandard),
        Line("Line1(3)", {3990, 3450, 3990, 2610}, kStandard),
        Shape("Shape4", {3870, 1860, 225, 495}, 0x00C0C0FF),
        Shape("Shape3", {3870, 1050, 225, 495}, 0x00FFFF80),
        Shape("Shape2", {3870, 420, 225, 495}, 0x0080FF80),
        Line("Line2(2)", {3120, 2610, 3990, 2610}, kStandard),
        Line("Line2(1)", {3120, 3150, 3990, 3150}, kStandard),
        Line("Line2(0)", {3120, 1770, 3960, 1770}, kStandard),
        Line("Line1(2)", {2820, 3945, 2820, 3420}, kStandard),
        Line("Line1(1)", {2250, 1380, 2250, 720}, kStandard),
        Line("Line1(0)", {2640, 1380, 2640, 720}, kStandard),
        Shape("Shape1", {1710, 1380, 1425, 2055}, 0x00E0E0E0),
        Label("lblRV1", {4140, 30, 1425, 255}, "RV1", 0x00C0FFC0, kWindowText, Align::Centre, kStandardFont, Border::Flat, "Set Resistance, Double Click to Centre", 15),
        Label("Label7", {4800, 660, 645, 255}, "RV1 K", kStandard, kStandard, Align::Centre, kSmallBold, Border::None, "", 13),
        Label("lblDuty", {60, 810, 1125, 255}, "Duty Cycle", 0x00C0FFFF, kWindowText, Align::Centre, kStandardFont, Border::Flat, "", 11),
        Label("lbl1", {420, 600, 375, 225}, "Duty", kStandard, kHighlightText, Align::Left, kStandardFont, Border::None, "", 10),
        Label("Label6", {4920, 3390, 525, 225}, "C uF", kStandard, kStandard, Align::Centre, kSmallBold, Border::None, "", 9),
        Label("Label5", {4770, 1980, 615, 225}, "R2 K", kStandard, kStandard, Align::Centre, kSmallBold, Border::None, "", 8),
        Label("Label4", {4770, 1170, 615, 225}, "R1 K", kStandard, kStandard, Align::Centre, kSmallBold, Border::None, "", 7),
        Label("Label3", {390, 1680, 465, 195}, "Period ", kStandard, kHighlightText, Align::Left, kStandardFont, Border::None, "", 6),
        Label("Label2", {450, 1110, 375, 225}, "Freq", kStandard, kHighlightText, Align::Left, kStandardFont, Border::None, "", 5),
        Label("lblPer", {60, 1890, 1125, 255}, "Period", 0x0080FF80, kWindowText, Align::Centre, kStandardFont, Border::Flat, "uSec to Hours", 4),
        Label("lblFreq", {60, 1350, 1125, 255}, "Freq", 0x00FFFF80, kWindowText, Align::Centre, kStandardFont, Border::Flat, "up to 1mHz", 3),
        // clang-format on
    };
    for (auto& e : table)
        if (e.name == "lblbug") e.visible = false;  // diagnostics only, never shown
    return table;
}();

inline constexpr std::size_t kElementCount = kElements.size();
using ElementId = std::uint8_t;
static_assert(kElementCount <= 255);

// The row of the element called `name`; an unknown name does not compile
// where the call is a constant expression.
constexpr ElementId Id(std::string_view name) {
    for (std::size_t i = 0; i < kElementCount; ++i)
        if (kElements[i].name == name) return static_cast<ElementId>(i);
    throw std::out_of_range("no such element");
}
constexpr const Element& ElementAt(ElementId id) {
    return kElements[id];
}

// The elements the program's logic reads or writes by name.
namespace ids {
inline constexpr ElementId txtTop = Id("txtTop");
inline constexpr ElementId txtBot = Id("txtBot");
inline constexpr ElementId txtRV1 = Id("txtRV1");
inline constexpr ElementId txtCap = Id("txtCap");
inline constexpr ElementId hsRV1 = Id("hsRV1");
inline constexpr ElementId lblRV1 = Id("lblRV1");
inline constexpr ElementId lblFreq = Id("lblFreq");
inline constexpr ElementId lblPer = Id("lblPer");
inline constexpr ElementId lblDuty = Id("lblDuty");
inline constexpr ElementId lblbug = Id("lblbug");
inline constexpr ElementId fraType = Id("fraType");
inline constexpr ElementId Line3 = Id("Line3");
inline constexpr std::array<ElementId, 3> Opt1{Id("Opt1(0)"), Id("Opt1(1)"), Id("Opt1(2)")};
}  // namespace ids

// The main window's caption at creation, and the scroll bar's range and
// design position.
inline constexpr std::string_view kDesignTitle = "7555 V1.2  Freq = 1.44 / [(RV1+R1) + 2*Rbot] * C";
inline constexpr int kScrollMin = 0;
inline constexpr int kScrollMax = 1000;
inline constexpr int kScrollDesignValue = 50;

// The menu bar, left to right. "&&" shows as one ampersand and gives no
// access key.
inline constexpr std::string_view kMenuExit = "Exit&&Save";
inline constexpr std::string_view kMenuAbout = "About";

}  // namespace view
