#pragma once
// quvelin-cli batch: one syllabary per project or per data file of a folder,
// several at a time, each through its own reader process, so that a damaged
// file fails alone.

#include "ui/cli/Run.h"

namespace quvelin::cli {

// Runs every job of `request` (its projects, or the data files of its
// sources folder) through the same steps as `syllabary`, writing each result
// into the output folder. Shows progress on `streams.err` when that is a
// terminal; ends with one line per file and a summary on `streams.out`.
// Returns 0 when every file was done, 1 when any failed, 2 when there was
// nothing to do.
int RunBatch(const Request& request, const Streams& streams);

} // namespace quvelin::cli
