// The settings file of the running tests, under the temporary XDG_CONFIG_HOME
// that the test main sets: where it is, writing it by hand, reading and
// removing it.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

inline QString StoreFolder() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Orvanta");
}
inline QString StorePath() {
    return StoreFolder() + QStringLiteral("/Orvanta.conf");
}

inline void WriteStore(const QByteArray& bytes) {
    QVERIFY(QDir().mkpath(StoreFolder()));
    QFile file(StorePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    // QSettings keeps a parsed file per process and reads it again only when
    // its size or time changed; a rewrite of the same size within the same
    // moment would otherwise show the previous case's values.
    static qint64 stamp = 1'000'000'000;
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(++stamp),
                             QFileDevice::FileModificationTime));
}

// The file's bytes, or a null array when there is no file.
inline QByteArray StoreBytes() {
    QFile file(StorePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// No file and no folder, also when a test left a plain file where the folder
// should be.
inline void ClearStore() {
    if (QFileInfo(StoreFolder()).isFile())
        QFile::remove(StoreFolder());
    else
        QDir(StoreFolder()).removeRecursively();
}
