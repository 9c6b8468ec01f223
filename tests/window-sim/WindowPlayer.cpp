#include "WindowPlayer.h"

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <variant>

namespace {

using game::Flag;
using game::Text;

// X11 carries the pointer's place on the screen as 16-bit numbers, so no player's pointer goes
// beyond these screen columns.
constexpr std::int64_t ScreenLeftmost = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t ScreenRightmost = std::numeric_limits<std::int16_t>::max();
// The offscreen platform paints the whole window into one image of 4 bytes a pixel; no screen the
// game is played on is larger.
constexpr int LargestClient = 8192;

// Indexed by sim::Button.
constexpr std::array<ui::Button * TForm1::*, 5> ButtonWidgets {
        &TForm1::Button1, &TForm1::Button2, &TForm1::Button3, &TForm1::Button4, &TForm1::Button8};

QtMessageHandler qtMessages = nullptr;
void QuietHarness(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // QTest warns of every event it puts outside the window, which the drags beyond the client
    // area do on purpose; the offscreen platform has no window manager to tell of the lowered
    // minimum size; a test machine has no user session.
    for (const char *expected : {"occurs outside target window",
                 "This plugin does not support propagateSizeHints", "XDG_RUNTIME_DIR not set"}) {
        if (type == QtWarningMsg && message.contains(QLatin1String(expected)))
            return;
    }
    qtMessages(type, context, message);
}

// The flags and texts are read from the widgets themselves, each by a switch of its own, not
// through the form's mirror: the mirror is what this harness checks, and a case it gets wrong (a
// flag shown on the wrong button, a caption never written) must give other bytes here than the
// rules do, which reading through the mirror's own mapping would hide.
bool ShownFlag(const TForm1 &f, Flag flag)
{
    switch (flag) {
    case Flag::Button1Enabled: return f.Button1->isEnabled();
    case Flag::Button2Enabled: return f.Button2->isEnabled();
    case Flag::Button3Enabled: return f.Button3->isEnabled();
    case Flag::Button4Enabled: return f.Button4->isEnabled();
    case Flag::Button8Enabled: return f.Button8->isEnabled();
    case Flag::GroupBox2Visible: return f.GroupBox2->isVisible();
    case Flag::TextVisible: return f.text->Visible();
    case Flag::RadioButton1Checked: return f.RadioButton1->isChecked();
    case Flag::Timer2Enabled: return f.Timer2->Enabled();
    }
    throw std::logic_error("unknown flag");
}

QString ShownText(const TForm1 &f, Text item)
{
    switch (item) {
    case Text::Button1Caption: return f.Button1->text();
    case Text::TextCaption: return f.text->Caption();
    case Text::Label1Caption: return f.Label1->Caption();
    case Text::Edit1Text: return f.Edit1->text();
    }
    throw std::logic_error("unknown text");
}

// The control state as the window shows it.
game::ControlState Shown(const TForm1 &f)
{
    game::ControlState c;
    for (int i = 0; i < game::FlagCount; ++i) {
        const auto flag = static_cast<Flag>(i);
        c.Set(flag, ShownFlag(f, flag));
    }
    for (int i = 0; i < game::TextCount; ++i) {
        const auto item = static_cast<Text>(i);
        c.Set(item, ShownText(f, item).toStdString());
    }
    for (int i = 0; i < game::ShapeCount; ++i) {
        const auto shape = static_cast<game::Shape>(i);
        // The shape as drawn, from the control the form made for it out of the rules' design.
        const ui::GraphicControl &g = f.ShapeControl(shape);
        c.SetLeft(shape, g.Left());
        c.SetTop(shape, g.Top());
        c.SetWidth(shape, g.Width());
        c.SetHeight(shape, g.Height());
    }
    return c;
}

std::string Size(QSize size)
{
    return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

// A timer's handler run `count` times, each time only if the timer is still on, as the platform
// runs it: a handler may switch its own timer off.
void RunWhileOn(
        TForm1 &f, ui::Timer *TForm1::*timer, void (TForm1::*handler)(), std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count && (f.*timer)->Enabled(); ++i)
        (f.*handler)();
}

} // namespace

HarnessApplication::Environment::Environment()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    qtMessages = qInstallMessageHandler(QuietHarness);
}

HarnessApplication::HarnessApplication(char **argv)
    : application_(argc_, argv)
{ }

WindowPlayer::WindowPlayer()
{
    TForm1 &f = Form();
    frame_ = f.size() - f.Client().size();
    // A player cannot make the window smaller than designed; the harness can.
    f.setMinimumSize(frame_ + QSize(1, 1));
    // Window left the pointer on the inner border, where it moves nothing.
    pointer_ = f.Client().mapFrom(&f, QPoint(1, 1));
}

