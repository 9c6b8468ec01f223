#include "RunSim.h"
#include "Sim.h"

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

// Runs brixotal-sim as a real process on a given input and collects what it wrote.
SimRun Spawn(std::string_view input, const std::vector<std::string> &options)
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

} // namespace

// The program itself: commands from standard input, state lines on standard output, a bad line's
// message on standard error with exit code 2. The command line has one option; anything it does
// not know is a usage error (exit 2, usage on standard error) and no command is read.
struct CommandLineCase
{
    const char *name;
    std::vector<std::string> options;
    std::string input;
    int exitCode;
    std::string out; // what standard output starts with
    std::string err; // what standard error holds, in part
};

class SimCommandLine : public testing::TestWithParam<CommandLineCase>
{
};

const std::string StateStart = R"({"BallX":600,"BallY":530,)";

TEST_P(SimCommandLine, ReadsStdinAndExitsWithItsCode)
{
    const CommandLineCase &c = GetParam();
    const SimRun run = Spawn(c.input, c.options);
    EXPECT_EQ(run.exitCode, c.exitCode);
    if (c.out.empty())
        EXPECT_EQ(run.out, "") << "a command ran";
    else
        EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << run.out;
    if (c.err.empty())
        EXPECT_EQ(run.err, "");
    else
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    if (c.out == StateStart) {
        const bool trace = c.options == std::vector<std::string> {"--trace"};
        EXPECT_EQ(run.out, RunSim(c.input, trace).out) << "the same as the command layer's";
    }
}

INSTANTIATE_TEST_SUITE_P(Options, SimCommandLine,
        testing::Values(CommandLineCase {"state_on_stdout", {}, "state\n", 0, StateStart, ""},
                CommandLineCase {"trace", {"--trace"}, "tick 2\nmouse 5\n", 0, StateStart, ""},
                CommandLineCase {"bad_line_on_stderr", {}, "state\njump\nstate\n", 2, StateStart,
                        "brixotal-sim: line 2: unknown command: \"jump\"\n"},
                CommandLineCase {"help", {"--help"}, "state\n", 0, "Plays Brixotal", ""},
                CommandLineCase {
                        "unknown_option", {"--fast"}, "state\n", 2, "", "Usage: brixotal-sim"},
                CommandLineCase {"extra_word", {"game.txt"}, "state\n", 2, "", "--trace"},
                CommandLineCase {
                        "unknown_short_option", {"-t"}, "state\n", 2, "", "Usage: brixotal-sim"}),
        [](const testing::TestParamInfo<CommandLineCase> &row) { return row.param.name; });

// The help lists every command and button from the runner's own tables.
TEST(SimCommandLine, HelpNamesEveryCommandAndButton)
{
    const SimRun run = Spawn("", {"--help"});
    EXPECT_NE(run.out.find("--trace"), std::string::npos) << run.out;
    for (const sim::Verb &verb : sim::Verbs)
        EXPECT_NE(run.out.find("  " + sim::Usage(verb) + "  "), std::string::npos) << verb.word;
    for (const sim::ButtonInfo &button : sim::Buttons)
        EXPECT_NE(run.out.find(button.name), std::string::npos) << button.name;
}

// The runner's reason to exist: a game replays to the same bytes, bounces and layouts included,
// in two processes, where nothing left over from the first run can make them agree.
TEST(SimCommandLine, SameScriptInTwoProcessesGivesTheSameBytes)
{
    const std::string script = Scenario("level-won.txt");
    const SimRun first = Spawn(script, {"--trace"});
    const SimRun second = Spawn(script, {"--trace"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_GT(first.out.size(), 0u);
    EXPECT_EQ(first.out, second.out);
}
