// The control state: the properties of the window's controls that the rules read and write.
// The rules keep them here; the window shows them. A change mask holds the items whose values
// differ from those the window last took, so after each event the window repaints exactly what
// changed; a value written and set back within one event is not marked. Apart from it the state
// keeps the flags that were switched off at any moment since then: a control disabled or hidden
// loses the keyboard focus at once, even when the same event enables or shows it again. What each
// item is: docs/names.md.
#pragma once

#include "Bounds.h"

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace game {

enum class Flag : std::uint8_t {
    Button1Enabled,
    Button2Enabled,
    Button3Enabled,
    Button4Enabled,
    Button8Enabled,
    GroupBox2Visible,
    TextVisible,
    RadioButton1Checked,
    Timer2Enabled,
};

// The design names of the items, in the order of their enums, for anything that shows or prints
// them; the counts follow from these tables.
inline constexpr auto FlagNames = std::to_array<std::string_view>({
        "Button1.Enabled",
        "Button2.Enabled",
        "Button3.Enabled",
        "Button4.Enabled",
        "Button8.Enabled",
        "GroupBox2.Visible",
        "text.Visible",
        "RadioButton1.Checked",
        "Timer2.Enabled",
});
inline constexpr int FlagCount = static_cast<int>(FlagNames.size());
static_assert(static_cast<int>(Flag::Timer2Enabled) == FlagCount - 1, "a name for every flag");

enum class Text : std::uint8_t {
    Button1Caption,
    TextCaption,
    Label1Caption,
    Edit1Text,
};
inline constexpr auto TextNames = std::to_array<std::string_view>(
        {"Button1.Caption", "text.Caption", "Label1.Caption", "Edit1.Text"});
inline constexpr int TextCount = static_cast<int>(TextNames.size());
static_assert(static_cast<int>(Text::Edit1Text) == TextCount - 1, "a name for every text");

// Button1's caption when it starts a game; the design's, and what Button1Click reads.
inline constexpr std::string_view StartCaption = "Старт";

// Numbered so that ShapeN is N for the ball and the bricks: brick i (0-based) is Shape3 + i.
enum class Shape : std::uint8_t {
    Shape1,
    Shape22,
    Shape2,
    Shape3,
    Shape4,
    Shape5,
    Shape6,
    Shape7,
    Shape8,
    Shape9,
    Shape10,
    Shape11,
    Shape12,
    Shape13,
    Shape14,
    Shape15,
    Shape16,
    Shape17,
    Shape18,
    Shape19,
    Shape20,
};
inline constexpr int BrickCount = 18;
inline constexpr int ShapeCount = static_cast<int>(Shape::Shape3) + BrickCount;
static_assert(static_cast<int>(Shape::Shape20) == ShapeCount - 1, "the bricks end the shapes");

constexpr Shape Brick(int i)
{
    return static_cast<Shape>(static_cast<int>(Shape::Shape3) + i);
}

// One bit per item in the change mask: flags first, then texts, then shapes.
using ChangeMask = std::uint64_t;
inline constexpr int ItemCount = FlagCount + TextCount + ShapeCount;
static_assert(ItemCount <= std::numeric_limits<ChangeMask>::digits, "one bit per item");
inline constexpr int TextBits = FlagCount; // the first text's bit
inline constexpr int ShapeBits = FlagCount + TextCount; // the first shape's bit
constexpr ChangeMask Bit(Flag f)
{
    return ChangeMask {1} << static_cast<int>(f);
}
constexpr ChangeMask Bit(Text t)
{
    return ChangeMask {1} << (TextBits + static_cast<int>(t));
}
constexpr ChangeMask Bit(Shape s)
{
    return ChangeMask {1} << (ShapeBits + static_cast<int>(s));
}
inline constexpr ChangeMask AllItems = (ChangeMask {1} << ItemCount) - 1;

// Calls visit with each item of the mask, as a Flag, a Text or a Shape, lowest bit first.
template <typename Visit> constexpr void ForEachItem(ChangeMask mask, Visit &&visit)
{
    for (; mask != 0; mask &= mask - 1) {
        const int bit = std::countr_zero(mask);
        if (bit < TextBits)
            visit(static_cast<Flag>(bit));
        else if (bit < ShapeBits)
            visit(static_cast<Text>(bit - TextBits));
        else
            visit(static_cast<Shape>(bit - ShapeBits));
    }
}

// A brick of the design layout, in the order the movement tick tests them. The colour is the
// colour's name; the window knows its value.
struct BrickDesign
{
    std::string_view Name;
    std::int32_t Left;
    std::int32_t Top;
    std::string_view Colour;
};

inline constexpr std::array<BrickDesign, BrickCount> BrickTable {{
        {"Shape3", 64, 144, "clLime"},
        {"Shape4", 184, 144, "clRed"},
        {"Shape5", 1032, 72, "clMaroon"},
        {"Shape6", 912, 72, "clGreen"},
        {"Shape7", 784, 72, "clLime"},
        {"Shape8", 664, 72, "clTeal"},
        {"Shape9", 544, 72, "clRed"},
        {"Shape10", 424, 72, "clLime"},
        {"Shape11", 304, 72, "clYellow"},
        {"Shape12", 184, 72, "clBlue"},
        {"Shape13", 64, 72, "clAqua"},
        {"Shape14", 1032, 144, "clPurple"},
        {"Shape15", 912, 144, "clSilver"},
        {"Shape16", 784, 144, "clGreen"},
        {"Shape17", 664, 144, "clInactiveCaption"},
        {"Shape18", 544, 144, "clBackground"},
        {"Shape19", 424, 144, "clSilver"},
        {"Shape20", 304, 144, "clFuchsia"},
}};
inline constexpr std::int32_t BrickWidth = 65;
inline constexpr std::int32_t BrickHeight = 17;

constexpr std::string_view Name(Flag f)
{
    return FlagNames[static_cast<std::size_t>(f)];
}
constexpr std::string_view Name(Text t)
{
    return TextNames[static_cast<std::size_t>(t)];
}
std::string_view Name(Shape s);

class ControlState
{
public:
    // The design values: what the controls hold when the window has been created and before its
    // creation handler runs. Every item counts as changed, so a first mirror shows them all.
    ControlState();

    bool Get(Flag f) const { return flags_[Index(f)]; }
    const std::string &Get(Text t) const { return texts_[Index(t)]; }
    const Bounds &Get(Shape s) const { return shapes_[Index(s)]; }

    // Writing a value equal to the current one changes nothing, as on a real control.
    void Set(Flag f, bool value);
    void Set(Text t, std::string_view value);
    void SetLeft(Shape s, std::int32_t value) { SetField(s, &Bounds::Left, value); }
    void SetTop(Shape s, std::int32_t value) { SetField(s, &Bounds::Top, value); }
    void SetWidth(Shape s, std::int32_t value) { SetField(s, &Bounds::Width, value); }
    void SetHeight(Shape s, std::int32_t value) { SetField(s, &Bounds::Height, value); }

    // The items whose values differ from those at the last TakeChanges (all of them before the
    // first one, since the window has shown nothing yet).
    ChangeMask Changes() const { return changes_; }
    // The flags set to false at any moment since the last TakeChanges, whatever they hold now.
    ChangeMask Lowered() const { return lowered_; }
    // Returns the changes and starts both masks afresh.
    ChangeMask TakeChanges();

private:
    template <typename E> static constexpr std::size_t Index(E e)
    {
        return static_cast<std::size_t>(e);
    }
    void Take(Flag f) { takenFlags_[Index(f)] = flags_[Index(f)]; }
    void Take(Text t) { takenTexts_[Index(t)] = texts_[Index(t)]; }
    void Take(Shape s) { takenShapes_[Index(s)] = shapes_[Index(s)]; }
    void SetField(Shape s, std::int32_t Bounds::*field, std::int32_t value)
    {
        std::int32_t &slot = shapes_[Index(s)].*field;
        if (slot != value) {
            slot = value;
            Mark(Bit(s), shapes_[Index(s)] == takenShapes_[Index(s)]);
        }
    }
    void Mark(ChangeMask bit, bool asTaken)
    {
        if (asTaken)
            changes_ &= ~bit | neverTaken_;
        else
            changes_ |= bit;
    }

    std::array<bool, FlagCount> flags_ {};
    std::array<std::string, TextCount> texts_;
    std::array<Bounds, ShapeCount> shapes_ {};
    // The values as the window last took them.
    std::array<bool, FlagCount> takenFlags_ {};
    std::array<std::string, TextCount> takenTexts_;
    std::array<Bounds, ShapeCount> takenShapes_ {};
    ChangeMask neverTaken_ = AllItems;
    ChangeMask changes_ = AllItems;
    ChangeMask lowered_ = 0;
};

} // namespace game
