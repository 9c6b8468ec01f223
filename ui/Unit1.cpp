#include "Unit1.h"

#include "Errors.h"
#include "Icon.h"
#include "ScreenFit.h"
#include "WindowFrame.h"
#include "TickLog.h"

#include <QPaintEvent>
#include <QShowEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <string_view>
#include <variant>

TForm1 *Form1 = nullptr;

namespace {

using ui::FontKey;

// Which member a row of the controls table fills; its type says which kind of control it is.
using Member = std::variant<ui::Image * TForm1::*, ui::Label * TForm1::*, ui::Shape * TForm1::*,
        ui::Button * TForm1::*, ui::GroupBox * TForm1::*, ui::Edit * TForm1::*,
        ui::RadioButton * TForm1::*>;

// A shape's form and fill, or a radio button's check mark.
struct Look
{
    ui::ShapeForm Form = ui::ShapeForm::Rectangle;
    std::string_view Brush;
    bool Checked = false;
};
constexpr Look Plain {};
constexpr Look Rect(std::string_view brush)
{
    return {ui::ShapeForm::Rectangle, brush, false};
}
constexpr Look Circle(std::string_view brush)
{
    return {ui::ShapeForm::Circle, brush, false};
}
constexpr Look Radio(bool checked)
{
    return {ui::ShapeForm::Rectangle, {}, checked};
}

constexpr int NoTab = -1; // graphic controls are not in any tab order

struct ControlDesign
{
    std::string_view Name;
    Member Slot;
    ui::GroupBox *TForm1::*Parent; // nullptr: the window
    int Left, Top, Width, Height; // labels take their width and height from their caption
    std::string_view Caption;
    FontKey Font;
    Look Appearance;
    bool Enabled;
    bool Visible;
    int TabOrder; // among the windowed controls of the same parent
};

// The rules own the design values of the items they read and write (the paddle, the ball, the
// bricks, the game buttons' state, the difficulty panel, the result label, the score and lives);
// the rows below take them from there.
const game::ControlState &RulesDesign()
{
    static const game::ControlState design;
    return design;
}
bool Is(game::Flag flag)
{
    return RulesDesign().Get(flag);
}
std::string_view Of(game::Text text)
{
    return RulesDesign().Get(text);
}

ControlDesign ShapeRow(ui::Shape *TForm1::*member, game::Shape shape, Look look)
{
    const game::Bounds &b = RulesDesign().Get(shape);
    return {game::Name(shape), member, nullptr, b.Left, b.Top, b.Width, b.Height, {}, FontKey::W,
            look, false, true, NoTab};
}

ControlDesign BrickRow(ui::Shape *TForm1::*member, int brick)
{
    return ShapeRow(member, game::Brick(brick),
            Rect(game::BrickTable[static_cast<std::size_t>(brick)].Colour));
}

// The window's design: every control in creation order, which is also the order in which graphic
// controls are painted and windowed controls are stacked.
const ControlDesign Design[] = {
        // name, member, parent, left, top, width, height, caption, font, look, enabled, visible,
        // tab
        {"Image2", &TForm1::Image2, nullptr, 16, 16, 33, 33, {}, FontKey::W, Plain, false, true,
                NoTab},
        {"Label10", &TForm1::Label10, nullptr, 56, 20, 101, 24, "Бріксотал", FontKey::A, Plain,
                false, true, NoTab},
        ShapeRow(&TForm1::Shape1, game::Shape::Shape1, Rect("clWhite")),
        ShapeRow(&TForm1::Shape2, game::Shape::Shape2, Circle("clWhite")),
        BrickRow(&TForm1::Shape3, 0),
        BrickRow(&TForm1::Shape4, 1),
        BrickRow(&TForm1::Shape5, 2),
        BrickRow(&TForm1::Shape6, 3),
        BrickRow(&TForm1::Shape7, 4),
        BrickRow(&TForm1::Shape8, 5),
        BrickRow(&TForm1::Shape9, 6),
        BrickRow(&TForm1::Shape10, 7),
        BrickRow(&TForm1::Shape11, 8),
        BrickRow(&TForm1::Shape12, 9),
        BrickRow(&TForm1::Shape13, 10),
        BrickRow(&TForm1::Shape14, 11),
        BrickRow(&TForm1::Shape15, 12),
        BrickRow(&TForm1::Shape16, 13),
        BrickRow(&TForm1::Shape17, 14),
        BrickRow(&TForm1::Shape18, 15),
        BrickRow(&TForm1::Shape19, 16),
        BrickRow(&TForm1::Shape20, 17),
        {"Label1", &TForm1::Label1, nullptr, 56, 632, 144, 37, Of(game::Text::Label1Caption),
                FontKey::B, Plain, true, true, NoTab},
        {"Shape21", &TForm1::Shape21, nullptr, 24, 637, 25, 25, {}, FontKey::W, Circle("clWhite"),
                true, true, NoTab},
        {"Label2", &TForm1::Label2, nullptr, 816, 625, 6, 28, "", FontKey::D, Plain, true, true,
                NoTab},
        {"text", &TForm1::text, nullptr, 528, 227, 205, 37, Of(game::Text::TextCaption), FontKey::C,
                Plain, true, Is(game::Flag::TextVisible), NoTab},
        {"Label9", &TForm1::Label9, nullptr, 120, 632, 144, 37, "Рахунок", FontKey::B, Plain, true,
                true, NoTab},
        ShapeRow(&TForm1::Shape22, game::Shape::Shape22, Rect("clWhite")),
        {"Button6", &TForm1::Button6, nullptr, 831, 624, 114, 25, "Автор", FontKey::W, Plain, true,
                true, 6},
        {"GroupBox1", &TForm1::GroupBox1, nullptr, 912, 344, 185, 137, "", FontKey::W, Plain, true,
                false, 7},
        {"Label3", &TForm1::Label3, &TForm1::GroupBox1, 16, 24, 82, 13, "Автор проекту - ",
                FontKey::W, Plain, true, true, NoTab},
        {"Label4", &TForm1::Label4, &TForm1::GroupBox1, 16, 40, 97, 13, "Кварельдин", FontKey::W,
                Plain, true, true, NoTab},
        {"Label5", &TForm1::Label5, &TForm1::GroupBox1, 16, 72, 155, 13, "Зоранталь", FontKey::W,
                Plain, true, true, NoTab},
        // The close buttons' "х" is the Cyrillic letter.
        {"Button7", &TForm1::Button7, &TForm1::GroupBox1, 160, 16, 17, 17, "\u0445", FontKey::G,
                Plain, false, false, 0},
        {"Edit1", &TForm1::Edit1, nullptr, 261, 623, 121, 45, Of(game::Text::Edit1Text),
                FontKey::B, Plain, false, true, 0},
        {"Button1", &TForm1::Button1, nullptr, 424, 624, 209, 49, Of(game::Text::Button1Caption),
                FontKey::E, Plain, Is(game::Flag::Button1Enabled), true, 1},
        {"Button2", &TForm1::Button2, nullptr, 632, 624, 129, 25, "Пауза", FontKey::W, Plain,
                Is(game::Flag::Button2Enabled), true, 2},
        {"Button3", &TForm1::Button3, nullptr, 632, 648, 129, 25, "Продовжити", FontKey::W, Plain,
                Is(game::Flag::Button3Enabled), true, 3},
        {"Button4", &TForm1::Button4, nullptr, 760, 624, 73, 49, ">>", FontKey::F, Plain,
                Is(game::Flag::Button4Enabled), true, 4},
        {"GroupBox2", &TForm1::GroupBox2, nullptr, 720, 344, 185, 137, "", FontKey::W, Plain, true,
                Is(game::Flag::GroupBox2Visible), 8},
        {"Button8", &TForm1::Button8, &TForm1::GroupBox2, 16, 64, 153, 41, "Ввести швидкість",
                FontKey::W, Plain, Is(game::Flag::Button8Enabled), true, 0},
        {"RadioButton1", &TForm1::RadioButton1, &TForm1::GroupBox2, 24, 8, 129, 25, "Просто",
                FontKey::W, Radio(Is(game::Flag::RadioButton1Checked)), true, true, 1},
        {"RadioButton2", &TForm1::RadioButton2, &TForm1::GroupBox2, 24, 40, 121, 25, "Складно",
                FontKey::W, Radio(!Is(game::Flag::RadioButton1Checked)), true, true, 2},
        {"Button9", &TForm1::Button9, nullptr, 832, 648, 113, 25, "Правила гри", FontKey::W, Plain,
                true, true, 9},
        {"GroupBox3", &TForm1::GroupBox3, nullptr, 536, 344, 177, 137, "", FontKey::W, Plain, true,
                false, 10},
        {"Label6", &TForm1::Label6, &TForm1::GroupBox3, 16, 31, 152, 13,
                "Для того, що рухати платфор-", FontKey::W, Plain, true, true, NoTab},
        {"Label7", &TForm1::Label7, &TForm1::GroupBox3, 16, 47, 144, 13,
                "мою, рухайте мишкою вліво-", FontKey::W, Plain, true, true, NoTab},
        {"Label8", &TForm1::Label8, &TForm1::GroupBox3, 16, 63, 125, 13, "вправо. Відбивайте м'яч.",
                FontKey::W, Plain, true, true, NoTab},
        {"Button10", &TForm1::Button10, &TForm1::GroupBox3, 152, 16, 17, 18, "\u0445", FontKey::G,
                Plain, false, true, 0},
        {"Button5", &TForm1::Button5, nullptr, 945, 624, 89, 49, "Вихід", FontKey::W, Plain, true,
                true, 5},
};

// The event wiring: each button's click and each timer's tick, and the handler that runs on it.
// The window's creation runs FormCreate, and the pointer router runs FormMouseMove.
struct ClickWiring
{
    ui::Button *TForm1::*Button;
    void (TForm1::*Handler)();
};
const ClickWiring Clicks[] = {
        {&TForm1::Button1, &TForm1::Button1Click},
        {&TForm1::Button2, &TForm1::Button2Click},
        {&TForm1::Button3, &TForm1::Button3Click},
        {&TForm1::Button4, &TForm1::Button4Click},
        {&TForm1::Button5, &TForm1::Button5Click},
        {&TForm1::Button6, &TForm1::Button6Click},
        {&TForm1::Button7, &TForm1::Button7Click},
        {&TForm1::Button8, &TForm1::Button8Click},
        {&TForm1::Button9, &TForm1::Button9Click},
        {&TForm1::Button10, &TForm1::Button10Click},
};

struct TimerWiring
{
    ui::Timer *TForm1::*Timer;
    void (TForm1::*Handler)();
};
const TimerWiring Timers[] = {
        {&TForm1::Timer1, &TForm1::Timer1Timer},
        {&TForm1::Timer2, &TForm1::Timer2Timer},
};
constexpr int TimerInterval = 10; // ms

constexpr std::string_view WindowColour = "clGradientInactiveCaption";
constexpr int InnerBorder = 3; // between the frame and the client area, in the window's colour
constexpr int DesignLeft = 112;
constexpr int DesignTop = 14;

QString Qs(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A control that draws its text straight onto its parent's surface, with no background of its
// own, keeps it readable there.
enum class TextGround { Own, Surface };

void SetFontAndColour(QWidget &w, FontKey key, QPalette::ColorRole textRole, TextGround ground)
{
    w.setFont(ui::Font(key));
    ui::FollowScheme(w, [&w, key, textRole, ground](QPalette &p) {
        const auto *surface = qobject_cast<const ui::Surface *>(w.parentWidget());
        const QColor colour = ground == TextGround::Surface && surface
                ? ui::FontColourOn(key, surface->Colour())
                : ui::FontColour(key);
        p.setColor(QPalette::Active, textRole, colour);
        p.setColor(QPalette::Inactive, textRole, colour);
    });
}

} // namespace

TForm1::Registration::Registration(TForm1 *form)
{
    Form1 = form;
}

TForm1::Registration::~Registration()
{
    Form1 = nullptr;
}

TForm1::TForm1(std::unique_ptr<ui::PointerSource> pointer)
    : registration_(this)
    , pointer_(std::move(pointer))
{
    setWindowTitle(QStringLiteral("Brixotal"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // No maximum size, so that the window can be maximised; its frame is asked for no sizing
    // borders once it is shown. Nothing makes it smaller than designed.
    setMinimumSize(DesignWindow().size());
    resize(DesignWindow().size());
    move(DesignWindow().topLeft()); // the frame's corner, where the window manager draws one

    client_ = new ui::Surface(this, WindowColour);
    client_->setGeometry(
            InnerBorder, InnerBorder, game::DesignClientWidth, game::DesignClientHeight);
    router_ = new ui::MouseRouter(*client_, [this] { Wired(&TForm1::FormMouseMove); });

    CreateControls();
    SetTabOrders();
    CreateTimers();
    WireEvents();
    Wired(&TForm1::FormCreate);
}

TForm1::~TForm1() = default;

QRect TForm1::DesignWindow()
{
    return {DesignLeft, DesignTop, game::DesignClientWidth + 2 * InnerBorder,
            game::DesignClientHeight + 2 * InnerBorder};
}

void TForm1::CreateControls()
{
    struct TabStop
    {
        int Order;
        ui::Surface *Parent;
        QWidget *Control;
    };
    std::vector<TabStop> tabStops;

    for (const ControlDesign &d : Design) {
        ui::Surface &parent = d.Parent ? static_cast<ui::Surface &>(*(this->*d.Parent)) : *client_;
        const QString name = Qs(d.Name);
        const QString caption = Qs(d.Caption);
        const QRect bounds(d.Left, d.Top, d.Width, d.Height);

        auto windowed = [&](QWidget &w, QPalette::ColorRole textRole,
                                TextGround ground = TextGround::Own) {
            w.setObjectName(name);
            w.setGeometry(bounds);
            SetFontAndColour(w, d.Font, textRole, ground);
            ui::SetEnabled(w, d.Enabled);
            if (!d.Visible)
                ui::SetVisible(w, false);
            if (d.TabOrder != NoTab)
                tabStops.push_back({d.TabOrder, &parent, &w});
        };
        auto graphic = [&](ui::GraphicControl &g) {
            g.SetEnabled(d.Enabled);
            g.SetVisible(d.Visible);
        };

        std::visit(
                [&](auto member) {
                    using Control =
                            std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
                    Control *control = nullptr;
                    if constexpr (std::is_same_v<Control, ui::Image>) {
                        control = parent.Add<ui::Image>(name, bounds, &ui::DrawIcon, ui::IconDesignSize);
                        graphic(*control);
                    } else if constexpr (std::is_same_v<Control, ui::Label>) {
                        control = parent.Add<ui::Label>(name, bounds.topLeft(), caption, d.Font);
                        graphic(*control);
                    } else if constexpr (std::is_same_v<Control, ui::Shape>) {
                        control = parent.Add<ui::Shape>(
                                name, bounds, d.Appearance.Form, d.Appearance.Brush);
                        graphic(*control);
                    } else if constexpr (std::is_same_v<Control, ui::Button>) {
                        control = new ui::Button(parent, caption);
                        windowed(*control, QPalette::ButtonText);
                    } else if constexpr (std::is_same_v<Control, ui::RadioButton>) {
                        control = new ui::RadioButton(parent, caption);
                        control->setChecked(d.Appearance.Checked);
                        windowed(*control, QPalette::WindowText, TextGround::Surface);
                    } else if constexpr (std::is_same_v<Control, ui::Edit>) {
                        control = new ui::Edit(parent);
                        control->setText(caption);
                        windowed(*control, QPalette::Text);
                    } else {
                        static_assert(std::is_same_v<Control, ui::GroupBox>);
                        control = new ui::GroupBox(parent);
                        windowed(*control, QPalette::WindowText);
                    }
                    this->*member = control;
                },
                d.Slot);
    }

    // Creation order is not tab order: each parent takes its controls by their tab order.
    std::stable_sort(tabStops.begin(), tabStops.end(),
            [](const TabStop &a, const TabStop &b) { return a.Order < b.Order; });
    for (const TabStop &t : tabStops)
        t.Parent->AppendToTabOrder(t.Control);

    for (int i = 0; i < game::ShapeCount; ++i) {
        const QString name = Qs(game::Name(static_cast<game::Shape>(i)));
        for (const auto &g : client_->Graphics()) {
            if (g->Name() == name)
                shapeViews_[static_cast<std::size_t>(i)] = dynamic_cast<ui::Shape *>(g.get());
        }
    }
}

void TForm1::SetTabOrders()
{
    // Tab and Shift+Tab go through the window's controls by their tab order, each panel's
    // controls by their own order after the panel. A panel is no tab stop, but an arrow key can
    // give it the focus, and Tab goes on from there; Qt orders only widgets that take the focus,
    // so the panels take it by click while the chain is made, and never again.
    std::vector<QWidget *> chain;
    for (QWidget *w : client_->TabOrder()) {
        chain.push_back(w);
        if (auto *panel = qobject_cast<ui::Surface *>(w)) {
            panel->setFocusPolicy(Qt::ClickFocus);
            chain.insert(chain.end(), panel->TabOrder().begin(), panel->TabOrder().end());
        }
    }
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    for (QWidget *w : chain) {
        if (qobject_cast<ui::Surface *>(w))
            w->setFocusPolicy(Qt::NoFocus);
    }
}

void TForm1::CreateTimers()
{
    for (const TimerWiring &t : Timers) {
        this->*t.Timer =
                new ui::Timer(this, TimerInterval, [this, handler = t.Handler] { Wired(handler); });
    }
}

void TForm1::WireEvents()
{
    for (const ClickWiring &c : Clicks) {
        connect(this->*c.Button, &QPushButton::clicked, this,
                [this, handler = c.Handler] { Wired(handler); });
    }
    // The player's choice of difficulty is control state that the rules read.
    connect(RadioButton1, &QRadioButton::toggled, this,
            [this](bool checked) { Rules.Controls.Set(game::Flag::RadioButton1Checked, checked); });
}

void TForm1::Wired(void (TForm1::*handler)())
{
    ui::Guarded([&] { (this->*handler)(); });
}

int TForm1::ClientWidth() const
{
    return client_->width();
}

int TForm1::ClientHeight() const
{
    return client_->height();
}

QPoint TForm1::ClientOrigin() const
{
    return client_->mapToGlobal(QPoint(0, 0));
}

template <typename Rule> void TForm1::RunRules(Rule rule)
{
    // The rules read the playfield's size wherever they need it, so give them the current one.
    Rules.ClientWidth = ClientWidth();
    Rules.ClientHeight = ClientHeight();
    rule(Rules);
    Mirror();
}

void TForm1::FormCreate()
{
    RunRules([](game::Game &g) { g.FormCreate(); });
}

void TForm1::FormMouseMove()
{
    // The pointer's column in client coordinates, read from the screen; a failed read leaves the
    // paddle where it is.
    const int x = pointer_->Position().x() - ClientOrigin().x();
    RunRules([x](game::Game &g) { g.MovePaddle(x); });
}

void TForm1::Timer1Timer()
{
    ui::TickLog::Record(); // only when measuring
    RunRules([](game::Game &g) { g.Timer1Timer(); });
}

void TForm1::Timer2Timer()
{
    RunRules([](game::Game &g) { g.Timer2Timer(); });
}

void TForm1::Button1Click()
{
    RunRules([](game::Game &g) { g.Button1Click(); });
}

void TForm1::Button2Click()
{
    RunRules([](game::Game &g) { g.Button2Click(); });
}

void TForm1::Button3Click()
{
    RunRules([](game::Game &g) { g.Button3Click(); });
}

void TForm1::Button4Click()
{
    RunRules([](game::Game &g) { g.Button4Click(); });
}

void TForm1::Button8Click()
{
    RunRules([](game::Game &g) { g.Button8Click(); });
}

void TForm1::Button5Click()
{
    // No question, nothing to save: closing the main window ends the program.
    Form1->close();
}

void TForm1::Button6Click()
{
    ui::SetVisible(*GroupBox1, true);
    ui::SetVisible(*Button7, true);
    ui::SetEnabled(*Button7, true);
    ui::SetEnabled(*Button6, false);
}

void TForm1::Button7Click()
{
    ui::SetVisible(*GroupBox1, false);
    ui::SetEnabled(*Button6, true);
    ui::SetEnabled(*Button7, false);
    ui::SetVisible(*Button7, false);
}

void TForm1::Button9Click()
{
    ui::SetVisible(*GroupBox3, true);
    ui::SetEnabled(*Button9, false);
    ui::SetEnabled(*Button10, true);
}

void TForm1::Button10Click()
{
    ui::SetVisible(*GroupBox3, false);
    ui::SetEnabled(*Button9, true);
    ui::SetEnabled(*Button10, false);
}

void TForm1::Mirror()
{
    // Only the items whose values differ from those the window last showed.
    game::ForEachItem(Rules.Controls.TakeChanges(), [this](auto item) { Show(item); });
}

void TForm1::Show(game::Flag flag)
{
    using game::Flag;
    const bool on = Rules.Controls.Get(flag);
    switch (flag) {
    case Flag::Button1Enabled: ui::SetEnabled(*Button1, on); break;
    case Flag::Button2Enabled: ui::SetEnabled(*Button2, on); break;
    case Flag::Button3Enabled: ui::SetEnabled(*Button3, on); break;
    case Flag::Button4Enabled: ui::SetEnabled(*Button4, on); break;
    case Flag::Button8Enabled: ui::SetEnabled(*Button8, on); break;
    case Flag::GroupBox2Visible: ui::SetVisible(*GroupBox2, on); break;
    case Flag::TextVisible: text->SetVisible(on); break;
    // The pair is one group: checking either one unchecks the other.
    case Flag::RadioButton1Checked: (on ? RadioButton1 : RadioButton2)->setChecked(true); break;
    case Flag::Timer2Enabled: Timer2->SetEnabled(on); break;
    }
}

void TForm1::Show(game::Text item)
{
    using game::Text;
    const QString value = QString::fromStdString(Rules.Controls.Get(item));
    switch (item) {
    case Text::Button1Caption: Button1->setText(value); break;
    case Text::TextCaption: text->SetCaption(value); break;
    case Text::Label1Caption: Label1->SetCaption(value); break;
    case Text::Edit1Text: Edit1->setText(value); break;
    }
}

void TForm1::Show(game::Shape shape)
{
    const game::Bounds &b = Rules.Controls.Get(shape);
    shapeViews_[static_cast<std::size_t>(shape)]->SetBounds({b.Left, b.Top, b.Width, b.Height});
}

void TForm1::paintEvent(QPaintEvent *event)
{
    // Only the inner border shows: the client surface covers the rest.
    QPainter(this).fillRect(event->rect(), ui::ColourValue(WindowColour));
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Controls keep their places; only the client area grows or shrinks.
    client_->setGeometry(rect().adjusted(InnerBorder, InnerBorder, -InnerBorder, -InnerBorder));
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (QWindow *window = windowHandle())
        router_->Attach(*window);
    if (!frameAsked_) {
        frameAsked_ = true;
        ui::KeepFromDragResizing(*this);
        ui::KeepInsideWorkArea(*this);
    }
}
