#pragma once
// Databases of every shape the writer must handle, each with the values a
// reader must return: the table-driven input of the round-trip tests.

#include "tools/mdbwriter/MdbWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quvelin::mdbwriter::testing {

// A value and its text as libmdb gives it (UTF-8; "" for NULL; dates as
// "yyyy-MM-dd HH:mm:ss"; Booleans 1/0; doubles as %.16g).
struct Cell {
    Value value;
    std::string text;
};

Cell Null();
Cell Long(int32_t v);
Cell Text(std::u16string v);
Cell Double(double v);
Cell Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
Cell Bool(bool v);

struct ExpectedTable {
    std::string name; // UTF-8
    std::vector<std::string> columns;
    std::vector<std::vector<Cell>> rows;
};

struct Shape {
    std::string name;
    DatabaseDef database;
    std::vector<ExpectedTable> tables;
    std::string referenceMapTable;  // a table whose data pages need a reference map, if any
    std::string continuedDefinition; // a table whose definition needs more than one page, if any
};

// The names of the shapes, for test parameters.
std::vector<std::string> ShapeNames();
Shape MakeShape(const std::string& name);

// Equality of long texts, reported briefly.
::testing::AssertionResult SameText(const std::string& actual, const std::string& expected);

// UTF-8 with every character beyond the BMP shown as "??", as libmdb's
// default decoder gives it.
std::string WithDefaultDecoder(const std::string& utf8);

} // namespace quvelin::mdbwriter::testing
