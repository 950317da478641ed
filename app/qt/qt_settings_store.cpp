// QSettings keeps the values as text. A hand-edited value with a comma, such
// as Cap=1, 5, comes back as the text of its line, so the text box shows what
// the file says.
#include "app/qt/qt_settings_store.h"

#include <QFile>
#include <QStringList>

#include "identity/app_identity.h"
#include "qtcommon/text.h"

namespace app::qt {

using qtcommon::FromUtf8;

namespace {
QString KeyPath(std::string_view section, std::string_view key) {
    return FromUtf8(section) + u'/' + FromUtf8(key);
}

// QSettings reads an unquoted comma as a list separator and drops the blanks
// around each item, so "1, 5" would come back as "1,5". This reads the value
// from its line instead: up to the line's end or a ";" comment, without the
// blanks at either end, as QSettings trims any value. The last line for the
// key wins, as in QSettings. Nothing when the value is quoted or escaped,
// which QSettings reads right, or when the file has no such plain line.
std::optional<QString> PlainLineValue(const QString& fileName, const QString& section,
                                      const QString& key) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    const QString header = u'[' + section + u']';
    std::optional<QString> value;
    bool inSection = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            inSection = line == header;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inSection || equals < 0 || QStringView(line).first(equals).trimmed() != key) continue;
        QStringView text = QStringView(line).sliced(equals + 1);
        if (const qsizetype comment = text.indexOf(u';'); comment >= 0) text = text.first(comment);
        if (text.contains(u'"') || text.contains(u'\\'))
            value.reset();
        else
            value = text.trimmed().toString();
    }
    return value;
}

// The store is addressed by the application's title, as organisation and
// application alike.
QString Title() {
    return FromUtf8(identity::kAppTitle);
}
}  // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, Title(), Title()) {
    settings_.setAtomicSyncRequired(true);
}

std::optional<std::string> QtSettingsStore::Read(std::string_view section, std::string_view key) {
    const QVariant value = settings_.value(KeyPath(section, key));
    if (!value.isValid()) return std::nullopt;
    if (value.typeId() == QMetaType::QStringList) {
        if (std::optional<QString> line =
                PlainLineValue(settings_.fileName(), FromUtf8(section), FromUtf8(key)))
            return line->toStdString();
        return value.toStringList().join(u',').toStdString();
    }
    return value.toString().toStdString();
}

void QtSettingsStore::Write(std::string_view section, std::string_view key, std::string_view text) {
    settings_.setValue(KeyPath(section, key), FromUtf8(text));
}

bool QtSettingsStore::Commit() {
    settings_.sync();
    // QSettings keeps only the first problem it met. A line of a hand-edited
    // file it cannot parse is a format error, yet the file is then written in
    // full; only an access error means the writes did not reach it.
    return settings_.status() != QSettings::AccessError;
}

std::string QtSettingsStore::Location() const {
    return settings_.fileName().toStdString();
}

}  // namespace app::qt
