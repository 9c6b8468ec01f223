// brixotal-fuzz-script: between the runner's scripts and the rules fuzz target's byte format.
//   encode DIR OUT   every DIR/*.txt scenario into OUT/*.bin, the seed corpus of the fuzz target
//   decode FILE      plays a fuzz input under the referee and prints the commands it gives as a
//                    runner script, up to the invariant it breaks, if any
//   dictionary OUT   the parser fuzz target's dictionary, from the runner's tables
#include "ByteScript.h"
#include "CommandLine.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string_view>
#include <vector>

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
    std::uint64_t ticks = 0; // not written yet
    const auto flush = [&]() {
        constexpr std::uint64_t most = 256; // ticks in one instruction
        for (; ticks > 0; ticks -= std::min(ticks, most)) {
            fuzz::Instruction i;
            i.command = sim::Tick {static_cast<std::uint32_t>(std::min(ticks, most))};
            fuzz::Encode(i, bytes);
        }
    };
    for (std::string text; std::getline(lines, text);) {
        const sim::Line line = sim::ParseLine(text);
        if (std::holds_alternative<sim::Error>(line))
            return false;
        const auto *command = std::get_if<sim::Command>(&line);
        if (command == nullptr || std::holds_alternative<sim::State>(*command))
            continue;
        if (const auto *tick = std::get_if<sim::Tick>(command)) {
            ticks += tick->count;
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

// libFuzzer's dictionary for the runner's input: its words, names, marks and the numbers at the
// edges of its ranges.
int Dictionary(const fs::path &out)
{
    std::vector<std::string> words;
    for (const sim::Verb &verb : sim::Verbs)
        words.emplace_back(verb.word);
    for (const sim::ButtonInfo &button : sim::Buttons)
        words.emplace_back(button.name);
    words.emplace_back(1, sim::CommentMark);
    words.emplace_back("\r\n");
    for (const char separator : sim::Separators)
        words.emplace_back(1, separator);
    using Int = std::numeric_limits<std::int32_t>;
    using Count = std::numeric_limits<std::uint32_t>;
    for (const std::int64_t edge :
            {std::int64_t {Int::min()}, std::int64_t {Int::max()}, std::int64_t {Int::max()} + 1,
                    std::int64_t {Count::max()}, std::int64_t {Count::max()} + 1})
        words.push_back(std::to_string(edge));

    std::ofstream dict(out);
    dict << "# The runner's words, written by brixotal-fuzz-script from its tables.\n";
    for (const std::string &word : words) {
        dict << '"';
        for (const char c : word) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') {
                constexpr std::string_view digits = "0123456789abcdef";
                dict << "\\x" << digits[byte >> 4U] << digits[byte & 0xfU];
            } else {
                dict << c;
            }
        }
        dict << "\"\n";
    }
    return dict ? 0 : 1;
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
    tools::CommandLine commandLine {"brixotal-fuzz-script",
            "Turns the runner's scenario scripts into seeds of the rules fuzz target, and its "
            "inputs back into scripts."};
    fs::path dir, out, file;
    tools::CommandLine &encode = commandLine.Subcommand("encode", "Every DIR/*.txt into OUT/*.bin");
    encode.Operand("DIR", dir, tools::Must::NameAFolder);
    encode.Operand("OUT", out);
    commandLine.Subcommand("decode", "A fuzz input as a runner script")
            .Operand("FILE", file, tools::Must::NameAFile);
    tools::CommandLine &dictionary =
            commandLine.Subcommand("dictionary", "The parser fuzz target's dictionary into OUT");
    dictionary.Operand("OUT", out);
    if (const std::optional<int> exitCode = commandLine.Parse(argc, argv))
        return *exitCode;
    if (encode.Given())
        return EncodeAll(dir, out);
    return dictionary.Given() ? Dictionary(out) : Decode(file);
}
