/*
 * Pins the very first state line of a run as exact text. It runs a script holding a single state
 * command and compares the output, the error text and the exit code, so a change in key order,
 * spacing or any starting value shows up here.
 */
#include "RunSim.h"

#include <gtest/gtest.h>

// A run starts right after the window's creation handler: the ball still at its design place,
// only Start reachable, the random source at 0. Byte for byte, since scripts and tools compare it.
TEST(SimStartLine, IsTheCreatedWindowsStateByteForByte)
{
    // The raw strings join into one line; the last piece is an ordinary literal because "\n" in a
    // raw string would stay a backslash and an n. BallX and BallY read 600, 530 while Shape2 is
    // still at 576, 520: the ball's stored position and its drawn shape differ at this point, and
    // both are pinned.
    const std::string expected = R"({"BallX":600,"BallY":530,"BallDX":0,"BallDY":0,)"
                                 R"("SavedDX":0,"SavedDY":0,"Score":0,"Lives":3,)"
                                 R"("RandomSeed":0,"ClientWidth":1233,"ClientHeight":679,)"
                                 R"("Button1":{"Enabled":true,"Caption":"Старт"},)"
                                 R"("Button2":{"Enabled":false},"Button3":{"Enabled":false},)"
                                 R"("Button4":{"Enabled":false},"Button8":{"Enabled":true},)"
                                 R"("GroupBox2":{"Visible":false},)"
                                 R"("text":{"Caption":"Ви програли","Visible":false},)"
                                 R"("Label1":{"Caption":"3"},"Edit1":{"Text":"0"},)"
                                 R"("RadioButton1":{"Checked":true},"Timer2":{"Enabled":true},)"
                                 R"("Shape1":[536,576,113,1],"Shape22":[536,576,113,25],)"
                                 R"("Shape2":[576,520,33,33],)"
                                 R"("Shape3":[64,144,65,17],"Shape4":[184,144,65,17],)"
                                 R"("Shape5":[1032,72,65,17],"Shape6":[912,72,65,17],)"
                                 R"("Shape7":[784,72,65,17],"Shape8":[664,72,65,17],)"
                                 R"("Shape9":[544,72,65,17],"Shape10":[424,72,65,17],)"
                                 R"("Shape11":[304,72,65,17],"Shape12":[184,72,65,17],)"
                                 R"("Shape13":[64,72,65,17],"Shape14":[1032,144,65,17],)"
                                 R"("Shape15":[912,144,65,17],"Shape16":[784,144,65,17],)"
                                 R"("Shape17":[664,144,65,17],"Shape18":[544,144,65,17],)"
                                 R"("Shape19":[424,144,65,17],"Shape20":[304,144,65,17]})"
                                 "\n";
    // Without tracing, and with no command before it, state prints just this one line.
    const SimRun run = RunSim("state\n");
    // Compared as text, since parsed JSON objects would be equal even with their keys in another
    // order.
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, 0);
}
