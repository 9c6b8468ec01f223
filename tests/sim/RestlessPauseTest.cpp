#include "RunSim.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

bool OverlapsThePaddlesLine(const json &state)
{
    const json &ball = state["Shape2"], &line = state["Shape1"];
    const int ballLeft = ball[0], ballTop = ball[1], ballSize = ball[2];
    const int lineLeft = line[0], lineTop = line[1], lineWidth = line[2];
    return ballLeft < lineLeft + lineWidth && lineLeft < ballLeft + ballSize && ballTop <= lineTop
            && lineTop < ballTop + ballSize;
}

} // namespace

// Two rests where the ticks go on changing the game, which the timers must not sleep through: a
// paused ball across the paddle's line has its zero vertical step negated every tick, and a paused
// ball left of the playfield draws a random number every tick, which may set it moving sideways.
TEST(SimRestlessPause, TheScenarioReachesBothRests)
{
    const std::vector<json> states = PlayScenario("paused-where-ticks-still-change.txt");
    ASSERT_EQ(states.size(), 3u);
    const json &overLine = states[0], &leftPaused = states[1], &leftLater = states[2];

    for (const json *paused : {&overLine, &leftPaused, &leftLater}) {
        EXPECT_EQ((*paused)["Button3"]["Enabled"], true);
        EXPECT_EQ((*paused)["BallDY"], 0);
    }
    EXPECT_EQ(overLine["BallDX"], 0);
    EXPECT_TRUE(OverlapsThePaddlesLine(overLine));

    EXPECT_FALSE(OverlapsThePaddlesLine(leftPaused)); // the draws alone change the game
    EXPECT_LT(leftPaused["BallX"], 0);
    EXPECT_EQ(leftPaused["BallDX"], 0);
    EXPECT_LT(leftLater["BallX"], 0);
    EXPECT_NE(leftLater["RandomSeed"], leftPaused["RandomSeed"]);
    EXPECT_NE(leftLater["BallX"], leftPaused["BallX"]); // the draws set it moving
}
