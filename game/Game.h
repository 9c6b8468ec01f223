// The rules of the game: the eight game values, the random source, the control state and every
// handler that changes them. No clock, no window: the window calls the handlers on its events and
// shows the control state they leave; the headless runner and the tests call them directly.
#pragma once

#include "Controls.h"
#include "Random.h"

#include <cstdint>
#include <string_view>

namespace game {

inline constexpr float StartX = 600;
inline constexpr float StartY = 530;
inline constexpr std::int32_t DesignClientWidth = 1233;
inline constexpr std::int32_t DesignClientHeight = 679;
inline constexpr std::int32_t LevelSize = 18;

inline constexpr std::string_view StartCaption = "Старт";
inline constexpr std::string_view NextLevelCaption = "Наступний рівень";
inline constexpr std::string_view WonText = "Ви виграли";
inline constexpr std::string_view LostTextPrefix = "Ви програли.Ваш рахунок - ";

class Game
{
public:
    // Game values. All of them hold whole numbers at all times, so the float arithmetic on them is
    // exact; they start at 0 when the program starts.
    float BallX = 0; // left edge of the ball
    float BallY = 0; // top edge of the ball
    float BallDX = 0; // horizontal step per movement tick, positive to the right
    float BallDY = 0; // vertical step per movement tick, positive downwards
    double SavedDX = 0; // steps kept by Pause for Continue
    double SavedDY = 0;
    double Score = 0; // bricks knocked out since the last Start
    double Lives = 0; // balls left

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

    void Button1Click(); // Start, or Next level
    void Button2Click(); // Pause
    void Button3Click(); // Continue
    void Button4Click(); // Relaunch (">>")
    void Button8Click(); // Confirm difficulty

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

} // namespace game
