#pragma once
// Runs one request of quvelin-cli with the same steps the window runs, and
// writes its result. Returns the exit status: 0 done, 1 refused or failed
// (the reason on `err`, in the words the window uses).

#include "ui/cli/CommandLine.h"

#include <cstdio>
#include <optional>
#include <string>

namespace quvelin::cli {

struct Streams {
    std::FILE* in = stdin;
    std::FILE* out = stdout;
    std::FILE* err = stderr;
};

int Run(const Request& request, const Streams& streams);

// Reads the three order lists into `texts`: the orders file (or `streams.in`
// for "-"), then the inline lists over it. Returns the reason it could not.
std::optional<QString> ReadOrders(const Request& request, const Streams& streams, std::u16string texts[3]);

} // namespace quvelin::cli
