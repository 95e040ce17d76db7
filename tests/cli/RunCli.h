#pragma once
// quvelin-cli run as a user runs it: the real executable through the shell,
// what it writes to standard output and standard error, and its exit status.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace quvelin::testing {

struct CliOutcome {
    int status = -1;
    std::string out, err;
};

// `s` as one word for the shell.
inline std::string ShellQuote(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs `program` with `args`, `input` on its standard input; `folder` holds
// the files that carry standard input and error. Qt's note about the
// offscreen platform's runtime folder is left out of the error text.
inline CliOutcome RunCli(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& folder, const std::string& input = {})
{
    std::string command = ShellQuote(program);
    for (const auto& a : args)
        command += " " + ShellQuote(a);
    const auto in = folder / "stdin.txt", err = folder / "stderr.txt";
    std::ofstream(in, std::ios::binary) << input;
    command += " <" + ShellQuote(in.string()) + " 2>" + ShellQuote(err.string());
    CliOutcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return outcome;
    std::array<char, 65536> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        outcome.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream e(err, std::ios::binary);
    outcome.err.assign(std::istreambuf_iterator<char>(e), {});
    if (const size_t p = outcome.err.find("QStandardPaths:"); p != std::string::npos)
        outcome.err.erase(p, outcome.err.find('\n', p) + 1 - p);
    return outcome;
}

} // namespace quvelin::testing
