// How much smaller the window is drawn and where it stands, worked out from sizes alone: the factor
// from the window, a screen's work area and the frame, the factor and the window's own size from
// the room the desktop gives it later, and the place inside an area.
#include "platform/ScreenFit.h"
#include "Window.h"

class ScreenFitTest : public QObject
{
    Q_OBJECT

private slots:
    void factorForWorkArea_data();
    void factorForWorkArea();
    void roomGiven_data();
    void roomGiven();
    void drawnSizeGivesItsFactorBack();
    void placeInside_data();
    void placeInside();
};

namespace {

const QSize Design = TForm1::DesignWindow().size(); // 1239 x 685
// The window with the room kept for a frame: 1247 x 715.
const QSize Framed = Design + ui::FrameAllowance;

} // namespace

void ScreenFitTest::factorForWorkArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("frame"); // what the frame adds to the window
    QTest::addColumn<double>("factor");

    QTest::newRow("fits exactly") << QRect(QPoint(0, 0), Framed) << ui::FrameAllowance << 1.0;
    QTest::newRow("larger") << QRect(0, 0, 1920, 1040) << ui::FrameAllowance << 1.0;
    QTest::newRow("one row short")
            << QRect(QPoint(0, 0), Framed - QSize(0, 1)) << ui::FrameAllowance << 0.99;
    QTest::newRow("one column short")
            << QRect(QPoint(0, 0), Framed - QSize(1, 0)) << ui::FrameAllowance << 0.99;
    // 1239 columns at 0.82 are 1015 and at 0.83 1028, with 1016 left beside the frame.
    QTest::newRow("hundredths rounded down: 1024 x 768, task bar 40")
            << QRect(0, 0, 1024, 728) << ui::FrameAllowance << 0.82;
    // The frame is not drawn smaller: 548 rows at 0.80 and a title bar would not fit.
    QTest::newRow("1024 x 576 screen") << QRect(0, 0, 1024, 576) << ui::FrameAllowance << 0.79;
    QTest::newRow("1280 x 680 work area") << QRect(0, 0, 1280, 680) << ui::FrameAllowance << 0.95;
    // Below half the texts can no longer be read: the window stays at half and keeps its corner
    // in the area.
    QTest::newRow("the smallest factor") << QRect(0, 0, 400, 300) << ui::FrameAllowance << 0.50;
    QTest::newRow("an area not at 0, 0")
            << QRect(1366, 40, 1024, 728) << ui::FrameAllowance << 0.82;
    // A known frame counts as it is: a 41-row title bar on 1024 x 600 leaves 559 rows, where
    // 0.82 would need 561 and the room kept for an unknown frame would have allowed it.
    QTest::newRow("1024 x 600, a 41-row title bar")
            << QRect(0, 0, 1024, 600) << QSize(0, 41) << 0.81;
    QTest::newRow("no frame at all") << QRect(QPoint(0, 0), Design) << QSize(0, 0) << 1.0;
}

void ScreenFitTest::factorForWorkArea()
{
    QFETCH(QRect, area);
    QFETCH(QSize, frame);
    QFETCH(double, factor);
    QCOMPARE(ui::FitFactor(Design, area, frame), factor);
}

void ScreenFitTest::roomGiven_data()
{
    QTest::addColumn<QSize>("given");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QSize>("inner"); // the window's own size, never less than designed

    QTest::newRow("as designed") << Design << 1.0 << Design;
    QTest::newRow("maximised on 1920 x 1080") << QSize(1920, 1017) << 1.0 << QSize(1920, 1017);
    // Drawn at 0.99, the window covers the room given: a few more columns and rows of
    // playfield, as a maximised window has.
    QTest::newRow("one row short") << QSize(1239, 684) << 0.99 << QSize(1252, 691);
    QTest::newRow("drawn at 0.82 as asked") << QSize(1015, 561) << 0.82 << Design;
    QTest::newRow("a client's size request: 1239 x 499")
            << QSize(1239, 499) << 0.72 << QSize(1721, 694);
    QTest::newRow("quick tile at the top of 1920 x 1080: 1920 x 499")
            << QSize(1920, 499) << 0.72 << QSize(2667, 694);
    QTest::newRow("smaller than half") << QSize(400, 300) << 0.50 << Design;
}

void ScreenFitTest::roomGiven()
{
    QFETCH(QSize, given);
    QFETCH(double, factor);
    QFETCH(QSize, inner);
    QCOMPARE(ui::DrawnFactor(Design, given), factor);
    QCOMPARE(ui::InnerSize(Design, given, factor), inner);
}

void ScreenFitTest::drawnSizeGivesItsFactorBack()
{
    // The window asks for its design drawn smaller, in whole pixels, and the room it then gets
    // must say the same factor and the designed size again, at every factor.
    for (int hundredths = 50; hundredths <= 99; ++hundredths) {
        const double factor = hundredths / 100.0;
        const QSize drawn = ui::DrawnSize(Design, factor);
        QCOMPARE(ui::DrawnFactor(Design, drawn), factor);
        QCOMPARE(ui::InnerSize(Design, drawn, factor), Design);
    }
    QCOMPARE(ui::DrawnSize(Design, 0.8), QSize(991, 548));
}

void ScreenFitTest::placeInside_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("place");

    const QRect designed(QPoint(112, 14), Framed);
    QTest::newRow("fits where it stands") << designed << QRect(0, 0, 1366, 768) << QPoint(112, 14);
    QTest::newRow("fits exactly") << designed << designed << QPoint(112, 14);
    QTest::newRow("one row short: moved up one row")
            << designed << QRect(0, 0, 1366, 728) << QPoint(112, 13);
    QTest::newRow("task bar 50: moved up just enough")
            << designed << QRect(0, 0, 1366, 718) << QPoint(112, 3);
    QTest::newRow("panel at the top: moved down below it")
            << designed << QRect(0, 40, 1366, 728) << QPoint(112, 40);
    QTest::newRow("narrow: moved left just enough")
            << designed << QRect(0, 0, 1300, 768) << QPoint(53, 14);
    QTest::newRow("a frame larger than the area keeps its corner in it")
            << designed << QRect(0, 0, 1024, 600) << QPoint(0, 0);
    QTest::newRow("an area not at 0, 0")
            << QRect(112, 14, 1023, 591) << QRect(1366, 30, 1024, 738) << QPoint(1366, 30);
}

void ScreenFitTest::placeInside()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, place);
    QCOMPARE(ui::PlaceInside(frame, area), place);
}

BRIXOTAL_TEST_MAIN(ScreenFitTest)
#include "tst_screen_fit.moc"
