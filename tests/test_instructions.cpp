#include <QTest>

class Placeholder : public QObject {
    Q_OBJECT
private slots:
    void placeholder() { QVERIFY(false); }
};

QTEST_MAIN(Placeholder)
#include "test_instructions.moc"
