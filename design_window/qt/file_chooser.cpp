// The dialog offers the export's own file name in the folder the last export
// went to (the working folder before the first).
#include "design_window/qt/file_chooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include "qtcommon/text.h"

namespace design_window::qt {

using qtcommon::FromUtf8;

SaveChoice DialogFileChooser::SaveName(QWidget* parent, const ExportSpec& spec,
                                       const QString& folder) {
    QFileDialog dialog(parent, FromUtf8(spec.title), folder, FromUtf8(spec.filters));
    dialog.setObjectName(FromUtf8(kExportDialogName));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(FromUtf8(spec.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return {dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
}

QString FilterExtension(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString WithFilterExtension(const QString& path, const QString& filter) {
    const QString extension = FilterExtension(filter);
    if (path.isEmpty() || extension.isEmpty()) return path;
    if (QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) == 0) return path;
    return path + u'.' + extension;
}

}  // namespace design_window::qt
