// The window as designed: every one of the fifty controls with its parent, kind, place, size, font,
// caption, enabled and visible state and tab order, in creation order, which is also the order in
// which graphic controls are painted and windowed controls are stacked. Labels take the width of
// their caption in their font and the design line height of that font. Every character a control
// or a rule shows is in the bundled font itself, which the build cuts to the characters drawn.
#include "Game.h"
#include "controls/Look.h"
#include "Window.h"

#include <QFontMetrics>

#include <optional>

class ControlsTable : public QObject
{
    Q_OBJECT

private slots:
    void control_data();
    void control();
    void creationOrder();
    void window();
    void rulesTextIsInItsFont_data();
    void rulesTextIsInItsFont();
};

namespace {

// The characters of the text that the font itself lacks: a system font would stand in for them.
QString Missing(QFont font, const QString &text)
{
    font.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(font);
    QString missing;
    for (const QChar c : text) {
        if (!metrics.inFont(c))
            missing += c;
    }
    return missing;
}

struct ExpectedFont
{
    const char *Family;
    int PixelSize;
    bool Bold;
    bool Italic;
    std::optional<int> LineHeight; // none for the fonts only buttons use: no label takes them
};

// The design's fonts: "MS Sans Serif" and "Times New Roman" are drawn with the bundled families.
const QHash<QString, ExpectedFont> Fonts {
        {"W", {"Brixotal Sans", 11, false, false, 13}},
        {"A", {"Brixotal Sans", 19, true, true, 24}},
        {"B", {"Brixotal Sans", 32, true, true, 37}},
        {"C", {"Brixotal Sans", 32, true, true, 37}},
        {"D", {"Brixotal Serif", 24, true, true, 28}},
        {"E", {"Brixotal Serif", 24, true, true, 28}},
        {"F", {"Brixotal Sans", 32, true, false, {}}},
        {"G", {"Brixotal Sans", 13, true, true, {}}},
};

struct Row
{
    const char *Name;
    const char *Parent;
    const char *Kind;
    QRect Bounds; // a label's width is measured, so only its place and height count here
    const char *Caption; // as shown once the window has been created
    const char *Font;
    bool Enabled;
    bool Visible;
    int TabOrder;
};

// The creation handler has already put the lives "3" into Label1 and the score "0" into Edit1.
// The close buttons' "х" is the Cyrillic letter.
const Row Design[] = {
        {"Image2", "Form1", "Image", {16, 16, 33, 33}, "", "W", false, true, -1},
        {"Label10", "Form1", "Label", {56, 20, 101, 24}, "Бріксотал", "A", false, true, -1},
        {"Shape1", "Form1", "Rectangle", {536, 576, 113, 1}, "", "W", false, true, -1},
        {"Shape2", "Form1", "Circle", {576, 520, 33, 33}, "", "W", false, true, -1},
        {"Shape3", "Form1", "Rectangle", {64, 144, 65, 17}, "", "W", false, true, -1},
        {"Shape4", "Form1", "Rectangle", {184, 144, 65, 17}, "", "W", false, true, -1},
        {"Shape5", "Form1", "Rectangle", {1032, 72, 65, 17}, "", "W", false, true, -1},
        {"Shape6", "Form1", "Rectangle", {912, 72, 65, 17}, "", "W", false, true, -1},
        {"Shape7", "Form1", "Rectangle", {784, 72, 65, 17}, "", "W", false, true, -1},
        {"Shape8", "Form1", "Rectangle", {664, 72, 65, 17}, "", "W", false, true, -1},
        {"Shape9", "Form1", "Rectangle", {544, 72, 65, 17}, "", "W", false, true, -1},
        {"Shape10", "Form1", "Rectangle", {424, 72, 65, 17}, "", "W", false, true, -1},
        {"Shape11", "Form1", "Rectangle", {304, 72, 65, 17}, "", "W", false, true, -1},
        {"Shape12", "Form1", "Rectangle", {184, 72, 65, 17}, "", "W", false, true, -1},
        {"Shape13", "Form1", "Rectangle", {64, 72, 65, 17}, "", "W", false, true, -1},
        {"Shape14", "Form1", "Rectangle", {1032, 144, 65, 17}, "", "W", false, true, -1},
        {"Shape15", "Form1", "Rectangle", {912, 144, 65, 17}, "", "W", false, true, -1},
        {"Shape16", "Form1", "Rectangle", {784, 144, 65, 17}, "", "W", false, true, -1},
        {"Shape17", "Form1", "Rectangle", {664, 144, 65, 17}, "", "W", false, true, -1},
        {"Shape18", "Form1", "Rectangle", {544, 144, 65, 17}, "", "W", false, true, -1},
        {"Shape19", "Form1", "Rectangle", {424, 144, 65, 17}, "", "W", false, true, -1},
        {"Shape20", "Form1", "Rectangle", {304, 144, 65, 17}, "", "W", false, true, -1},
        {"Label1", "Form1", "Label", {56, 632, 144, 37}, "3", "B", true, true, -1},
        {"Shape21", "Form1", "Circle", {24, 637, 25, 25}, "", "W", true, true, -1},
        {"Label2", "Form1", "Label", {816, 625, 6, 28}, "", "D", true, true, -1},
        {"text", "Form1", "Label", {528, 227, 205, 37}, "Ви програли", "C", true, false, -1},
        {"Label9", "Form1", "Label", {120, 632, 144, 37}, "Рахунок", "B", true, true, -1},
        {"Shape22", "Form1", "Rectangle", {536, 576, 113, 25}, "", "W", false, true, -1},
        {"Button6", "Form1", "Button", {831, 624, 114, 25}, "Автор", "W", true, true, 6},
        {"GroupBox1", "Form1", "GroupBox", {912, 344, 185, 137}, "", "W", true, false, 7},
        {"Label3", "GroupBox1", "Label", {16, 24, 82, 13}, "Автор проекту - ", "W", true, true, -1},
        {"Label4", "GroupBox1", "Label", {16, 40, 97, 13}, "Кварельдин", "W", true, true, -1},
        {"Label5", "GroupBox1", "Label", {16, 72, 155, 13}, "Зоранталь", "W", true, true, -1},
        {"Button7", "GroupBox1", "Button", {160, 16, 17, 17}, "\u0445", "G", false, false, 0},
        {"Edit1", "Form1", "Edit", {261, 623, 121, 45}, "0", "B", false, true, 0},
        {"Button1", "Form1", "Button", {424, 624, 209, 49}, "Старт", "E", true, true, 1},
        {"Button2", "Form1", "Button", {632, 624, 129, 25}, "Пауза", "W", false, true, 2},
        {"Button3", "Form1", "Button", {632, 648, 129, 25}, "Продовжити", "W", false, true, 3},
        {"Button4", "Form1", "Button", {760, 624, 73, 49}, ">>", "F", false, true, 4},
        {"GroupBox2", "Form1", "GroupBox", {720, 344, 185, 137}, "", "W", true, false, 8},
        {"Button8", "GroupBox2", "Button", {16, 64, 153, 41}, "Ввести швидкість", "W", true, true,
                0},
        {"RadioButton1", "GroupBox2", "Checked", {24, 8, 129, 25}, "Просто", "W", true, true, 1},
        {"RadioButton2", "GroupBox2", "Unchecked", {24, 40, 121, 25}, "Складно", "W", true, true,
                2},
        {"Button9", "Form1", "Button", {832, 648, 113, 25}, "Правила гри", "W", true, true, 9},
        {"GroupBox3", "Form1", "GroupBox", {536, 344, 177, 137}, "", "W", true, false, 10},
        {"Label6", "GroupBox3", "Label", {16, 31, 152, 13}, "Для того, що рухати платфор-", "W",
                true, true, -1},
        {"Label7", "GroupBox3", "Label", {16, 47, 144, 13}, "мою, рухайте мишкою вліво-", "W", true,
                true, -1},
        {"Label8", "GroupBox3", "Label", {16, 63, 125, 13}, "вправо. Відбивайте м'яч.", "W", true,
                true, -1},
        {"Button10", "GroupBox3", "Button", {152, 16, 17, 18}, "\u0445", "G", false, true, 0},
        {"Button5", "Form1", "Button", {945, 624, 89, 49}, "Вихід", "W", true, true, 5},
};

ui::Surface &SurfaceNamed(TForm1 &form, const QString &name)
{
    if (name == QLatin1String("Form1"))
        return form.Client();
    return *form.Client().findChild<ui::GroupBox *>(name);
}

// What a control of the table looks like on the live window, in the table's terms.
struct Live
{
    QString Parent;
    QString Kind;
    QRect Bounds;
    QString Caption;
    QFont Font;
    bool Enabled = false;
    bool Visible = false;
    int TabOrder = -1;
};

Live Graphic(const ui::GraphicControl &g, const QString &parent)
{
    Live live {parent, {}, g.BoundsRect(), {}, {}, g.Enabled(), g.Visible(), -1};
    if (const auto *label = dynamic_cast<const ui::Label *>(&g)) {
        live.Kind = QStringLiteral("Label");
        live.Caption = label->Caption();
        live.Font = ui::Font(label->Font());
    } else if (const auto *shape = dynamic_cast<const ui::Shape *>(&g)) {
        live.Kind = shape->Form() == ui::ShapeForm::Circle ? QStringLiteral("Circle")
                                                           : QStringLiteral("Rectangle");
        live.Font = QApplication::font();
    } else {
        live.Kind = QStringLiteral("Image");
        live.Font = QApplication::font();
    }
    return live;
}

Live Windowed(QWidget &w, const ui::Surface &parent)
{
    Live live {parent.objectName().isEmpty() ? QStringLiteral("Form1") : parent.objectName(), {},
            w.geometry(), {}, w.font(), w.isEnabled(), w.isVisibleTo(&parent), -1};
    const auto &order = parent.TabOrder();
    const auto at = std::find(order.begin(), order.end(), &w);
    if (at != order.end())
        live.TabOrder = static_cast<int>(at - order.begin());
    if (auto *button = qobject_cast<QPushButton *>(&w)) {
        live.Kind = QStringLiteral("Button");
        live.Caption = button->text();
    } else if (auto *radio = qobject_cast<QRadioButton *>(&w)) {
        live.Kind = radio->isChecked() ? QStringLiteral("Checked") : QStringLiteral("Unchecked");
        live.Caption = radio->text();
    } else if (auto *edit = qobject_cast<QLineEdit *>(&w)) {
        live.Kind = QStringLiteral("Edit");
        live.Caption = edit->text();
    } else {
        live.Kind = dynamic_cast<ui::GroupBox *>(&w) ? QStringLiteral("GroupBox") : QString();
    }
    return live;
}

std::optional<Live> Find(TForm1 &form, const QString &name)
{
    QList<ui::Surface *> surfaces = form.Client().findChildren<ui::Surface *>();
    surfaces << &form.Client();
    for (ui::Surface *surface : surfaces) {
        const QString parent =
                surface == &form.Client() ? QStringLiteral("Form1") : surface->objectName();
        for (const auto &g : surface->Graphics()) {
            if (g->Name() == name)
                return Graphic(*g, parent);
        }
    }
    if (auto *w = form.Client().findChild<QWidget *>(name))
        return Windowed(*w, *dynamic_cast<ui::Surface *>(w->parentWidget()));
    return std::nullopt;
}

} // namespace

