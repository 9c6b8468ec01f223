#include "RunSim.h"

#include "Controls.h"
#include "Sim.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

std::string ReadFile(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

SimRun RunSim(std::string_view input, bool trace)
{
    std::istringstream in {std::string(input)};
    std::ostringstream out, err;
    SimRun run;
    run.exitCode = sim::Run(in, out, err, sim::Options {.trace = trace});
    run.out = out.str();
    run.err = err.str();
    return run;
}

std::string Scenario(std::string_view name)
{
    return ReadFile(std::filesystem::path(SCENARIO_DIR) / name);
}

std::vector<nlohmann::json> States(const std::string &out)
{
    std::vector<nlohmann::json> states;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        states.push_back(nlohmann::json::parse(line));
    return states;
}

int BricksDown(const nlohmann::json &state)
{
    int down = 0;
    for (int n = 3; n <= 20; ++n) {
        const nlohmann::json &brick = state.at("Shape" + std::to_string(n));
        if (brick[2] == 0 && brick[3] == 0)
            ++down;
    }
    return down;
}

std::vector<nlohmann::json> PlayScenario(std::string_view name)
{
    const SimRun run = RunSim(Scenario(name));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return States(run.out);
}

void ExpectBallAtStart(const nlohmann::json &state)
{
    EXPECT_EQ(state["BallX"], 600);
    EXPECT_EQ(state["BallY"], 530);
    EXPECT_EQ(state["BallDX"], 0);
    EXPECT_EQ(state["BallDY"], 0);
}

void ExpectDesignBricks(const nlohmann::json &state)
{
    for (const game::BrickDesign &brick : game::BrickTable) {
        EXPECT_EQ(state[std::string(brick.Name)],
                nlohmann::json::array({brick.Left, brick.Top, 65, 17}))
                << brick.Name;
    }
}