std::optional<std::string> WindowPlayer::Play(const sim::Command &command)
{
    std::optional<std::string> cannot =
            std::visit([this](const auto &c) { return Give(c); }, command);
    if (!window_.Errors().Texts.isEmpty())
        throw std::runtime_error("the window showed an error box: "
                + window_.Errors().Texts.join('\n').toStdString());
    return cannot;
}

std::optional<std::string> WindowPlayer::Give(sim::Tick tick)
{
    RunWhileOn(Form(), &TForm1::Timer1, &TForm1::Timer1Timer, tick.count);
    return std::nullopt;
}

std::optional<std::string> WindowPlayer::Give(sim::Win win)
{
    RunWhileOn(Form(), &TForm1::Timer2, &TForm1::Timer2Timer, win.count);
    return std::nullopt;
}

std::optional<std::string> WindowPlayer::Give(sim::Click click)
{
    return ClickOn(*(Form().*ButtonWidgets[static_cast<std::size_t>(click.button)]));
}

std::optional<std::string> WindowPlayer::Give(sim::Radio radio)
{
    TForm1 &f = Form();
    return ClickOn(radio.first ? *f.RadioButton1 : *f.RadioButton2);
}

std::optional<std::string> WindowPlayer::ClickOn(QWidget &control)
{
    // A player clicks what the window shows him enabled. On the way to a greyed or hidden control
    // the pointer would pass the background and take the paddle along, which the runner's click,
    // taking no click there, does not.
    if (!control.isVisible() || !control.isEnabled())
        return std::nullopt;
    ui::Surface &client = Form().Client();
    const QPoint centre = control.mapTo(&client, control.rect().center());
    const std::string name = control.objectName().toStdString();
    if (!client.rect().contains(centre))
        return name + " lies outside the client area of " + Size(client.size())
                + ", where no player can click it";
    if (const QWidget *top = client.childAt(centre); top != &control) {
        throw std::runtime_error(name + " is covered by "
                + (top ? top->objectName().toStdString() : std::string("nothing")));
    }
    Press(centre);
    Release(centre);
    return std::nullopt;
}

std::optional<std::string> WindowPlayer::Give(sim::Mouse mouse)
{
    TForm1 &f = Form();
    const std::int64_t screen = std::int64_t {f.ClientOrigin().x()} + mouse.x;
    if (screen < ScreenLeftmost || screen > ScreenRightmost)
        return "screen column " + std::to_string(screen)
                + " lies beyond the 16 bits in which X11 gives the pointer's place";

    // Row 0 holds only the background at every column.
    const QPoint target(mouse.x, 0);
    const QPoint offClient = f.Client().mapFrom(&f, QPoint(1, 1)); // on the inner border
    if (f.Client().rect().contains(target)) {
        // Qt drops a movement to where the pointer already is: the player moves away and back.
        if (pointer_ == target)
            MoveTo(offClient);
        MoveTo(target);
    } else {
        // Beyond the client area only a pointer that the window holds reaches it: a left press on
        // the background, a drag out, a release there.
        Press(QPoint(0, 0));
        MoveTo(target);
        Release(target);
    }
    return std::nullopt;
}

std::optional<std::string> WindowPlayer::Give(sim::Client client)
{
    if (client.width > LargestClient || client.height > LargestClient)
        return "the offscreen window holds at most " + Size({LargestClient, LargestClient});
    const QSize size = QSize(client.width, client.height) + frame_;
    // The program's window, given more room than designed (maximised), holds the main window at
    // that size. Less room it would fill with the main window drawn smaller at its designed size,
    // so the harness gives the main window itself the smaller size inside it.
    window_.Host().resize(size.expandedTo(TForm1::DesignWindow().size()));
    Form().resize(size);
    return std::nullopt;
}

void WindowPlayer::MoveTo(QPoint client)
{
    window_.MoveTo(client);
    pointer_ = client;
}

void WindowPlayer::Press(QPoint client)
{
    window_.Press(client);
    pointer_ = client;
}

void WindowPlayer::Release(QPoint client)
{
    window_.Release(client);
    pointer_ = client;
}

std::string WindowPlayer::State()
{
    const TForm1 &f = Form();
    game::Game shown = f.Rules; // the game values and the random source
    shown.ClientWidth = f.ClientWidth();
    shown.ClientHeight = f.ClientHeight();
    shown.Controls = Shown(f);
    return sim::StateLine(shown);
}
