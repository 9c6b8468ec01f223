// The rules of the game: the eight game values, the random source, the control state and every
// handler that changes them. No clock, no window: the window calls the handlers on its events and
// shows the control state they leave; the headless runner and the tests call them directly.
// The names are the design's (Button4, Shape22, ...): docs/names.md says what each one is.
#pragma once

#include "Controls.h"
#include "Random.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

inline constexpr float StartX = 600;
inline constexpr float StartY = 530;
inline constexpr std::int32_t DesignClientWidth = 1233;
inline constexpr std::int32_t DesignClientHeight = 679;
inline constexpr std::int32_t LevelSize = 18;

inline constexpr std::string_view NextLevelCaption = "Наступний рівень";
inline constexpr std::string_view WonText = "Ви виграли";
inline constexpr std::string_view LostTextPrefix = "Ви програли.Ваш рахунок - ";

class Game
{
public:
    // Game values. All of them hold whole numbers at all times, so the float arithmetic on them is
    // exact; they start at 0 when the program starts.
    float BallX = 0;
    float BallY = 0;
    float BallDX = 0;
    float BallDY = 0;
    double SavedDX = 0;
    double SavedDY = 0;
    double Score = 0;
    double Lives = 0;

    RandomSource Random;
    ControlState Controls;

    // The window's client area, which the rules read wherever they need the playfield's size.
    std::int32_t ClientWidth = DesignClientWidth;
    std::int32_t ClientHeight = DesignClientHeight;

    // The window's creation handler: the start point, zero steps, the score and lives texts.
    void FormCreate();

    // The movement tick: one ball step, then the paddle and the bricks.
    void Timer1Timer();
    // One ball step with the playfield's edges, a lost ball and game over.
    void MoveBall();
    // The win check; the window runs it only while Timer2 is enabled.
    void Timer2Timer();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button8Click();

    // The paddle follows the pointer: its left edge goes to client column x, held within the
    // client width on the right and not at all on the left.
    void MovePaddle(std::int32_t x);

private:
    void PutBallAtStart();
    void LaunchBall();
    void DrawBall();
    void LoseBall();
    void EndGame();
    void ShowScore();
};

// The whole game as a handler finds it, to tell afterwards whether the handler changed anything:
// a handler that left the game exactly as it found it would leave it so again, however often it
// ran, until something else changes the game.
class Snapshot
{
public:
    explicit Snapshot(const Game &game);

    // Whether the game is still as recorded, bit for bit: the eight game values (a zero step
    // negated is another value, and the rules keep it so), the random source, the client size,
    // and a control state as the window last took it, no flag lowered on the way. A control state
    // with changes the window had not taken when recorded never counts as unchanged.
    bool Unchanged(const Game &game) const;

private:
    struct Bits
    {
        std::array<std::uint32_t, 4> ball; // BallX, BallY, BallDX, BallDY
        std::array<std::uint64_t, 4> kept; // SavedDX, SavedDY, Score, Lives
        std::uint32_t randomSeed;
        std::int32_t clientWidth;
        std::int32_t clientHeight;
        bool controlsTaken;

        bool operator==(const Bits &) const = default;
    };
    static Bits Of(const Game &game);

    Bits bits_;
};

} // namespace game
