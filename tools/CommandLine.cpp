/*
 * Wraps a CLI11 parser so that callers declare their options first and then parse once. Each
 * declaration binds a caller's variable by reference, so that variable must outlive Parse, which
 * writes into it. Subcommands are wrappers around child parsers, filled in by the root's Parse.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>

namespace {

void Require(CLI::Option &option, tools::Must must)
{
    switch (must) {
    case tools::Must::BeAnything: break;
    case tools::Must::BePositive: option.check(CLI::PositiveNumber); break;
    case tools::Must::NameAFile: option.check(CLI::ExistingFile); break;
    case tools::Must::NameAFolder: option.check(CLI::ExistingDirectory); break;
    }
}

template <typename Value>
void AddOption(CLI::App &app, const std::string &name, Value &value, const std::string &help,
        tools::Must must)
{
    // The default is captured as text here, so the variable must hold its starting value before
    // the option is declared.
    Require(*app.add_option(name, value, help)->capture_default_str(), must);
}

} // namespace

namespace tools {

CommandLine::CommandLine(const std::string &program, const std::string &description)
    : owned_(std::make_unique<CLI::App>(description, program))
    , app_(*owned_)
{
    app_.failure_message(CLI::FailureMessage::help);
}

CommandLine::CommandLine(CLI::App &app)
    : app_(app)
{ }

// Defined here because destroying owned_ needs the complete CLI::App, which the header only
// forward-declares.
CommandLine::~CommandLine() = default;

void CommandLine::Footer(const std::string &text)
{
    app_.footer(text);
}

void CommandLine::Flag(const std::string &name, bool &value, const std::string &help)
{
    app_.add_flag(name, value, help);
}

void CommandLine::Option(
        const std::string &name, std::uint64_t &value, const std::string &help, Must must)
{
    AddOption(app_, name, value, help, must);
}

void CommandLine::Option(const std::string &name, int &value, const std::string &help, Must must)
{
    AddOption(app_, name, value, help, must);
}

void CommandLine::Option(
        const std::string &name, std::string &value, const std::string &help, Must must)
{
    AddOption(app_, name, value, help, must);
}

void CommandLine::Operand(const std::string &name, std::filesystem::path &value, Must must)
{
    Require(*app_.add_option(name, value)->required(), must);
}

CommandLine &CommandLine::Subcommand(const std::string &name, const std::string &description)
{
    app_.require_subcommand(1);
    CLI::App &sub = *app_.add_subcommand(name, description);
    // The constructor is private, so make_unique cannot call it. Holding pointers keeps returned
    // references valid when the vector grows.
    subcommands_.push_back(std::unique_ptr<CommandLine>(new CommandLine(sub)));
    return *subcommands_.back();
}

bool CommandLine::Given() const
{
    return app_.parsed();
}

std::optional<int> CommandLine::Parse(int argc, char **argv)
{
    try {
        app_.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        // --help ends well; anything else the command line got wrong is a usage error.
        return app_.exit(e) == 0 ? 0 : 2;
    }
    return std::nullopt;
}

} // namespace tools
