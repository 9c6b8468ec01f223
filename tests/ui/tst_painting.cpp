// What the window draws, checked on its pixels where a fault would show: the ball a white circle
// with a black outline at its place, each brick in its colour, the paddle a white rectangle with a
// black outline, a knocked-out brick not drawn at all, bricks over the ball, the title engraved,
// and every text readable under a dark desktop scheme too.
#include "Window.h"

#include "controls/Icon.h"
#include "controls/Look.h"

#include <QPainter>

class Painting : public QObject
{
    Q_OBJECT

private slots:
    void pixel_data();
    void pixel();
    void brickColour_data();
    void brickColour();
    void knockedOutBrickIsNotDrawn();
    void brickIsDrawnOverTheBall();
    void titleIsEngraved();
    void edgesLandOnWholeDevicePixels_data();
    void edgesLandOnWholeDevicePixels();
    void iconIsDrawnAtDevicePixels();
    void labelTextIsReadable_data();
    void labelTextIsReadable();
    void windowedControlsFollowASchemeChange();
};

namespace {

// A colour of this platform as the image holds it: the palette keeps colours more finely.
QColor Rgb(std::string_view name)
{
    return QColor::fromRgb(ui::ColourValue(name).rgb());
}

QColor Background()
{
    return Rgb("clGradientInactiveCaption");
}

// A dark desktop scheme as Qt's GTK theme gives it for Adwaita's dark variant.
QPalette DarkScheme()
{
    const QColor text(240, 240, 240);
    return QPalette(text, QColor(50, 50, 50), QColor(75, 75, 75), QColor(33, 33, 33),
            QColor(38, 38, 38), text, Qt::white, QColor(36, 36, 36), QColor(50, 50, 50));
}

// The application's palette for as long as it lives, as a desktop's scheme sets it. Qt tells the
// windows of a change through posted events.
class Scheme
{
public:
    explicit Scheme(const QPalette &palette)
        : saved_(QApplication::palette())
    {
        QApplication::setPalette(palette);
        QCoreApplication::sendPostedEvents();
    }
    ~Scheme()
    {
        QApplication::setPalette(saved_);
        QCoreApplication::sendPostedEvents();
    }
    Scheme(const Scheme &) = delete;
    Scheme &operator=(const Scheme &) = delete;

private:
    QPalette saved_;
};

} // namespace

void Painting::pixel_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("colour");

    // After the first tick the ball stands at the start point, 600, 530, 33 x 33.
    QTest::newRow("ball centre") << &AsCreated << QPoint(616, 546) << QColor(Qt::white);
    QTest::newRow("ball outline, top") << &AsCreated << QPoint(616, 530) << QColor(Qt::black);
    QTest::newRow("ball outline, left") << &AsCreated << QPoint(600, 546) << QColor(Qt::black);
    QTest::newRow("ball outline, bottom") << &AsCreated << QPoint(616, 562) << QColor(Qt::black);
    QTest::newRow("ball outline, right") << &AsCreated << QPoint(632, 546) << QColor(Qt::black);
    QTest::newRow("corner outside the ball") << &AsCreated << QPoint(600, 530) << Background();
    QTest::newRow("beside the ball") << &AsCreated << QPoint(633, 546) << Background();
    QTest::newRow("ball's design place, left behind")
            << &AsCreated << QPoint(580, 524) << Background();
    // The paddle body, 536, 576, 113 x 25, covers its hit line.
    QTest::newRow("paddle inside") << &AsCreated << QPoint(592, 588) << QColor(Qt::white);
    QTest::newRow("paddle top edge") << &AsCreated << QPoint(592, 576) << QColor(Qt::black);
    QTest::newRow("paddle top-left corner") << &AsCreated << QPoint(536, 576) << QColor(Qt::black);
    QTest::newRow("paddle bottom-right corner")
            << &AsCreated << QPoint(648, 600) << QColor(Qt::black);
    QTest::newRow("below the paddle") << &AsCreated << QPoint(592, 601) << Background();
    QTest::newRow("lives counter's circle") << &AsCreated << QPoint(36, 649) << QColor(Qt::white);
    QTest::newRow("window's colour") << &AsCreated << QPoint(300, 300) << Background();

    // The rules panel at 536, 344, 177 x 137: an etched frame whose top runs half a text line
    // down, the shaded outline from (0, 5) to (176, 136), the lit one from (1, 6) to (177, 137).
    const QColor lit = Rgb("clBtnHighlight");
    const QColor shaded = Rgb("clBtnShadow");
    const Setup rules = [](TForm1 &form) { form.Button9Click(); };
    QTest::newRow("above the panel's frame") << rules << QPoint(586, 348) << Background();
    QTest::newRow("panel frame, top, shaded") << rules << QPoint(586, 349) << shaded;
    QTest::newRow("panel frame, top, lit") << rules << QPoint(586, 350) << lit;
    QTest::newRow("panel frame, left, shaded") << rules << QPoint(536, 400) << shaded;
    QTest::newRow("panel frame, left, lit") << rules << QPoint(537, 400) << lit;
    QTest::newRow("panel frame, right, shaded") << rules << QPoint(711, 400) << shaded;
    QTest::newRow("panel frame, right, lit") << rules << QPoint(712, 400) << lit;
    QTest::newRow("panel frame, bottom, shaded") << rules << QPoint(586, 479) << shaded;
    QTest::newRow("panel frame, bottom, lit") << rules << QPoint(586, 480) << lit;
    QTest::newRow("inside the panel") << rules << QPoint(586, 460) << Background();
}

