// The fast core against the literal loops, on many small random tables.

#include "core/HomophoneOrder.h"
#include "core/Inventory.h"
#include "core/VerticalTable.h"
#include "tests/core/LiteralOracle.h"

#include <random>

#include <gtest/gtest.h>

namespace quvelin {
namespace {

// Small alphabets, so that values repeat; with blanks, white space, values
// with inner spaces, look-alikes and a character beyond the BMP.
const Column kFinals = {u"a", u"o", u"A", u"ia", u"a b", u"", u" ", u"\U00020000"};
const Column kInitials = {u"p", u"t", u"k", u"P", u"", u"\t", u"t h"};
const Column kTones = {u"33", u"55", u"21", u"3", u"", u" "};
const Column kExtra = {u"zz", u"33 ", u"q"}; // order-list items that no record has

class Random {
public:
    explicit Random(unsigned seed) : engine_(seed) {}
    size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(engine_); }
    std::u16string_view Pick(const Column& c) { return c[Below(c.size())]; }

    // A list with repeats and values no record has, now and then empty;
    // never an empty item.
    Column OrderList(const Column& alphabet)
    {
        Column list;
        const size_t n = Below(12) == 0 ? 0 : 2 + Below(8);
        while (list.size() < n) {
            const std::u16string_view v = Below(6) == 0 ? Pick(kExtra) : Pick(alphabet);
            if (!v.empty())
                list.push_back(v);
        }
        return list;
    }

private:
    std::mt19937 engine_;
};

void ExpectSameTables(const WorkingTables& fast, const WorkingTables& literal)
{
    EXPECT_EQ(fast.YunCopy, literal.YunCopy);
    EXPECT_EQ(fast.ShengCopy, literal.ShengCopy);
    EXPECT_EQ(fast.DiaoCopy, literal.DiaoCopy);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(fast.SortedTable[c], literal.SortedTable[c]) << "SortedTable column " << c;
}

TEST(LiteralOracle, FastCoreGivesTheSameTablesAndTexts)
{
    size_t taken = 0, left = 0, stepFiveRuns = 0, textLines = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        Random rnd(seed);
        LoadedColumns load;
        const size_t n = 2 + rnd.Below(seed % 10 == 0 ? 90 : 24); // now and then a longer table
        for (size_t i = 0; i < n; ++i) {
            load.IDArray.push_back(std::u16string(1, static_cast<char16_t>(u'0' + i % 10)));
            load.ZimuArray.push_back(std::u16string(1, static_cast<char16_t>(0x4E00 + rnd.Below(40))));
            load.YunArray.push_back(rnd.Pick(kFinals));
            load.ShengArray.push_back(rnd.Pick(kInitials));
            load.DiaoArray.push_back(rnd.Pick(kTones));
        }
        WorkingTables fast;
        fast.InstallLoad(std::move(load));
        WorkingTables literal = fast;

        // Step 2, twice.
        for (int run = 0; run < 2; ++run) {
            const auto a = AnalyseSYD(fast);
            const auto b = oracle::AnalyseSYD(literal);
            ASSERT_EQ(a.has_value(), b.has_value());
            if (a) {
                EXPECT_EQ(a->sheng, b->sheng);
                EXPECT_EQ(a->yun, b->yun);
                EXPECT_EQ(a->diao, b->diao);
            }
            ExpectSameTables(fast, literal);
        }

        fast.pxYunArray = literal.pxYunArray = rnd.OrderList(kFinals);
        fast.pxShengArray = literal.pxShengArray = rnd.OrderList(kInitials);
        fast.pxDiaoArray = literal.pxDiaoArray = rnd.OrderList(kTones);

        // Steps 4 and 5 in every mode, and a mode outside the six; after each
        // sort, several step 5 runs in a row in random modes on the same table.
        for (SortMode mode : {0, 1, 2, 3, 4, 5, 6}) {
            SCOPED_TRACE(mode);
            const int count = BuildSortedTable(fast, mode);
            ASSERT_EQ(count, oracle::BuildSortedTable(literal, mode));
            ExpectSameTables(fast, literal);
            EXPECT_EQ(FormatSortedTable(fast), FormatSortedTable(literal));
            taken += count;
            left += n - count;
            for (int run = 0; run < 3; ++run) {
                const SortMode m = run == 0 ? mode : static_cast<SortMode>(rnd.Below(7)) - (rnd.Below(8) == 0 ? 1 : 0);
                const std::u16string text = FormatVerticalTable(fast, m);
                EXPECT_EQ(text, oracle::FormatVerticalTable(literal, m)) << "step 5 run " << run << " mode " << m;
                ExpectSameTables(fast, literal);
                ++stepFiveRuns;
                textLines += std::count(text.begin(), text.end(), u'\n');
            }
        }
    }
    // The random tables must reach the interesting paths: rows taken and rows
    // left out, and vertical tables of more than one line.
    EXPECT_GT(taken, 1000u);
    EXPECT_GT(left, 1000u);
    EXPECT_GT(textLines, 1000u);
    EXPECT_EQ(stepFiveRuns, 300u * 7 * 3);
}

} // namespace
} // namespace quvelin
