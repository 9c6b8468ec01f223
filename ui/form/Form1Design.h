// The main window's design, as a form file holds a form: every control with its kind, parent,
// place, caption, font and first state; the wiring of the buttons and the timers to the handlers;
// the control that draws each of the rules' shapes; and the making of the controls from it all.
// The names are the design's: docs/names.md says what each one is.
#pragma once

#include "Controls.h"
#include "controls/Graphic.h"

#include <span>
#include <string_view>
#include <variant>

class TForm1;

namespace ui {

class Button;
class Edit;
class GroupBox;
class RadioButton;
class Timer;

// Which member a row fills; its type says which kind of control it is.
using ControlMember = std::variant<Image * TForm1::*, Label * TForm1::*, Shape * TForm1::*,
        Button * TForm1::*, GroupBox * TForm1::*, Edit * TForm1::*, RadioButton * TForm1::*>;

// A shape's form and fill, or a radio button's check mark.
struct Appearance
{
    ShapeForm Form = ShapeForm::Rectangle;
    std::string_view Brush;
    bool Checked = false;
};

inline constexpr int NoTab = -1; // graphic controls are not in any tab order

struct ControlDesign
{
    std::string_view Name;
    ControlMember Member;
    GroupBox *TForm1::*Parent; // nullptr: the window
    int Left, Top, Width, Height; // labels take their width and height from their caption
    std::string_view Caption;
    FontKey Font;
    Appearance Face;
    bool Enabled;
    bool Visible;
    int TabOrder; // among the windowed controls of the same parent
};

// Every control in creation order, which is also the order in which graphic controls are painted
// and windowed controls are stacked.
std::span<const ControlDesign> Form1Design();

// Makes every control of the design on the window's client surface, in creation order, into the
// form's members, and sets the tab order: each parent's windowed controls by their tab order, each
// panel's after the panel.
void CreateControls(TForm1 &form, Surface &client);

// The event wiring: each button's click and each timer's tick, and the handler that runs on it.
// The window's creation runs FormCreate, and the pointer router runs FormMouseMove.
template <typename Control> struct Wiring
{
    Control *TForm1::*Source;
    void (TForm1::*Handler)();
};
std::span<const Wiring<Button>> Clicks();
std::span<const Wiring<Timer>> Timers();
inline constexpr int TimerInterval = 10; // ms

// The member that holds the drawn control of one of the rules' shapes.
Shape *TForm1::*ShapeMember(game::Shape shape);

} // namespace ui