void Painting::pixel()
{
    QFETCH(Setup, setup);
    QFETCH(QPoint, point);
    QFETCH(QColor, colour);
    Window w;
    w->Timer1Timer();
    setup(w.Form());

    QCOMPARE(w.Grab().pixelColor(point), colour);
}

void Painting::brickColour_data()
{
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QColor>("colour");

    const QHash<std::string_view, QColor> fixed {
            {"clLime", QColor(0, 255, 0)},
            {"clRed", QColor(255, 0, 0)},
            {"clMaroon", QColor(128, 0, 0)},
            {"clGreen", QColor(0, 128, 0)},
            {"clTeal", QColor(0, 128, 128)},
            {"clYellow", QColor(255, 255, 0)},
            {"clBlue", QColor(0, 0, 255)},
            {"clAqua", QColor(0, 255, 255)},
            {"clPurple", QColor(128, 0, 128)},
            {"clSilver", QColor(192, 192, 192)},
            {"clFuchsia", QColor(255, 0, 255)},
    };
    for (const game::BrickDesign &b : game::BrickTable) {
        // A system colour has this platform's value: the desktop's, or where the desktop has none,
        // the fixed one that ui/controls/Look.cpp gives it.
        const QColor colour = fixed.value(b.Colour, Rgb(b.Colour));
        QTest::newRow(b.Name.data()) << QRect(b.Left, b.Top, 65, 17) << colour;
    }
}

void Painting::brickColour()
{
    QFETCH(QRect, bounds);
    QFETCH(QColor, colour);
    Window w;
    const QImage image = w.Grab();

    QCOMPARE(image.pixelColor(bounds.center()), colour);
    QCOMPARE(image.pixelColor(bounds.topLeft()), QColor(Qt::black));
    QCOMPARE(image.pixelColor(bounds.bottomRight()), QColor(Qt::black));
    QCOMPARE(image.pixelColor(bounds.bottomRight() + QPoint(1, 1)), Background());
}

void Painting::knockedOutBrickIsNotDrawn()
{
    Window w;
    w->Rules.Controls.SetWidth(game::Shape::Shape9, 0);
    w->Rules.Controls.SetHeight(game::Shape::Shape9, 0);
    w->Mirror();

    const QImage image = w.Grab();
    for (const QPoint p : {QPoint(544, 72), QPoint(576, 80), QPoint(608, 88)})
        QCOMPARE(image.pixelColor(p), Background());
}

