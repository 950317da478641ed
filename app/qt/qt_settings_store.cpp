// QSettings keeps the values as text. A hand-edited value with a comma, such
// as Cap=1,5, comes back as a string list; it is joined again so the text box
// shows what the file says.
#include "app/qt/qt_settings_store.h"

#include <QStringList>

namespace app::qt {

namespace {
QString KeyPath(std::string_view section, std::string_view key) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + u'/' +
           QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}
}  // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvanta"),
                QStringLiteral("Orvanta")) {
    settings_.setAtomicSyncRequired(true);
}

std::optional<std::string> QtSettingsStore::Read(std::string_view section, std::string_view key) {
    const QVariant value = settings_.value(KeyPath(section, key));
    if (!value.isValid()) return std::nullopt;
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',').toStdString();
    return value.toString().toStdString();
}

void QtSettingsStore::Write(std::string_view section, std::string_view key, std::string_view text) {
    settings_.setValue(KeyPath(section, key),
                       QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

bool QtSettingsStore::Commit() {
    settings_.sync();
    return settings_.status() == QSettings::NoError;
}

std::string QtSettingsStore::Location() const {
    return settings_.fileName().toStdString();
}

}  // namespace app::qt
