// The contrast ratio that decides which text colour stays readable gives the published formula's
// values: 1 : 1 for a colour on itself, 21 : 1 for black on white either way round, and the
// figures the formula gives for greys and pure colours on white. The painting tests judge the
// window's text with this function, so a function that said "readable" of every pair would let
// every colour pass there.
#include "Window.h"

#include "controls/Look.h"

class Contrast : public QObject
{
    Q_OBJECT

private slots:
    void ratio_data();
    void ratio();
};

void Contrast::ratio_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<double>("expected");
    const QColor white(255, 255, 255);
    QTest::newRow("a colour on itself") << QColor(64, 128, 192) << QColor(64, 128, 192) << 1.0;
    QTest::newRow("black on white") << QColor(0, 0, 0) << white << 21.0;
    QTest::newRow("white on black") << white << QColor(0, 0, 0) << 21.0;
    // The lightest grey that is readable on white, and the next one, which is not.
    QTest::newRow("grey 118 on white") << QColor(118, 118, 118) << white << 4.5422;
    QTest::newRow("grey 119 on white") << QColor(119, 119, 119) << white << 4.4781;
    QTest::newRow("red on white") << QColor(255, 0, 0) << white << 3.9985;
    QTest::newRow("blue on white") << QColor(0, 0, 255) << white << 8.5925;
}

void Contrast::ratio()
{
    QFETCH(QColor, text);
    QFETCH(QColor, ground);
    QFETCH(double, expected);
    const double ratio = ui::ContrastRatio(text, ground);
    QVERIFY2(qAbs(ratio - expected) < 0.0001, qPrintable(QString::number(ratio, 'f', 6)));
}

BRIXOTAL_TEST_MAIN(Contrast)
#include "tst_contrast.moc"
