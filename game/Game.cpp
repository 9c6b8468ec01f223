#include "Game.h"

#include "NumberText.h"

#include <bit>
#include <cmath>
#include <limits>
#include <string>

namespace game {

namespace {

    // Steps beyond these are replaced by a fixed step in the same tick that applied them.
    constexpr float MaxDX = 13;
    constexpr float MaxDY = 15;
    constexpr float FastDX = 7; // the fixed steps that replace a step over the limit
    constexpr float FastDY = 9;

    struct LaunchSteps
    {
        float DX;
        float DY;
    };
    constexpr LaunchSteps Easy {6, -8};
    constexpr LaunchSteps Hard {10, -12};

    constexpr std::int32_t BrickTopFrom = 70, BrickTopTo = 200;
    constexpr std::int32_t BrickLeftFrom = 70, BrickLeftTo = 1030;

    // To the nearest whole number, a value halfway between two going to the even one (2.5 gives
    // 2, 3.5 gives 4, -2.5 gives -2). A position past the 32-bit range would need a client some
    // 2^31 pixels wide; it stops at the range's end rather than being undefined.
    std::int32_t RoundHalfToEven(float v)
    {
        constexpr float Int32Span = 2147483648.0F;
        if (!(v < Int32Span))
            return std::numeric_limits<std::int32_t>::max();
        if (!(v >= -Int32Span))
            return std::numeric_limits<std::int32_t>::min();
        // Play gives only whole values, which convert exactly without the library call.
        const auto whole = static_cast<std::int32_t>(v);
        if (static_cast<float>(whole) == v)
            return whole;
        // The default floating-point rounding, which the program never changes, is to the
        // nearest with ties to even. A float with a fraction lies well inside the range.
        return static_cast<std::int32_t>(std::nearbyint(v));
    }

} // namespace

void Game::FormCreate()
{
    BallX = StartX;
    BallY = StartY;
    BallDX = 0;
    BallDY = 0;
    ShowScore(); // Score is not written here: it is still 0
    Lives = 3;
    Controls.Set(Text::Label1Caption, NumberText(Lives));
}

void Game::Timer1Timer()
{
    MoveBall();

    const Bounds ball = Controls.Get(Shape::Shape2);
    if (Overlaps(ball, Controls.Get(Shape::Shape1)))
        BallDY = -BallDY;

    for (int i = 0; i < BrickCount; ++i) {
        const Shape brick = Brick(i);
        if (!Overlaps(ball, Controls.Get(brick)))
            continue;
        BallDY = -BallDY;
        Controls.SetWidth(brick, 0);
        Controls.SetHeight(brick, 0);
        Score = Score + 1;
        ShowScore();
        Controls.Set(Flag::Timer2Enabled, true);
    }
}

void Game::MoveBall()
{
    BallX = BallX + BallDX;
    BallY = BallY + BallDY;

    if (BallDX > MaxDX || BallDY > MaxDY) {
        BallDX = FastDX;
        BallDY = FastDY;
    }
    if (BallDX < -MaxDX || BallDY < -MaxDY) {
        BallDX = -FastDX;
        BallDY = -FastDY;
    }

    const std::int32_t ballSize = Controls.Get(Shape::Shape2).Width;
    // 64 bits: a client narrower than the ball gives a negative limit, never an overflow.
    const std::int64_t rightLimit = std::int64_t {ClientWidth} - ballSize;
    if (static_cast<double>(BallX) > static_cast<double>(rightLimit)) {
        BallX = static_cast<float>(rightLimit);
        BallDX = static_cast<float>(Random.NextRandom(3)) - BallDX;
    }
    // The ball is turned but not put back, so it may show partly beyond the left edge.
    if (BallX < 0)
        BallDX = static_cast<float>(Random.NextRandom(3)) - BallDX;

    const std::int64_t bottomLimit = std::int64_t {ClientHeight} - ballSize;
    if (static_cast<double>(BallY) > static_cast<double>(bottomLimit))
        LoseBall();

    if (BallY < 0)
        BallDY = -BallDY;

    DrawBall();
}

void Game::LoseBall()
{
    BallX = StartX;
    BallY = StartY;
    BallDX = 0;
    BallDY = 0;
    Controls.Set(Flag::Button1Enabled, false);
    Controls.Set(Flag::Button2Enabled, false);
    Controls.Set(Flag::Button3Enabled, false);
    Controls.Set(Flag::Button4Enabled, true);
    Lives = Lives - 1;
    Controls.Set(Text::Label1Caption, NumberText(Lives));
    if (Lives < 1)
        EndGame();
}

void Game::EndGame()
{
    Controls.Set(Flag::Button1Enabled, true);
    Controls.Set(Flag::Button2Enabled, false);
    Controls.Set(Flag::Button3Enabled, false);
    Controls.Set(Flag::Button4Enabled, false);
    Controls.Set(Text::TextCaption, std::string(LostTextPrefix) + NumberText(Score));
    Controls.Set(Text::Button1Caption, StartCaption);
    Controls.Set(Flag::TextVisible, true);
}

void Game::DrawBall()
{
    Controls.SetLeft(Shape::Shape2, RoundHalfToEven(BallX));
    Controls.SetTop(Shape::Shape2, RoundHalfToEven(BallY));
}

void Game::ShowScore()
{
    Controls.Set(Text::Edit1Text, NumberText(Score));
}

void Game::PutBallAtStart()
{
    BallX = StartX;
    BallY = StartY;
}

void Game::LaunchBall()
{
    // The difficulty is not stored: the radio button is read at every launch.
    const LaunchSteps steps = Controls.Get(Flag::RadioButton1Checked) ? Easy : Hard;
    BallDX = steps.DX;
    BallDY = steps.DY;
}

void Game::Button1Click()
{
    if (Controls.Get(Text::Button1Caption) == StartCaption) {
        PutBallAtStart();
        BallDX = 0;
        BallDY = 0;
        Controls.Set(Flag::GroupBox2Visible, true);
        Controls.Set(Flag::Button8Enabled, true);
        Score = 0;
        ShowScore();
        Controls.Set(Flag::Button1Enabled, false);
        Controls.Set(Flag::TextVisible, false);
        // The bricks stand up again where they last stood.
        for (int i = 0; i < BrickCount; ++i) {
            Controls.SetWidth(Brick(i), BrickWidth);
            Controls.SetHeight(Brick(i), BrickHeight);
        }
        Lives = 3;
        Controls.Set(Text::Label1Caption, NumberText(Lives));
        return;
    }

    // Next level. The steps are left alone: after a won level they are 0, so the ball waits.
    Controls.Set(Flag::TextVisible, false);
    PutBallAtStart();
    Controls.Set(Flag::Timer2Enabled, false);
    Controls.Set(Flag::Button4Enabled, true);
    Controls.Set(Flag::Button1Enabled, false);
    // 36 draws in a fixed order, Top then Left for each brick, so a layout can be reproduced.
    for (int i = 0; i < BrickCount; ++i) {
        const Shape brick = Brick(i);
        Controls.SetTop(brick, Random.RandomBetween(BrickTopFrom, BrickTopTo));
        Controls.SetLeft(brick, Random.RandomBetween(BrickLeftFrom, BrickLeftTo));
        Controls.SetWidth(brick, BrickWidth);
        Controls.SetHeight(brick, BrickHeight);
    }
}

void Game::Button2Click()
{
    Controls.Set(Flag::Button2Enabled, false);
    Controls.Set(Flag::Button3Enabled, true);
    SavedDX = static_cast<double>(BallDX);
    SavedDY = static_cast<double>(BallDY);
    BallDX = 0;
    BallDY = 0;
}

void Game::Button3Click()
{
    Controls.Set(Flag::Button2Enabled, true);
    Controls.Set(Flag::Button3Enabled, false);
    BallDX = static_cast<float>(SavedDX);
    BallDY = static_cast<float>(SavedDY);
}

void Game::Button4Click()
{
    Controls.Set(Flag::TextVisible, false);
    LaunchBall();
    Controls.Set(Flag::Button4Enabled, false);
    Controls.Set(Flag::Button2Enabled, true);
    Controls.Set(Flag::Button1Enabled, false);
}

void Game::Button8Click()
{
    Controls.Set(Flag::Button1Enabled, true);
    Controls.Set(Flag::Button2Enabled, true);
    LaunchBall();
    Controls.Set(Flag::GroupBox2Visible, false);
    Controls.Set(Flag::Button8Enabled, false);
}

void Game::Timer2Timer()
{
    if (Score == 0 || std::fmod(Score, LevelSize) != 0)
        return;

    BallDX = 0;
    BallDY = 0;
    PutBallAtStart();
    Controls.SetLeft(Shape::Shape2, RoundHalfToEven(StartX));
    Controls.SetTop(Shape::Shape2, RoundHalfToEven(StartY));
    Controls.Set(Text::TextCaption, WonText);
    Controls.Set(Flag::TextVisible, true);
    Controls.Set(Text::Button1Caption, NextLevelCaption);
    Controls.Set(Flag::Button1Enabled, true);
    Controls.Set(Flag::Button2Enabled, false);
    Controls.Set(Flag::Button3Enabled, false);
}

void Game::MovePaddle(std::int32_t x)
{
    Controls.SetLeft(Shape::Shape1, x);
    Controls.SetLeft(Shape::Shape22, Controls.Get(Shape::Shape1).Left);
    // Only the right edge holds the paddle back; there is no limit on the left.
    const Bounds &line = Controls.Get(Shape::Shape1);
    if (line.Left > ClientWidth - line.Width) {
        Controls.SetLeft(Shape::Shape1, ClientWidth - line.Width);
        Controls.SetLeft(Shape::Shape22, ClientWidth - Controls.Get(Shape::Shape22).Width);
    }
}

Snapshot::Snapshot(const Game &game)
    : bits_(Of(game))
{ }

bool Snapshot::Unchanged(const Game &game) const
{
    return bits_.controlsTaken && Of(game) == bits_;
}

Snapshot::Bits Snapshot::Of(const Game &game)
{
    using std::bit_cast;
    const ControlState &c = game.Controls;
    return {
            .ball = {bit_cast<std::uint32_t>(game.BallX), bit_cast<std::uint32_t>(game.BallY),
                    bit_cast<std::uint32_t>(game.BallDX), bit_cast<std::uint32_t>(game.BallDY)},
            .kept = {bit_cast<std::uint64_t>(game.SavedDX), bit_cast<std::uint64_t>(game.SavedDY),
                    bit_cast<std::uint64_t>(game.Score), bit_cast<std::uint64_t>(game.Lives)},
            .randomSeed = game.Random.RandomSeed,
            .clientWidth = game.ClientWidth,
            .clientHeight = game.ClientHeight,
            // The mask is exact: an item set back to the value last taken is no longer marked.
            .controlsTaken = c.Changes() == 0 && c.Lowered() == 0,
    };
}

} // namespace game
