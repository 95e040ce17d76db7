// The order of "order by", made fast (radix sort of number keys, text keys
// made once), against a plain stable sort of the values as the oracle.

#include "db/DecodedColumn.h"
#include "db/RecordOrder.h"
#include "db/ValueText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <variant>

namespace quvelin::db {
namespace {

namespace proto = protocol;

// One value as the reader sends it.
struct Null {};
// Currency as a whole count of ten-thousandths, so 3.5 is held as 35000.
struct Money {
    int64_t tenThousandths;
};
// A date's serial number, which Chrono maps to a time order before any comparison.
struct Date {
    double serial;
};
using Value = std::variant<Null, bool, int64_t, Money, double, Date, std::u16string>;

// The oracle's order, written out plainly: NULL first, then numbers by
// value (True, stored as -1, before False; dates by time), then text by
// its sort key; in a column of one type numbers compare exactly.
struct OracleLess {
    // The column's declared type. Only kAny, the mixed column, makes integers and currency compare
    // through doubles.
    proto::ValueType fieldType;

    // Gives 0 for NULL, 2 for text and 1 for every number, Boolean or date, which puts the three
    // groups in order.
    static int Rank(const Value& v) { return std::holds_alternative<Null>(v) ? 0 : std::holds_alternative<std::u16string>(v) ? 2 : 1; }
    // Maps a serial to a value that rises with time. For a negative serial, the fraction counts
    // forward from the day part. For example, -1.25 gives -1 + (-1 + 1.25) = -0.75, and -1.75
    // gives -0.25, so -1.75 orders after -1.25.
    static double Chrono(double s)
    {
        if (!(s < 0))
            return s;
        const double day = std::trunc(s);
        return day + (day - s);
    }
    // True becomes -1, so it orders before False (0). Currency is divided down to whole units.
    static double AsDouble(const Value& v)
    {
        if (auto b = std::get_if<bool>(&v))
            return *b ? -1.0 : 0.0;
        if (auto i = std::get_if<int64_t>(&v))
            return static_cast<double>(*i);
        if (auto m = std::get_if<Money>(&v))
            return static_cast<double>(m->tenThousandths) / 10000.0;
        if (auto d = std::get_if<Date>(&v))
            return Chrono(d->serial);
        return std::get<double>(v);
    }
    // NaN orders after every other number and equal to another NaN, which keeps the comparator a
    // strict weak order for stable_sort.
    static bool DoubleLess(double a, double b)
    {
        if (std::isnan(a) || std::isnan(b))
            return !std::isnan(a) && std::isnan(b);
        return a < b;
    }
    bool operator()(const Value& a, const Value& b) const
    {
        if (Rank(a) != Rank(b))
            return Rank(a) < Rank(b);
        // Two NULLs compare equal, so the stable sort keeps them in stored order.
        if (Rank(a) == 0)
            return false;
        if (Rank(a) == 2)
            return TextSortKey(std::get<std::u16string>(a)) < TextSortKey(std::get<std::u16string>(b));
        // In a typed column both sides hold the same alternative, so int64 and currency compare
        // exactly. Going through double would tie integers that differ only beyond 2^53.
        if (fieldType != proto::kAny) {
            if (auto x = std::get_if<int64_t>(&a))
                return *x < std::get<int64_t>(b);
            if (auto x = std::get_if<Money>(&a))
                return x->tenThousandths < std::get<Money>(b).tenThousandths;
        }
        return DoubleLess(AsDouble(a), AsDouble(b));
    }
};

// Feeds one value to the column through the call that matches its alternative. A plain double is
// tagged kSingle only in a Single column, and a date goes in as a real tagged kDateTime.
void Append(DecodedColumn& column, const Value& v, proto::ValueType fieldType)
{
    if (std::holds_alternative<Null>(v)) {
        column.Null();
    } else if (auto b = std::get_if<bool>(&v)) {
        column.Boolean(*b);
    } else if (auto i = std::get_if<int64_t>(&v)) {
        column.Integer(*i);
    } else if (auto m = std::get_if<Money>(&v)) {
        column.Money(m->tenThousandths);
    } else if (auto d = std::get_if<double>(&v)) {
        column.Real(*d, fieldType == proto::kSingle ? proto::kSingle : proto::kDouble);
    } else if (auto t = std::get_if<Date>(&v)) {
        column.Real(t->serial, proto::kDateTime);
    } else {
        const std::u16string& s = std::get<std::u16string>(v);
        // Text is handed over as its raw UTF-16 bytes, two per code unit.
        column.Text16(reinterpret_cast<const char*>(s.data()), s.size() * 2);
    }
}

// The rows in order as SortedRows gives them, and as the oracle does.
void ExpectOracleOrder(proto::ValueType fieldType, const std::vector<Value>& values, const char* what)
{
    DecodedColumn column(fieldType, true);
    for (const Value& v : values)
        Append(column, v, fieldType);
    const OrderKeys keys = column.Keys();
    const Column text = column.Take();
    std::vector<uint32_t> rows = SortedRows(keys, text);
    // An empty result stands for the identity permutation, which SortedRows returns when the
    // stored order is already sorted (see the last test).
    if (rows.empty()) { // already in order
        rows.resize(values.size());
        std::iota(rows.begin(), rows.end(), 0u);
    }
    std::vector<uint32_t> expected(values.size());
    std::iota(expected.begin(), expected.end(), 0u);
    // The oracle sorts row indices stably, so equal values keep their stored order, and SortedRows
    // must reproduce that tie order exactly.
    std::stable_sort(expected.begin(), expected.end(),
                     [&](uint32_t a, uint32_t b) { return OracleLess{fieldType}(values[a], values[b]); });
    ASSERT_EQ(rows, expected) << what;
}

std::u16string RandomText(std::mt19937& random)
{
    // The pieces mix letter-case pairs, accented letters, a character of two code units, a
    // full-width letter, a private-use character, digits and a space.
    static const std::u16string alphabet[] = {u"a", u"A", u"b", u"B", u"ǎ", u"Ǎ", u"ŋ", u"Ŋ", u"字", u"𠮶", u"\uFF21",
                                              u"\uE000", u"1", u"10", u" ", u"ä", u"Ä"};
    std::u16string s;
    // From zero to three pieces, so the empty string occurs too.
    for (int n = static_cast<int>(random() % 4); n > 0; --n)
        s += alphabet[random() % std::size(alphabet)];
    return s;
}

TEST(RecordOrder, MatchesAPlainStableSortOfEveryKindOfColumn)
{
    std::mt19937 random(4242);
    // Signed zeros, huge values, infinities, NaN and the smallest denormal. The doubles case draws
    // from these one time in three (when random() % 3 is 0).
    const double specials[] = {0.0, -0.0, 1.5, -1.5, 1e300, -1e300, std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::denorm_min()};
    struct Case {
        const char* what;
        proto::ValueType type;
        std::function<Value()> make;
    };
    const Case cases[] = {
        {"integers in a small range", proto::kInteger, [&]() -> Value { return int64_t(random() % 50) - 25; }},
        {"integers over the whole range", proto::kInteger,
         [&]() -> Value { return static_cast<int64_t>((uint64_t(random()) << 32) ^ random()); }},
        {"extreme integers", proto::kInteger,
         [&]() -> Value {
             const int64_t e[] = {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), 0, -1, 1};
             return e[random() % 5];
         }},
        {"currency", proto::kMoney, [&]() -> Value { return Money{int64_t(random() % 100000) - 50000}; }},
        {"doubles", proto::kDouble,
         [&]() -> Value { return random() % 3 ? double(int(random() % 200) - 100) / 8 : specials[random() % 10]; }},
        {"dates around 1899-12-30", proto::kDateTime,
         [&]() -> Value { return Date{double(int(random() % 4000) - 2000) / 1000}; }},
        {"Yes/No", proto::kBoolean, [&]() -> Value { return random() % 2 == 0; }},
        {"text", proto::kText, [&]() -> Value { return RandomText(random); }},
        {"mixed (a spreadsheet's)", proto::kAny,
         [&]() -> Value {
             switch (random() % 6) {
             case 0: return int64_t(random() % 10) - 5;
             case 1: return double(int(random() % 40) - 20) / 4;
             case 2: return random() % 2 == 0;
             case 3: return Date{double(int(random() % 40) - 20) / 4};
             case 4: return Money{int64_t(random() % 100000) - 50000};
             default: return RandomText(random);
             }
         }},
    };
    for (const Case& c : cases) {
        // The sizes cover an empty column, one row, two rows, a small odd count and a large
        // column.
        for (size_t n : {0, 1, 2, 17, 3000}) {
            std::vector<Value> values;
            for (size_t i = 0; i < n; ++i)
                values.push_back(random() % 7 == 0 && c.type != proto::kBoolean ? Value(Null{}) : c.make());
            ExpectOracleOrder(c.type, values, c.what);
            // Stored in order already, and in reverse.
            std::vector<Value> sorted = values;
            // Sorting with the oracle itself gives the stored-in-order input. Reversing it then
            // reverses every group of ties as well, which the stable oracle must follow.
            std::stable_sort(sorted.begin(), sorted.end(), OracleLess{c.type});
            ExpectOracleOrder(c.type, sorted, c.what);
            std::reverse(sorted.begin(), sorted.end());
            ExpectOracleOrder(c.type, sorted, c.what);
        }
    }
}

TEST(RecordOrder, AColumnStoredInOrderNeedsNoPermutation)
{
    DecodedColumn ids(proto::kInteger, true);
    for (int64_t i = -5; i < 1000; ++i)
        ids.Integer(i / 3); // ties too
    const OrderKeys keys = ids.Keys();
    // Input that is already ordered, ties included, gives an empty permutation rather than the
    // identity.
    EXPECT_TRUE(SortedRows(keys, ids.Take()).empty());
}

} // namespace
} // namespace quvelin::db
