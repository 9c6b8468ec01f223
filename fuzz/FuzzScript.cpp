// brixotal-fuzz-script: between the runner's scripts and the rules fuzz target's byte format.
//   encode DIR OUT   every DIR/*.txt scenario into OUT/*.bin, the seed corpus of the fuzz target
//   decode FILE      plays a fuzz input under the referee and prints the commands it gives as a
//                    runner script, up to the invariant it breaks, if any
#include "ByteScript.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The script's commands in the byte format, runs of ticks folded together. Returns false at a
// line the runner would refuse.
bool EncodeScript(const std::string &script, std::string &bytes)
{
    std::istringstream lines(script);
    fuzz::Instruction ticks;
    ticks.repeat = 0;
    const auto flush = [&]() {
        if (ticks.repeat > 0)
            fuzz::Encode(ticks, bytes);
        ticks.repeat = 0;
    };
    for (std::string text; std::getline(lines, text);) {
        const sim::Line line = sim::ParseLine(text);
        if (std::holds_alternative<sim::Error>(line))
            return false;
        const auto *command = std::get_if<sim::Command>(&line);
        if (command == nullptr || std::holds_alternative<sim::State>(*command))
            continue;
        if (std::holds_alternative<sim::Tick>(*command)) {
            if (++ticks.repeat == 256)
                flush();
            continue;
        }
        flush();
        fuzz::Instruction i;
        i.command = *command;
        fuzz::Encode(i, bytes);
    }
    flush();
    return true;
}

int EncodeAll(const fs::path &dir, const fs::path &out)
{
    fs::create_directories(out);
    int written = 0;
    for (const fs::directory_entry &entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".txt")
            continue;
        std::string bytes;
        if (!EncodeScript(ReadFile(entry.path()), bytes)) {
            std::cerr << "brixotal-fuzz-script: " << entry.path() << " has a bad line\n";
            return 1;
        }
        std::ofstream(out / entry.path().filename().replace_extension(".bin"), std::ios::binary)
                << bytes;
        ++written;
    }
    std::cout << written << " seeds in " << out << '\n';
    return written > 0 ? 0 : 1;
}

int Decode(const fs::path &file)
{
    const std::string bytes = ReadFile(file);
    const std::span<const std::uint8_t> data(
            reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    game::Game game = sim::NewGame();
    check::Referee referee(game);
    // Unbuffered, so that the script is all out when a broken invariant aborts.
    std::cout << std::unitbuf << "# " << file.filename().string() << ", decoded\n";
    fuzz::Play(fuzz::Decode(data), referee, std::numeric_limits<std::uint64_t>::max(), &std::cout);
    std::cout << "state\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    CLI::App app {"Turns the runner's scenario scripts into seeds of the rules fuzz target, and "
                  "its inputs back into scripts.",
            "brixotal-fuzz-script"};
    app.require_subcommand(1);
    fs::path dir, out, file;
    CLI::App *encode = app.add_subcommand("encode", "Every DIR/*.txt into OUT/*.bin");
    encode->add_option("DIR", dir)->required()->check(CLI::ExistingDirectory);
    encode->add_option("OUT", out)->required();
    CLI::App *decode = app.add_subcommand("decode", "A fuzz input as a runner script");
    decode->add_option("FILE", file)->required()->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);
    return encode->parsed() ? EncodeAll(dir, out) : Decode(file);
}
