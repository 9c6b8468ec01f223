#include "form/Unit1.h"

#include "controls/Accessible.h"
#include "controls/Errors.h"
#include "controls/Look.h"
#include "form/Announcements.h"
#include "form/Form1Design.h"
#include "form/TickLog.h"

#include <QPaintEvent>
#include <QPainter>

#include <functional>
#include <string_view>

namespace {

constexpr std::string_view WindowColour = "clGradientInactiveCaption";
constexpr int InnerBorder = 3; // between the frame and the client area, in the window's colour
constexpr int DesignLeft = 112;
constexpr int DesignTop = 14;

// The windowed control that a flag enables or shows, which can hold the keyboard focus; nullptr
// for a flag of a painted control, the radio buttons' check or a timer.
QWidget *FocusHolder(const TForm1 &form, game::Flag flag)
{
    using game::Flag;
    switch (flag) {
    case Flag::Button1Enabled: return form.Button1;
    case Flag::Button2Enabled: return form.Button2;
    case Flag::Button3Enabled: return form.Button3;
    case Flag::Button4Enabled: return form.Button4;
    case Flag::Button8Enabled: return form.Button8;
    case Flag::GroupBox2Visible: return form.GroupBox2;
    case Flag::TextVisible:
    case Flag::RadioButton1Checked:
    case Flag::Timer2Enabled: return nullptr;
    }
    return nullptr;
}

} // namespace

TForm1::TForm1(std::unique_ptr<ui::PointerSource> pointer)
    : pointer_(std::move(pointer))
{
    ui::InstallAccessibility(); // before Qt first asks for the window's interface, as a title sends
    setWindowTitle(DesignCaption());
    setAttribute(Qt::WA_OpaquePaintEvent);
    // No maximum size, so that the window grows with the one that holds it, as that is maximised
    // or given more room. Nothing makes it smaller than designed: where the desktop gives less
    // room, the window is drawn smaller instead. The window that holds it places it.
    setMinimumSize(DesignWindow().size());

    client_ = new ui::Surface(this, WindowColour);
    client_->setGeometry(
            InnerBorder, InnerBorder, game::DesignClientWidth, game::DesignClientHeight);
    router_ = new ui::MouseRouter(*client_, [this] { Wired(&TForm1::FormMouseMove); });

    ui::LoadFonts();
    ui::CreateControls(*this, *client_);
    CreateTimers();
    WireEvents();
    Wired(&TForm1::FormCreate);
}

TForm1::~TForm1() = default;

QString TForm1::DesignCaption()
{
    return QStringLiteral("Brixotal");
}

QRect TForm1::DesignWindow()
{
    return {DesignLeft, DesignTop, game::DesignClientWidth + 2 * InnerBorder,
            game::DesignClientHeight + 2 * InnerBorder};
}

void TForm1::CreateTimers()
{
    for (const auto &t : ui::Timers()) {
        this->*t.Source = new ui::Timer(
                this, ui::TimerInterval, [this, handler = t.Handler] { Wired(handler); });
    }
}

void TForm1::WireEvents()
{
    for (const auto &c : ui::Clicks()) {
        connect(this->*c.Source, &QPushButton::clicked, this,
                [this, handler = c.Handler] { Wired(handler); });
    }
    // The player's choice of difficulty is control state that the rules read.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool checked) {
        RunRules([checked](game::Game &g) {
            g.Controls.Set(game::Flag::RadioButton1Checked, checked);
        });
    });
}

void TForm1::Wired(void (TForm1::*handler)())
{
    // What the handler changed of what a sighted player sees is told to a listener at once.
    const ui::Scene before = ui::SceneOf(*this);
    ui::Guarded([&] { (this->*handler)(); });
    const ui::News news = ui::NewsOf(*this, before, ui::SceneOf(*this));
    if (!news.What.isEmpty())
        ui::Announce(*client_, news.What, news.Details);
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

void TForm1::FormCreate()
{
    RunRules(&game::Game::FormCreate);
}

void TForm1::FormMouseMove()
{
    // The pointer's column in client coordinates, read from the screen; a failed read leaves the
    // paddle where it is.
    const int x = client_->mapFromGlobal(pointer_->Position()).x();
    RunRules([x](game::Game &g) { g.MovePaddle(x); });
}

void TForm1::Timer1Timer()
{
    if (ui::TickLog::OnTick) // only in the measuring program
        ui::TickLog::OnTick();
    if (!RunRules(&game::Game::Timer1Timer))
        Rest(Timer1);
}

void TForm1::Timer2Timer()
{
    if (!RunRules(&game::Game::Timer2Timer))
        Rest(Timer2);
}

// A tick that changed nothing would change nothing again for as long as nothing else changes what
// it reads. Once both timers' ticks have come to that, or the win check is off, both sleep, and
// the program takes no more ticks at rest until something changes: a handler that changes the
// rules' state, whichever timer's tick it is, or the client area. The two sleep together, so that
// neither ever misses a change made by the other.
void TForm1::Rest(const ui::Timer *timer)
{
    (timer == Timer1 ? still1_ : still2_) = true;
    if (still1_ && (still2_ || !Timer2->Enabled())) {
        Timer1->Sleep();
        Timer2->Sleep();
    }
}

void TForm1::Stir()
{
    still1_ = false;
    still2_ = false;
    if (Timer1 == nullptr)
        return; // not made yet
    Timer1->Wake();
    Timer2->Wake();
}

void TForm1::Button1Click()
{
    RunRules(&game::Game::Button1Click);
}

void TForm1::Button2Click()
{
    RunRules(&game::Game::Button2Click);
}

void TForm1::Button3Click()
{
    RunRules(&game::Game::Button3Click);
}

void TForm1::Button4Click()
{
    RunRules(&game::Game::Button4Click);
}

void TForm1::Button8Click()
{
    RunRules(&game::Game::Button8Click);
}

void TForm1::Button5Click()
{
    // No question, nothing to save: closing the main window ends the program.
    close();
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
    // A control disabled or hidden at any moment of the handler has lost the keyboard focus, also
    // when the handler enabled or showed it again (the last ball lost: "Старт" off, then on).
    // Most ticks lower nothing, so the controls are looked at only when something was.
    const game::ChangeMask lowered = Rules.Controls.Lowered();
    for (int i = 0; lowered != 0 && i < game::FlagCount; ++i) {
        const auto flag = static_cast<game::Flag>(i);
        if ((lowered & game::Bit(flag)) == 0)
            continue;
        if (QWidget *control = FocusHolder(*this, flag))
            ui::LeaveFocusOnWindow(*control);
    }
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
    ShapeControl(shape).SetBounds({b.Left, b.Top, b.Width, b.Height});
}

ui::Shape &TForm1::ShapeControl(game::Shape shape) const
{
    return *(this->*ui::ShapeMember(shape));
}

void TForm1::paintEvent(QPaintEvent *event)
{
    // Only the inner border shows: the client surface covers the rest.
    QPainter(this).fillRect(event->rect(), ui::ColourValue(WindowColour));
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Controls keep their places; only the client area grows or shrinks, and the rules read its
    // size at every tick.
    client_->setGeometry(rect().adjusted(InnerBorder, InnerBorder, -InnerBorder, -InnerBorder));
    Stir();
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Stir();
}
