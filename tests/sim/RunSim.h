// Runs the runner's command layer on a given input, in this process, and collects what it wrote.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct SimRun
{
    std::string out;
    std::string err;
    int exitCode = -1;
};

SimRun RunSim(std::string_view input, bool trace = false);

// The whole file, as bytes.
std::string ReadFile(const std::filesystem::path &path);

// The text of a script under tests/sim/scenarios.
std::string Scenario(std::string_view name);

// The state lines of a run, parsed.
std::vector<nlohmann::json> States(const std::string &out);

// The number of bricks knocked out (0 x 0) in a state.
int BricksDown(const nlohmann::json &state);

// Plays a script under tests/sim/scenarios without --trace: the states its "state" lines print.
std::vector<nlohmann::json> PlayScenario(std::string_view name);

// The ball rests at its start point with zero steps.
void ExpectBallAtStart(const nlohmann::json &state);

// Every brick stands, 65 x 17, at its design place.
void ExpectDesignBricks(const nlohmann::json &state);
