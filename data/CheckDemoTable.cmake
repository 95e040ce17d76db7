# Checks one table of a built demo database against the CSV it was made from:
# mdb-count gives the number of records, and mdb-export prints every record, in
# order, exactly as the CSV holds it.
#
#   cmake -DDB=fangyan.mdb -DTABLE=ziyinku -DCSV=ziyinku.csv -P CheckDemoTable.cmake
#
# Prints "SKIPPED:" (the test's skip pattern) when mdbtools is not installed.

cmake_policy(VERSION 3.25)

find_program(MDB_COUNT mdb-count)
find_program(MDB_EXPORT mdb-export)
if(NOT MDB_COUNT OR NOT MDB_EXPORT)
  message("SKIPPED: mdb-count or mdb-export not found")
  return()
endif()
if(NOT EXISTS "${DB}")
  message(FATAL_ERROR "${DB} was not built")
endif()

# Expected records: the CSV without its header line. The CSVs hold no quoted
# cells, so mdb-export -Q prints the same text.
file(READ "${CSV}" expected)
# (string(REGEX REPLACE) with ^ would strip every line, not just the first.)
string(FIND "${expected}" "\n" header_end)
math(EXPR body_start "${header_end} + 1")
string(SUBSTRING "${expected}" ${body_start} -1 expected)
string(REGEX MATCHALL "\n" newlines "${expected}")
list(LENGTH newlines expected_count)

execute_process(COMMAND "${MDB_COUNT}" "${DB}" "${TABLE}"
                OUTPUT_VARIABLE count RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mdb-count failed (${rc}) on ${DB} ${TABLE}")
endif()
if(NOT count EQUAL expected_count)
  message(FATAL_ERROR "${TABLE}: mdb-count says ${count} records, the CSV has ${expected_count}")
endif()

execute_process(COMMAND "${MDB_EXPORT}" -H -Q "${DB}" "${TABLE}"
                OUTPUT_VARIABLE exported RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mdb-export failed (${rc}) on ${DB} ${TABLE}")
endif()

# mdbtools decodes text as UCS-2 and prints each character beyond the BMP as
# "??"; those characters are the 4-byte UTF-8 sequences, all led by 0xF0 here.
string(ASCII 240 lead)
string(REGEX REPLACE "${lead}..." "??" expected "${expected}")

if(NOT exported STREQUAL expected)
  # Name the first record that differs.
  string(REPLACE "\n" ";" exported_lines "${exported}")
  string(REPLACE "\n" ";" expected_lines "${expected}")
  list(LENGTH expected_lines n)
  list(LENGTH exported_lines m)
  math(EXPR last "${n} - 1")
  foreach(i RANGE ${last})
    if(i GREATER_EQUAL m)
      message(FATAL_ERROR "${TABLE}: mdb-export ends after ${i} records, the CSV has ${n}")
    endif()
    list(GET expected_lines ${i} want)
    list(GET exported_lines ${i} got)
    if(NOT want STREQUAL got)
      math(EXPR record "${i} + 1")
      message(FATAL_ERROR "${TABLE}: record ${record} differs\n  CSV:        ${want}\n  mdb-export: ${got}")
    endif()
  endforeach()
  message(FATAL_ERROR "${TABLE}: mdb-export output differs from the CSV")
endif()
message("${TABLE}: ${count} records, all equal to the CSV")
