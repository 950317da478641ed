// Where an export goes: the window asks a FileChooser for the file's name and
// the filter chosen with it, opening in the folder the last export went to.
// The program's chooser is Qt's own save dialog; the tests give the window
// one that answers directly.
#pragma once

#include <QString>

#include "design_window/window_elements.h"

class QWidget;

namespace design_window::qt {

struct SaveChoice {
    QString path;    // empty when the user cancelled
    QString filter;  // the filter chosen, one of the export's, e.g. "SVG drawing (*.svg)"
};

class FileChooser {
  public:
    virtual ~FileChooser() = default;
    virtual SaveChoice SaveName(QWidget* parent, const ExportSpec& spec, const QString& folder) = 0;
};

// A modal QFileDialog (Qt's own, not the platform's, so that it looks and
// behaves the same everywhere), named kExportDialogName.
class DialogFileChooser final : public FileChooser {
  public:
    SaveChoice SaveName(QWidget* parent, const ExportSpec& spec, const QString& folder) override;
};

// The path with the chosen filter's extension: "plots" with "SVG drawing
// (*.svg)" is "plots.svg"; a path that has that extension (any case) stays.
QString WithFilterExtension(const QString& path, const QString& filter);
// The extension a filter names: "svg" of "SVG drawing (*.svg)".
QString FilterExtension(const QString& filter);

}  // namespace design_window::qt
