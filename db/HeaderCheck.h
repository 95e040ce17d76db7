#pragma once
// What the program can tell from a database's first page without libmdb:
// whether the file is there, whether it is an Access database (Jet .mdb or
// ACE .accdb), and whether a database password or encryption protects it.
// Only reads; the file is opened read-only.

#include "db/Error.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace quvelin::db {

// Jet: an Access database of a version the reader reads (Jet 3, Jet 4, ACE).
enum class HeaderVerdict { Jet, NotJet, PasswordProtected };

// Judges the first bytes of a file (up to one page).
HeaderVerdict JudgeHeader(std::span<const uint8_t> firstPage);

// Opens `file` read-only and judges its header: a regular file of a kind the
// reader reads, and for an Access database one without a password. The
// error names the file.
Status CheckDatabaseFile(const std::filesystem::path& file);

} // namespace quvelin::db