void Painting::brickIsDrawnOverTheBall()
{
    Window w;
    w->Rules.BallX = 560; // overlapping Shape9 at 544, 72 from below
    w->Rules.BallY = 80;
    w->Timer1Timer();
    w->Rules.Controls.SetWidth(game::Shape::Shape9, 65); // the hit knocked it out: stand it up
    w->Rules.Controls.SetHeight(game::Shape::Shape9, 17);
    w->Mirror();

    const QImage image = w.Grab();
    QCOMPARE(image.pixelColor(576, 85), QColor(255, 0, 0)); // brick over the ball
    QCOMPARE(image.pixelColor(576, 100), QColor(Qt::white)); // the ball below the brick
}

// The disabled title draws its text twice, lit one pixel down and right and shaded in place, and
// never in its font colour.
void Painting::titleIsEngraved()
{
    Window w;
    const QImage title = w.Grab().copy(w->Label10->BoundsRect());
    // Compared as 8-bit values: the palette keeps its colours more finely than the image.
    const QRgb lit = ui::ColourValue("clBtnHighlight").rgb();
    const QRgb shaded = ui::ColourValue("clBtnShadow").rgb();
    const QRgb fontColour = ui::FontColour(ui::FontKey::A).rgb();
    int litPixels = 0;
    int shadedPixels = 0;
    int fontColourPixels = 0;
    for (int y = 0; y < title.height(); ++y) {
        for (int x = 0; x < title.width(); ++x) {
            const QRgb c = title.pixel(x, y);
            litPixels += c == lit;
            shadedPixels += c == shaded;
            fontColourPixels += c == fontColour;
        }
    }
    QVERIFY(litPixels > 20);
    QVERIFY(shadedPixels > 50);
    QCOMPARE(fontColourPixels, 0);
}

// At any scale of the display the one-pixel outlines cover whole logical pixels: every device
// pixel of a logical pixel on an edge has the edge's colour, with no blurred half-pixel beside it.
// ctest runs this at 100 % and at 200 %.
void Painting::edgesLandOnWholeDevicePixels_data()
{
    QTest::addColumn<QPoint>("point"); // a logical pixel of the client area
    QTest::addColumn<QColor>("colour");

    // The ball at its start point, 600, 530, 33 x 33, after the first tick.
    QTest::newRow("ball outline, top") << QPoint(616, 530) << QColor(Qt::black);
    QTest::newRow("above the ball") << QPoint(616, 529) << Background();
    QTest::newRow("inside the ball's top") << QPoint(616, 531) << QColor(Qt::white);
    QTest::newRow("ball outline, left") << QPoint(600, 546) << QColor(Qt::black);
    QTest::newRow("left of the ball") << QPoint(599, 546) << Background();
    QTest::newRow("ball outline, right") << QPoint(632, 546) << QColor(Qt::black);
    QTest::newRow("right of the ball") << QPoint(633, 546) << Background();
    QTest::newRow("ball outline, bottom") << QPoint(616, 562) << QColor(Qt::black);
    QTest::newRow("below the ball") << QPoint(616, 563) << Background();
    QTest::newRow("paddle top edge") << QPoint(592, 576) << QColor(Qt::black);
    QTest::newRow("inside the paddle's top") << QPoint(592, 577) << QColor(Qt::white);
    QTest::newRow("paddle left edge") << QPoint(536, 588) << QColor(Qt::black);
    QTest::newRow("left of the paddle") << QPoint(535, 588) << Background();
    const game::BrickDesign &b = game::BrickTable[0];
    QTest::newRow("brick, bottom-right corner")
            << QPoint(b.Left + 64, b.Top + 16) << QColor(Qt::black);
    QTest::newRow("beyond the brick's corner") << QPoint(b.Left + 65, b.Top + 17) << Background();
}

void Painting::edgesLandOnWholeDevicePixels()
{
    QFETCH(QPoint, point);
    QFETCH(QColor, colour);
    Window w;
    w->Timer1Timer();
    const QImage image = w->Client().grab().toImage();
    const qreal scale = image.devicePixelRatio();
    const auto first = static_cast<int>(std::ceil(point.x() * scale));
    const auto top = static_cast<int>(std::ceil(point.y() * scale));
    const auto last = static_cast<int>(std::ceil((point.x() + 1) * scale)) - 1;
    const auto bottom = static_cast<int>(std::ceil((point.y() + 1) * scale)) - 1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = first; x <= last; ++x)
            QCOMPARE(image.pixelColor(x, y), colour);
    }
}

