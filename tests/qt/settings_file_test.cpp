#include "tests/qt/qt_test_main.h"
class T : public QObject { Q_OBJECT };
ORVANTA_QTEST_MAIN(T)
#include "settings_file_test.moc"
