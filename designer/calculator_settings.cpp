// The calculator's store is addressed by the application's title, as its
// organisation and its application; its values live in section "Properties".
#include "designer/calculator_settings.h"

#include <QSettings>
#include <QStringList>

#include "identity/app_identity.h"
#include "qtcommon/text.h"

namespace designer {

namespace {

struct Key {
    const char* name;
    std::optional<std::string> CalculatorTexts::*text;
};
constexpr Key kKeys[] = {
    {"RVset", &CalculatorTexts::rvSet}, {"RV1", &CalculatorTexts::rv1},
    {"RV2", &CalculatorTexts::rv2},     {"Cap", &CalculatorTexts::cap},
    {"Opt", &CalculatorTexts::opt},     {"RVal", &CalculatorTexts::rVal},
};

// A prvalue, so the non-movable QSettings is built in place.
QSettings CalculatorStore() {
    const QString title = qtcommon::FromUtf8(identity::kAppTitle);
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, title, title);
}

QString KeyPath(const char* key) {
    return QStringLiteral("Properties/") + QLatin1String(key);
}

}  // namespace

CalculatorParts LoadCalculatorParts() {
    QSettings store = CalculatorStore();
    CalculatorTexts texts;
    for (const Key& key : kKeys) {
        const QVariant value = store.value(KeyPath(key.name));
        if (!value.isValid()) continue;
        // An unquoted comma makes QSettings read a list; the calculator reads
        // the number before it all the same.
        const QString text = value.typeId() == QMetaType::QStringList
                                 ? value.toStringList().join(u',')
                                 : value.toString();
        texts.*key.text = text.toStdString();
    }
    return ReadParts(texts);
}

bool SaveCalculatorParts(const CalculatorParts& parts, QString& error) {
    QSettings store = CalculatorStore();
    store.setAtomicSyncRequired(true);
    const CalculatorTexts texts = WriteParts(parts);
    for (const Key& key : kKeys)
        store.setValue(KeyPath(key.name), QString::fromStdString(*(texts.*key.text)));
    store.sync();
    if (store.status() == QSettings::AccessError) {
        error = QStringLiteral("could not write %1").arg(store.fileName());
        return false;
    }
    return true;
}

}  // namespace designer