// The icon beside the title is drawn from its drawing at the display's pixels, not a 32 x 32
// picture scaled up.
void Painting::iconIsDrawnAtDevicePixels()
{
    Window w;
    const QImage client = w->Client().grab().toImage();
    const qreal scale = client.devicePixelRatio();
    const int pixels = qRound(ui::IconDesignSize * scale);
    const QRect bounds = w->Image2->BoundsRect();

    QImage expected(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Background());
    QPainter(&expected).drawImage(0, 0, ui::DrawIcon(pixels));
    QImage drawn = client.copy(
            qRound(bounds.left() * scale), qRound(bounds.top() * scale), pixels, pixels);
    drawn.setDevicePixelRatio(1);

    QCOMPARE(drawn.convertToFormat(QImage::Format_RGB32),
            expected.convertToFormat(QImage::Format_RGB32));
}

// Text drawn straight onto the window's fixed pale background keeps a contrast of at least 4.5 : 1
// under any desktop scheme: a dark scheme's light text colour would all but vanish there.
void Painting::labelTextIsReadable_data()
{
    QTest::addColumn<QPalette>("scheme");
    QTest::newRow("light scheme") << QApplication::palette();
    QTest::newRow("dark scheme") << DarkScheme();
}

void Painting::labelTextIsReadable()
{
    QFETCH(QPalette, scheme);
    const Scheme desktop(scheme);
    Window w;
    w->Button6Click(); // the author panel
    w->Button9Click(); // the rules panel
    const QImage client = w.Grab();

    for (ui::Label *label : {w->Label1, w->Label9, w->Label3, w->Label4, w->Label5, w->Label6,
                 w->Label7, w->Label8}) {
        const QRect r(label->Parent().mapTo(&w->Client(), label->BoundsRect().topLeft()),
                label->BoundsRect().size());
        const QColor ground = label->Parent().Colour();
        double best = 1;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x)
                best = std::max(best, ui::ContrastRatio(client.pixelColor(x, y), ground));
        }
        QVERIFY2(best >= 4.5, qPrintable(label->Name() + ": " + QString::number(best)));
    }
}

// The buttons, the edit box and the radio buttons take their colours from the desktop's scheme,
// also when it changes while the program runs; a radio button's text, drawn on the panel, stays
// readable there.
void Painting::windowedControlsFollowASchemeChange()
{
    Window w;
    w->Button1Click(); // the difficulty panel with its radio buttons
    const QColor lightText = QApplication::palette().color(QPalette::WindowText);
    auto colour = [](QWidget *control, QPalette::ColorGroup group, QPalette::ColorRole role) {
        return control->palette().color(group, role);
    };

    {
        const Scheme dark(DarkScheme());
        QCOMPARE(colour(w->Button5, QPalette::Active, QPalette::ButtonText), QColor(240, 240, 240));
        QCOMPARE(colour(w->Button5, QPalette::Active, QPalette::Button), QColor(50, 50, 50));
        QCOMPARE(colour(w->Edit1, QPalette::Disabled, QPalette::Base), QColor(36, 36, 36));
        QCOMPARE(colour(w->Button1, QPalette::Active, QPalette::ButtonText), QColor(255, 0, 0));
        const QColor radio = colour(w->RadioButton1, QPalette::Active, QPalette::WindowText);
        QVERIFY(ui::ContrastRatio(radio, w->GroupBox2->Colour()) >= 4.5);
    }
    QCOMPARE(colour(w->Button5, QPalette::Active, QPalette::ButtonText), lightText);
    QCOMPARE(colour(w->Edit1, QPalette::Disabled, QPalette::Base), QColor(Qt::white));
    QCOMPARE(colour(w->RadioButton1, QPalette::Active, QPalette::WindowText), lightText);
}

BRIXOTAL_TEST_MAIN(Painting)
#include "tst_painting.moc"
