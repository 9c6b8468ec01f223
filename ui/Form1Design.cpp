/*
 * Builds one constant table that describes the window's controls row by row, and hands it out as a
 * span. Values shared with the game rules come from a single default ControlState through Is, Of
 * and ShapeRow, so they are not written twice; the rest stand in the rows themselves. The table is
 * filled during static initialisation, so code that runs before main in another file must not
 * count on its rows.
 */
#include "Form1Design.h"

#include "Controls.h"

namespace ui {

namespace {

    constexpr Appearance Plain {};
    constexpr Appearance Rect(std::string_view brush)
    {
        return {ShapeForm::Rectangle, brush, false};
    }
    constexpr Appearance Circle(std::string_view brush)
    {
        return {ShapeForm::Circle, brush, false};
    }
    // A radio button has no fill: the brush stays empty and the form is only a filler.
    constexpr Appearance Radio(bool checked)
    {
        return {ShapeForm::Rectangle, {}, checked};
    }

    // The rules own the design values of the items they read and write (the paddle, the ball, the
    // bricks, the game buttons' state, the difficulty panel, the result label, the score and
    // lives); the rows below take them from there.
    const game::ControlState &RulesDesign()
    {
        // A local static is built on the first call, so it is ready when the initialisation of
        // Design asks for it. Being const, it keeps the starting values and does not follow a
        // running game.
        static const game::ControlState design;
        return design;
    }
    bool Is(game::Flag flag)
    {
        return RulesDesign().Get(flag);
    }
    // The view owns no characters, so a row's caption relies on the static ControlState staying
    // alive and unchanged.
    std::string_view Of(game::Text text)
    {
        return RulesDesign().Get(text);
    }

    // Each shape goes into a member of its own, or one would go undrawn.
    constexpr bool EveryShapeItsControl()
    {
        for (std::size_t i = 0; i < ShapeControls.size(); ++i) {
            // Comparing only with earlier entries covers each pair once: entry 2 is compared with
            // 0 and 1, entry 0 with none.
            for (std::size_t j = 0; j < i; ++j) {
                if (ShapeControls[i] == ShapeControls[j])
                    return false;
            }
        }
        return true;
    }
    // Two equal entries stop the build. The check finds repeats, not a wrong order, so a new shape
    // must still be entered at the position of its enumerator.
    static_assert(EveryShapeItsControl(), "each shape a control of its own");

    // A shape of the rules goes into the member the form's table gives it.
    ControlDesign ShapeRow(game::Shape shape, Appearance face)
    {
        const game::Bounds &b = RulesDesign().Get(shape);
        // The enumerator's value is the index into ShapeControls, so both must keep the same
        // order. A shape made here lies on the window itself, starts disabled but visible, and
        // takes no part in the tab order.
        return {game::Name(shape), ShapeControls[static_cast<std::size_t>(shape)], nullptr, b.Left,
                b.Top, b.Width, b.Height, {}, FontKey::W, face, false, true, NoTab};
    }

    ControlDesign BrickRow(int brick)
    {
        // The one number picks both the shape and its colour, so it has to be a valid index of
        // BrickTable; the rows below use 0 to 17.
        return ShapeRow(
                game::Brick(brick), Rect(game::BrickTable[static_cast<std::size_t>(brick)].Colour));
    }

