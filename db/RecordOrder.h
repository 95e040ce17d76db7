#pragma once
// The order that "order by" puts a table's records in: NULL first, then
// numbers by value (True before False, as Jet stores True as -1; dates by
// time), then text by TextSortKey; records that compare equal keep their
// stored order.

#include "core/Column.h"
#include "db/DecodedColumn.h"

#include <cstdint>
#include <vector>

namespace quvelin::db {

// The stored row numbers in that order, by the column's `keys` and its
// `values` (for text). Empty when the stored order is that order already, as
// it mostly is. Cost: linear when sorted already; otherwise numbers by radix
// sort (linear in the rows, a pass per 11 bits of the keys' range) and text
// by comparison sort, O(n log n).
std::vector<uint32_t> SortedRows(const OrderKeys& keys, const Column& values);

} // namespace quvelin::db
