// What a listener is told as the game goes on: what a sighted player sees happen, said once, at the
// moment it happens, in the player's language. After each handler the window compares what it
// shows with what it showed before and tells the change in one notification: a lost ball with the
// balls left, the game lost with the score, a level won, a new level, a panel opened with its text
// or closed, the ball set going, the game paused or continued. A point scored is not told (the
// score can rise three times in 60 ms): the score box and the status bar give it on request.
#pragma once

#include "Controls.h"

#include <QPoint>
#include <QString>

#include <array>

class TForm1;

namespace ui {

// What the window shows of the game, as far as a listener is told of it.
struct Scene
{
    std::array<bool, 3> PanelsOpen {}; // the author, difficulty and rules panels
    double Lives = 0;
    double Score = 0;
    bool ResultShown = false;
    QString Result;
    bool BallMoving = false;
    bool Paused = false; // "Продовжити" can be pressed
    std::array<QPoint, game::BrickCount> Bricks {};
};

Scene SceneOf(const TForm1 &form);

// What a listener is told of the change from one scene to the next: the news, and the details of
// a panel that opened. Both are empty where nothing is to be told.
struct News
{
    QString What;
    QString Details;
};
News NewsOf(const TForm1 &form, const Scene &before, const Scene &after);

} // namespace ui