    // Places are relative to the parent: Button7 at left 160 in GroupBox1, itself at 912, lies at
    // 1072 in the client area. A panel's row has to come before those of its children, which need
    // the panel to exist when they are created. Tab orders start at 0 for each parent and do not
    // follow the rows: Edit1 has 0 in the window although Button6, with 6, stands earlier.
    // RadioButton2 takes the opposite of RadioButton1's flag, so exactly one of them starts
    // checked.
    const ControlDesign Design[] = {
            // name, member, parent, left, top, width, height, caption, font, face, enabled,
            // visible,
            // tab
            {"Image2", &TForm1::Image2, nullptr, 16, 16, 33, 33, {}, FontKey::W, Plain, false, true,
                    NoTab},
            {"Label10", &TForm1::Label10, nullptr, 56, 20, 101, 24, "Бріксотал", FontKey::A, Plain,
                    false, true, NoTab},
            ShapeRow(game::Shape::Shape1, Rect("clWhite")),
            ShapeRow(game::Shape::Shape2, Circle("clWhite")),
            BrickRow(0),
            BrickRow(1),
            BrickRow(2),
            BrickRow(3),
            BrickRow(4),
            BrickRow(5),
            BrickRow(6),
            BrickRow(7),
            BrickRow(8),
            BrickRow(9),
            BrickRow(10),
            BrickRow(11),
            BrickRow(12),
            BrickRow(13),
            BrickRow(14),
            BrickRow(15),
            BrickRow(16),
            BrickRow(17),
            {"Label1", &TForm1::Label1, nullptr, 56, 632, 144, 37, Of(game::Text::Label1Caption),
                    FontKey::B, Plain, true, true, NoTab},
            {"Shape21", &TForm1::Shape21, nullptr, 24, 637, 25, 25, {}, FontKey::W,
                    Circle("clWhite"), true, true, NoTab},
            {"Label2", &TForm1::Label2, nullptr, 816, 625, 6, 28, "", FontKey::D, Plain, true, true,
                    NoTab},
            {"text", &TForm1::text, nullptr, 528, 227, 205, 37, Of(game::Text::TextCaption),
                    FontKey::C, Plain, true, Is(game::Flag::TextVisible), NoTab},
            {"Label9", &TForm1::Label9, nullptr, 120, 632, 144, 37, "Рахунок", FontKey::B, Plain,
                    true, true, NoTab},
            ShapeRow(game::Shape::Shape22, Rect("clWhite")),
            {"Button6", &TForm1::Button6, nullptr, 831, 624, 114, 25, "Автор", FontKey::W, Plain,
                    true, true, 6},
            {"GroupBox1", &TForm1::GroupBox1, nullptr, 912, 344, 185, 137, "", FontKey::W, Plain,
                    true, false, 7},
            {"Label3", &TForm1::Label3, &TForm1::GroupBox1, 16, 24, 82, 13, "Автор проекту - ",
                    FontKey::W, Plain, true, true, NoTab},
            {"Label4", &TForm1::Label4, &TForm1::GroupBox1, 16, 40, 97, 13, "Кварельдин",
                    FontKey::W, Plain, true, true, NoTab},
            {"Label5", &TForm1::Label5, &TForm1::GroupBox1, 16, 72, 155, 13, "Зоранталь",
                    FontKey::W, Plain, true, true, NoTab},
            // The close buttons' "х" is the Cyrillic letter.
            {"Button7", &TForm1::Button7, &TForm1::GroupBox1, 160, 16, 17, 17, "\u0445", FontKey::G,
                    Plain, false, false, 0},
            {"Edit1", &TForm1::Edit1, nullptr, 261, 623, 121, 45, Of(game::Text::Edit1Text),
                    FontKey::B, Plain, false, true, 0},
            {"Button1", &TForm1::Button1, nullptr, 424, 624, 209, 49,
                    Of(game::Text::Button1Caption), FontKey::E, Plain,
                    Is(game::Flag::Button1Enabled), true, 1},
            {"Button2", &TForm1::Button2, nullptr, 632, 624, 129, 25, "Пауза", FontKey::W, Plain,
                    Is(game::Flag::Button2Enabled), true, 2},
            {"Button3", &TForm1::Button3, nullptr, 632, 648, 129, 25, "Продовжити", FontKey::W,
                    Plain, Is(game::Flag::Button3Enabled), true, 3},
            {"Button4", &TForm1::Button4, nullptr, 760, 624, 73, 49, ">>", FontKey::F, Plain,
                    Is(game::Flag::Button4Enabled), true, 4},
            {"GroupBox2", &TForm1::GroupBox2, nullptr, 720, 344, 185, 137, "", FontKey::W, Plain,
                    true, Is(game::Flag::GroupBox2Visible), 8},
            {"Button8", &TForm1::Button8, &TForm1::GroupBox2, 16, 64, 153, 41, "Ввести швидкість",
                    FontKey::W, Plain, Is(game::Flag::Button8Enabled), true, 0},
            {"RadioButton1", &TForm1::RadioButton1, &TForm1::GroupBox2, 24, 8, 129, 25, "Просто",
                    FontKey::W, Radio(Is(game::Flag::RadioButton1Checked)), true, true, 1},
            {"RadioButton2", &TForm1::RadioButton2, &TForm1::GroupBox2, 24, 40, 121, 25, "Складно",
                    FontKey::W, Radio(!Is(game::Flag::RadioButton1Checked)), true, true, 2},
            {"Button9", &TForm1::Button9, nullptr, 832, 648, 113, 25, "Правила гри", FontKey::W,
                    Plain, true, true, 9},
            {"GroupBox3", &TForm1::GroupBox3, nullptr, 536, 344, 177, 137, "", FontKey::W, Plain,
                    true, false, 10},
            {"Label6", &TForm1::Label6, &TForm1::GroupBox3, 16, 31, 152, 13,
                    "Для того, що рухати платфор-", FontKey::W, Plain, true, true, NoTab},
            {"Label7", &TForm1::Label7, &TForm1::GroupBox3, 16, 47, 144, 13,
                    "мою, рухайте мишкою вліво-", FontKey::W, Plain, true, true, NoTab},
            {"Label8", &TForm1::Label8, &TForm1::GroupBox3, 16, 63, 125, 13,
                    "вправо. Відбивайте м'яч.", FontKey::W, Plain, true, true, NoTab},
            {"Button10", &TForm1::Button10, &TForm1::GroupBox3, 152, 16, 17, 18, "\u0445",
                    FontKey::G, Plain, false, true, 0},
            {"Button5", &TForm1::Button5, nullptr, 945, 624, 89, 49, "Вихід", FontKey::W, Plain,
                    true, true, 5},
    };

} // namespace

// The span points at the static table and copies nothing, so it stays valid until the program
// ends.
std::span<const ControlDesign> Form1Design()
{
    return Design;
}

} // namespace ui