void ControlsTable::control_data()
{
    QTest::addColumn<int>("row");
    for (const Row &r : Design)
        QTest::newRow(r.Name) << static_cast<int>(&r - Design);
}

void ControlsTable::control()
{
    QFETCH(int, row);
    const Row &expected = Design[row];
    Window w;

    const std::optional<Live> live = Find(w.Form(), QString::fromUtf8(expected.Name));
    QVERIFY(live);
    QCOMPARE(live->Parent, QString::fromUtf8(expected.Parent));
    QCOMPARE(live->Kind, QString::fromUtf8(expected.Kind));
    QCOMPARE(live->Caption, QString::fromUtf8(expected.Caption));
    QCOMPARE(live->Enabled, expected.Enabled);
    QCOMPARE(live->Visible, expected.Visible);
    QCOMPARE(live->TabOrder, expected.TabOrder);

    const ExpectedFont &font = Fonts[QString::fromLatin1(expected.Font)];
    QCOMPARE(live->Font.family(), QString::fromLatin1(font.Family));
    QCOMPARE(live->Font.pixelSize(), font.PixelSize);
    QCOMPARE(live->Font.bold(), font.Bold);
    QCOMPARE(live->Font.italic(), font.Italic);
    QCOMPARE(Missing(live->Font, live->Caption), QString());

    QCOMPARE(live->Bounds.topLeft(), expected.Bounds.topLeft());
    if (live->Kind == QLatin1String("Label")) {
        // An empty caption is measured as one space.
        const QString measured = live->Caption.isEmpty() ? QStringLiteral(" ") : live->Caption;
        QCOMPARE(live->Bounds.width(), QFontMetrics(live->Font).horizontalAdvance(measured));
        QVERIFY2(font.LineHeight.has_value(), "a label in a font only buttons use");
        QCOMPARE(live->Bounds.height(), *font.LineHeight);
    } else {
        QCOMPARE(live->Bounds.size(), expected.Bounds.size());
    }
}

