// `orvanta-cli series` and `orvanta-cli chips`: the standard values and the
// chip table the design tools work from, as text or through design/writers.h.
#include <optional>

#include "cli/command.h"
#include "cli/shared_options.h"
#include "cli/text_table.h"
#include "cli/usage_error.h"
#include "cli/value_options.h"
#include "design/chips.h"
#include "design/engineering.h"
#include "design/series.h"
#include "design/writers.h"

namespace cli {

namespace {

// A figure within its decade as printed in the standard: "4.7", "1.00" for
// the three-figure series.
std::string Figure(int hundredths, bool threeFigures) {
    std::string text = std::to_string(hundredths / 100) + '.';
    const int rest = hundredths % 100;
    text += static_cast<char>('0' + rest / 10);
    if (threeFigures) text += static_cast<char>('0' + rest % 10);
    return text;
}

struct SeriesArgs {
    std::string name;
    bool json = false;
};

// The series' values as printed: the POT values with their unit, or a
// decade's figures.
std::vector<std::string> SeriesCells(const design::Series& s) {
    std::vector<std::string> cells;
    if (s.id == design::SeriesId::POT) {
        for (const double v : design::ValuesWithin(s.id, s.minValue, s.maxValue))
            cells.push_back(design::FormatPart(v, design::Unit::Ohm));
    } else {
        const bool threeFigures = s.hundredths.size() > 24;
        for (const int h : s.hundredths) cells.push_back(Figure(h, threeFigures));
    }
    return cells;
}

void WriteSeries(std::ostream& out, const design::Series& s) {
    const bool pot = s.id == design::SeriesId::POT;
    const std::vector<std::string> cells = SeriesCells(s);
    out << s.name << ": " << cells.size() << (pot ? " values" : " values per decade") << '\n';
    const std::size_t perLine = pot ? 8 : 12;
    for (std::size_t i = 0; i < cells.size(); i += perLine) {
        std::string text;
        for (std::size_t k = i; k < std::min(cells.size(), i + perLine); ++k) {
            if (k > i) text += ' ';
            text += cells[k];
        }
        out << text << '\n';
    }
}

struct ChipsArgs {
    std::optional<std::string> chip;
    OutputArgs output;
};

std::vector<const design::ChipFigure*> ReadFigures(const ChipsArgs& a) {
    std::optional<design::Chip> only;
    if (a.chip) {
        only = design::FindChip(*a.chip);
        if (!only) RefuseValue("CHIP", *a.chip, "not a chip (" + ChipNames() + ")");
    }
    std::vector<const design::ChipFigure*> figures;
    for (const design::ChipFigure& f : design::ChipTable())
        if (!only || f.chip == *only) figures.push_back(&f);
    return figures;
}

std::string ChipValue(const design::ChipFigure& f) {
    if (f.unit == design::Unit::None) {
        // A fraction of the supply: plain, as the datasheets give it.
        return design::FormatResult(f.value, design::Unit::None) + " × supply";
    }
    return design::FormatResult(f.value, f.unit);
}

void WriteChips(std::ostream& out, const std::vector<const design::ChipFigure*>& figures) {
    // A figure the datasheet gives at several supplies names its supply; the
    // models interpolate between them.
    TextTable table({"chip", "quantity", "kind", "value", "at", "source"});
    for (const design::ChipFigure* f : figures)
        table.Add({std::string(design::ChipName(f->chip)),
                   std::string(design::QuantityName(f->quantity)),
                   std::string(design::FigureKindName(f->kind)), ChipValue(*f),
                   f->supplyVolts > 0 ? design::FormatPart(f->supplyVolts, design::Unit::Volt)
                                      : std::string(),
                   std::string(f->datasheet) + ", " + std::string(f->table) + ", " +
                       std::string(f->condition)});
    table.Write(out);
}

}  // namespace

CommandRun AddSeriesCommand(CLI::App& app) {
    auto a = std::make_shared<SeriesArgs>();
    CLI::App* cmd = app.add_subcommand(
        "series",
        "The values of a standard series: E3 to E192 within one decade (IEC 60063), or "
        "POT, the potentiometer values from 100 Ω to 5 MΩ.");
    cmd->add_option("NAME", a->name, SeriesNames())->required();
    cmd->add_flag("--json", a->json, "JSON: {\"name\", \"values\"} in ohms for POT");
    return [a](std::ostream& out) {
        const design::Series& s = design::SeriesOf(ParseSeriesOption("NAME", a->name));
        if (a->json) {
            out << design::SeriesJson(s);
        } else {
            WriteSeries(out, s);
        }
    };
}

CommandRun AddChipsCommand(CLI::App& app) {
    auto a = std::make_shared<ChipsArgs>();
    CLI::App* cmd = app.add_subcommand(
        "chips", "The chip table behind the timing models: every figure with its kind and source.");
    cmd->add_option("CHIP", a->chip, "only this chip: " + ChipNames());
    AddOutputFlags(*cmd, a->output, "CSV in SI units");
    return [a](std::ostream& out) {
        const std::vector<const design::ChipFigure*> figures = ReadFigures(*a);
        switch (a->output.Chosen()) {
            case Output::Json: out << design::ChipsJson(figures); break;
            case Output::Csv: out << design::ChipsCsv(figures); break;
            case Output::Human: WriteChips(out, figures); break;
        }
    };
}

}  // namespace cli
