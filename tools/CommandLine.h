// The tools' command lines: options, operands and subcommands, parsed by CLI11. CLI11 is templates
// in headers, and each program that included it took longer to compile than all the rest of its
// code; here it is compiled once for every tool.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tools {

// What a value given on the command line must be; anything else is a usage error.
enum class Must { BeAnything, BePositive, NameAFile, NameAFolder };

class CommandLine
{
public:
    CommandLine(const std::string &program, const std::string &description);
    ~CommandLine();
    CommandLine(const CommandLine &) = delete;
    CommandLine &operator=(const CommandLine &) = delete;

    // Text after the options in the help.
    void Footer(const std::string &text);

    void Flag(const std::string &name, bool &value, const std::string &help);
    // An option with a value; the help shows the value it starts with.
    void Option(const std::string &name, std::uint64_t &value, const std::string &help,
            Must must = Must::BeAnything);
    void Option(const std::string &name, int &value, const std::string &help,
            Must must = Must::BeAnything);
    void Option(const std::string &name, std::string &value, const std::string &help,
            Must must = Must::BeAnything);
    // A word that must follow, in the order the operands are declared.
    void Operand(
            const std::string &name, std::filesystem::path &value, Must must = Must::BeAnything);

    // One of the subcommands must be given; it takes the operands and options declared on it.
    CommandLine &Subcommand(const std::string &name, const std::string &description);
    // Whether this subcommand was the one given.
    bool Given() const;

    // Nothing when the program is to go on; otherwise the code it exits with: 0 after --help, 2
    // after a usage error, which is reported on standard error with the help.
    std::optional<int> Parse(int argc, char **argv);

private:
    explicit CommandLine(CLI::App &app);

    std::unique_ptr<CLI::App> owned_;
    CLI::App &app_;
    std::vector<std::unique_ptr<CommandLine>> subcommands_;
};

} // namespace tools
