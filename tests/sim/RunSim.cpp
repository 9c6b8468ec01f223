#include "RunSim.h"

#include "Controls.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#if defined(_WIN32)
#  include <io.h>
#  include <process.h>
#else
#  include <spawn.h>
#  include <sys/wait.h>
#  include <unistd.h>
#endif

#include <cstdio>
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

// Runs a program to its end with its standard input, output and error on the given files: its exit
// code, or -1 when it could not run or did not exit normally.
int RunWaiting(std::vector<std::string> args, const std::string &in, const std::string &out,
        const std::string &err)
{
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
#if defined(_WIN32)
    // No posix_spawn here: the child inherits this process's standard handles, so they point at
    // the files for as long as it runs. The arguments hold no spaces, so they need no quoting.
    const int files[3] = {_open(in.c_str(), _O_RDONLY | _O_BINARY),
            _open(out.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE),
            _open(err.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE)};
    int saved[3];
    std::fflush(nullptr);
    for (int fd = 0; fd < 3; ++fd) {
        saved[fd] = _dup(fd);
        _dup2(files[fd], fd);
        _close(files[fd]);
    }
    const intptr_t code = _spawnv(_P_WAIT, argv[0], argv.data());
    for (int fd = 0; fd < 3; ++fd) {
        _dup2(saved[fd], fd);
        _close(saved[fd]);
    }
    return static_cast<int>(code);
#else
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
#endif
}

} // namespace

SimRun RunSim(std::string_view input, const std::vector<std::string> &options)
{
    // Files rather than pipes: the runner can write much more than a pipe holds while the input
    // is still being written.
    const std::filesystem::path dir = std::filesystem::temp_directory_path()
            / ("brixotal-sim-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string in = (dir / "in").string(), out = (dir / "out").string(),
                      err = (dir / "err").string();
    std::ofstream(in, std::ios::binary)
            .write(input.data(), static_cast<std::streamsize>(input.size()));

    std::vector<std::string> args {BRIXOTAL_SIM};
    args.insert(args.end(), options.begin(), options.end());
    SimRun run;
    run.exitCode = RunWaiting(args, in, out, err);
    if (run.exitCode < 0)
        ADD_FAILURE() << "brixotal-sim did not run to a normal exit: " << BRIXOTAL_SIM;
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
