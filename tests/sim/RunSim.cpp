#include "RunSim.h"

#include "Controls.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

SimRun RunSim(std::string_view input, const std::vector<std::string> &options)
{
    // Files rather than pipes: the runner can write much more than a pipe holds while the input
    // is still being written.
    const std::filesystem::path dir = std::filesystem::temp_directory_path()
            / ("brixotal-sim-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string in = dir / "in", out = dir / "out", err = dir / "err";
    std::ofstream(in, std::ios::binary)
            .write(input.data(), static_cast<std::streamsize>(input.size()));

    std::vector<std::string> args {BRIXOTAL_SIM};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);

    SimRun run;
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "cannot run " << BRIXOTAL_SIM;
    } else if (!WIFEXITED(status)) {
        ADD_FAILURE() << "brixotal-sim did not exit normally, status " << status;
    } else {
        run.exitCode = WEXITSTATUS(status);
    }
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    std::filesystem::remove_all(dir);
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
