// The main window: the playfield with its fifty controls, the two timers, and the handlers that
// join the platform's events to the rules. After every handler the controls show exactly the
// control state the rules left. The controls' and handlers' names are the design's:
// docs/names.md says what each one is.
#pragma once

#include "Game.h"
#include "controls/Graphic.h"
#include "controls/MouseRouter.h"
#include "controls/Pointer.h"
#include "controls/Timer.h"
#include "controls/Windowed.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class TForm1 final : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(
            std::unique_ptr<ui::PointerSource> pointer = std::make_unique<ui::CursorPointer>());
    ~TForm1() override;

    // The window's caption, in its title bar.
    static QString DesignCaption();
    // The window's designed place and size on the screen, inner border included, frame excluded.
    static QRect DesignWindow();

    // The client area, inside the 3-pixel inner border, read live: 1233 x 679 as designed, and
    // larger wherever the window is given more room (maximised, dragged larger, or drawn smaller
    // in a room wider or taller than the design drawn smaller).
    int ClientWidth() const;
    int ClientHeight() const;
    // The screen position of client point 0, 0.
    QPoint ClientOrigin() const;
    ui::Surface &Client() const { return *client_; }

    // The handlers, as the platform's events run them.
    void FormCreate();
    void FormMouseMove();
    void Timer1Timer();
    void Timer2Timer();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();

    // The game values and the control state; the controls below show the latter.
    game::Game Rules;
    // Runs a rule the way every handler that reaches the rules does: with the client area's current
    // size, then shows what changed. Something changed wakes both timers. Returns whether anything
    // changed. The rule is a member function of the game, or a lambda that takes the game.
    template <typename Rule> bool RunRules(Rule rule);
    // Shows the items of the control state changed since the last call, and only those. Every
    // handler ends with it.
    void Mirror();
    // The control that draws the rules' shape.
    ui::Shape &ShapeControl(game::Shape shape) const;

    // The controls, in creation order.
    ui::Image *Image2 = nullptr;
    ui::Label *Label10 = nullptr;
    ui::Shape *Shape1 = nullptr;
    ui::Shape *Shape2 = nullptr;
    ui::Shape *Shape3 = nullptr, *Shape4 = nullptr, *Shape5 = nullptr, *Shape6 = nullptr,
              *Shape7 = nullptr, *Shape8 = nullptr, *Shape9 = nullptr, *Shape10 = nullptr,
              *Shape11 = nullptr, *Shape12 = nullptr, *Shape13 = nullptr, *Shape14 = nullptr,
              *Shape15 = nullptr, *Shape16 = nullptr, *Shape17 = nullptr, *Shape18 = nullptr,
              *Shape19 = nullptr, *Shape20 = nullptr;
    ui::Label *Label1 = nullptr;
    ui::Shape *Shape21 = nullptr;
    ui::Label *Label2 = nullptr;
    ui::Label *text = nullptr;
    ui::Label *Label9 = nullptr;
    ui::Shape *Shape22 = nullptr;
    ui::Button *Button6 = nullptr;
    ui::GroupBox *GroupBox1 = nullptr;
    ui::Label *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    ui::Button *Button7 = nullptr;
    ui::Edit *Edit1 = nullptr;
    ui::Button *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr;
    ui::GroupBox *GroupBox2 = nullptr;
    ui::Button *Button8 = nullptr;
    ui::RadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    ui::Button *Button9 = nullptr;
    ui::GroupBox *GroupBox3 = nullptr;
    ui::Label *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    ui::Button *Button10 = nullptr;
    ui::Button *Button5 = nullptr;
    ui::Timer *Timer1 = nullptr;
    ui::Timer *Timer2 = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CreateTimers();
    void WireEvents();
    void Wired(void (TForm1::*handler)());
    // After a tick of `timer` that changed nothing.
    void Rest(const ui::Timer *timer);
    // Something the ticks read may have changed: both timers tick again.
    void Stir();
    void Show(game::Flag flag);
    void Show(game::Text item);
    void Show(game::Shape shape);

    std::unique_ptr<ui::PointerSource> pointer_;
    ui::Surface *client_ = nullptr;
    ui::MouseRouter *router_ = nullptr;
    // Whether each timer's last tick changed nothing, with nothing changed since.
    bool still1_ = false;
    bool still2_ = false;
};

template <typename Rule> bool TForm1::RunRules(Rule rule)
{
    const game::Snapshot before(Rules);
    // The rules read the playfield's size wherever they need it, so give them the current one.
    Rules.ClientWidth = ClientWidth();
    Rules.ClientHeight = ClientHeight();
    std::invoke(rule, Rules);
    const bool changed = !before.Unchanged(Rules);
    Mirror();
    if (changed)
        Stir();
    return changed;
}
