// The main window's design, as a form file holds a form: every control with its kind, parent,
// place, caption, font and first state. TForm1 creates its controls from it. The names are the
// design's: docs/names.md says what each one is.
#pragma once

#include "Unit1.h"

#include <span>
#include <string_view>
#include <variant>

namespace ui {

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

// The event wiring: each button's click and each timer's tick, and the handler that runs on it.
// The window's creation runs FormCreate, and the pointer router runs FormMouseMove.
template <typename Control> struct Wiring
{
    Control *TForm1::*Source;
    void (TForm1::*Handler)();
};
inline constexpr Wiring<Button> Clicks[] = {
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
inline constexpr Wiring<Timer> Timers[] = {
        {&TForm1::Timer1, &TForm1::Timer1Timer},
        {&TForm1::Timer2, &TForm1::Timer2Timer},
};
constexpr int TimerInterval = 10; // ms

} // namespace ui
