#pragma once
// A reading table shaped like the default database's, for the database
// layer's tests and its benchmark.

#include "tools/mdbwriter/MdbWriter.h"

#include <string>

namespace quvelin::testing {

// A table of Long ID plus four Text columns named as in the default
// database, holding `rows` records whose ID is the row number.
mdbwriter::TableDef ReadingsTable(const std::u16string& name, size_t rows);

} // namespace quvelin::testing