// Graphic controls are painted in creation order and windowed controls stacked in it, each later
// one over the earlier ones; Qt keeps a parent's children bottom first.
void ControlsTable::creationOrder()
{
    Window w;
    QHash<QString, QStringList> expected;
    for (const Row &r : Design)
        expected[QString::fromUtf8(r.Parent)] << QString::fromUtf8(r.Name);

    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        ui::Surface &surface = SurfaceNamed(w.Form(), it.key());
        QStringList actual;
        for (const auto &g : surface.Graphics())
            actual << g->Name();
        for (const QObject *child : surface.children()) {
            if (child->isWidgetType())
                actual << child->objectName();
        }
        QStringList wanted = it.value();
        // Graphic controls all lie beneath the widgets, whatever order they came in.
        std::stable_partition(wanted.begin(), wanted.end(), [&](const QString &name) {
            return !surface.findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
        });
        QCOMPARE(actual, wanted);
    }
}

void ControlsTable::window()
{
    Window w;
    // The program's top-level window, which the desktop frames and places, holds the main window.
    QCOMPARE(w.Host().windowTitle(), QStringLiteral("Brixotal"));
    QCOMPARE(w->ClientWidth(), 1233);
    QCOMPARE(w->ClientHeight(), 679);
    // The client area lies 3 pixels inside the window on every side.
    QCOMPARE(w.Host().size(), QSize(1239, 685));
    QCOMPARE(w->geometry(), QRect(0, 0, 1239, 685));
    QCOMPARE(w->Client().geometry(), QRect(3, 3, 1233, 679));
    QCOMPARE(w.Host().pos(), QPoint(112, 14)); // the whole window, frame included
    QVERIFY(!w.Host().windowIcon().isNull());
    // Nothing makes the window smaller than designed; it can grow when maximised.
    for (const QWidget *window : std::initializer_list<const QWidget *> {&w.Host(), &w.Form()}) {
        QCOMPARE(window->minimumSize(), QSize(1239, 685));
        QCOMPARE(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }
}

BRIXOTAL_TEST_MAIN(ControlsTable)
void ControlsTable::rulesTextIsInItsFont_data()
{
    QTest::addColumn<ui::FontKey>("font");
    QTest::addColumn<QString>("text");
    const QString digits = QStringLiteral("0123456789");
    auto text = [](std::string_view utf8) {
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    };
    QTest::newRow("Button1, next level") << ui::FontKey::E << text(game::NextLevelCaption);
    QTest::newRow("text, won") << ui::FontKey::C << text(game::WonText);
    QTest::newRow("text, lost") << ui::FontKey::C << text(game::LostTextPrefix) + digits;
    QTest::newRow("lives and score") << ui::FontKey::B << digits;
}

void ControlsTable::rulesTextIsInItsFont()
{
    QFETCH(ui::FontKey, font);
    QFETCH(QString, text);
    Window w; // the application with its fonts

    QCOMPARE(Missing(ui::Font(font), text), QString());
}

#include "tst_controls_table.moc"
