#include "Controls.h"

namespace game {

std::string_view Name(Shape s)
{
    switch (s) {
    case Shape::Shape1: return "Shape1";
    case Shape::Shape22: return "Shape22";
    case Shape::Shape2: return "Shape2";
    default:
        return BrickTable[static_cast<std::size_t>(s) - static_cast<std::size_t>(Shape::Shape3)]
                .Name;
    }
}

ControlState::ControlState()
{
    flags_[Index(Flag::Button1Enabled)] = true;
    flags_[Index(Flag::Button8Enabled)] = true; // its panel is hidden, so it is out of reach
    flags_[Index(Flag::RadioButton1Checked)] = true;
    flags_[Index(Flag::Timer2Enabled)] = true;

    texts_[Index(Text::Button1Caption)] = StartCaption;
    texts_[Index(Text::TextCaption)] = "Ви програли"; // replaced before it is ever shown
    texts_[Index(Text::Label1Caption)] = "Рахунок"; // replaced by the lives at creation
    // Edit1 starts empty; creation writes the score into it.

    shapes_[Index(Shape::Shape1)] = {536, 576, 113, 1};
    shapes_[Index(Shape::Shape22)] = {536, 576, 113, 25};
    shapes_[Index(Shape::Shape2)] = {576, 520, 33, 33};
    for (int i = 0; i < BrickCount; ++i) {
        const BrickDesign &brick = BrickTable[static_cast<std::size_t>(i)];
        shapes_[Index(Brick(i))] = {brick.Left, brick.Top, BrickWidth, BrickHeight};
    }
}

void ControlState::Set(Flag f, bool value)
{
    bool &slot = flags_[Index(f)];
    if (slot != value) {
        slot = value;
        Mark(Bit(f), slot == takenFlags_[Index(f)]);
        if (!value)
            lowered_ |= Bit(f);
    }
}

void ControlState::Set(Text t, std::string_view value)
{
    std::string &slot = texts_[Index(t)];
    if (slot != value) {
        slot.assign(value);
        Mark(Bit(t), slot == takenTexts_[Index(t)]);
    }
}

ChangeMask ControlState::TakeChanges()
{
    const ChangeMask taken = changes_;
    // Only the changed items are copied: in most ticks that is the ball alone.
    ForEachItem(taken, [this](auto item) { Take(item); });
    neverTaken_ = 0;
    changes_ = 0;
    lowered_ = 0;
    return taken;
}

} // namespace game
