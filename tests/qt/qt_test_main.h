// main() for the Qt test programs: the offscreen platform unless the caller
// chose one, and a settings store in a temporary folder, so that no test
// reads or writes the user's own settings.
#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#define ORVANTA_QTEST_MAIN(TestClass)                                 \
    int main(int argc, char* argv[]) {                                \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))           \
            qputenv("QT_QPA_PLATFORM", "offscreen");                  \
        QTemporaryDir config;                                         \
        if (!config.isValid()) return 2;                              \
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());           \
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))           \
            qputenv("XDG_RUNTIME_DIR", config.path().toUtf8());       \
        QApplication application(argc, argv);                         \
        QApplication::setApplicationName(QStringLiteral("Orvanta"));  \
        QApplication::setOrganizationName(QStringLiteral("Orvanta")); \
        TestClass test;                                               \
        return QTest::qExec(&test, argc, argv);                       \
    }
