// Steps 2 to 5 handing their results on through the working tables, with
// the order panes left as step 2 filled them.

#include "core/HomophoneOrder.h"
#include "core/Inventory.h"
#include "core/SortOrders.h"
#include "core/VerticalTable.h"
#include "tests/core/CoreFixtures.h"

#include <gtest/gtest.h>

namespace quvelin {
namespace {

// AnalyseSYD lists each field's values in the order they first occur in the records. Those texts
// go straight into ReadSortOrders, so the sort follows that order: final o before a, and initials
// k, t, p.
TEST(Pipeline, OrdersInTheOrderOfFirstOccurrenceWhenThePanesAreLeftAsTheyAre)
{
    WorkingTables tables = test::Loaded(test::ExampleRecords());
    const auto texts = AnalyseSYD(tables);
    ASSERT_TRUE(texts.has_value());
    EXPECT_EQ(texts->yun, u" o a");
    EXPECT_EQ(texts->sheng, u" k t p");
    EXPECT_EQ(texts->diao, u" 33 55 21");

    const OrderCounts counts = ReadSortOrders(tables, texts->sheng, texts->yun, texts->diao);
    EXPECT_EQ(counts.initials, 3u);
    EXPECT_EQ(counts.finals, 2u);
    EXPECT_EQ(counts.tones, 3u);

    // Mode 0 sorts by final, then initial, then tone, so 哥 (k) leads the o rows and 打 (t) leads
    // the a rows. The 9 returned is the number of rows sorted.
    ASSERT_EQ(BuildSortedTable(tables, 0), 9);
    EXPECT_EQ(FormatSortedTable(tables), u"ID,字目,声,韵,调\r\n"
                                         u"9,哥,k,o,33\r\n6,波,p,o,33\r\n7,玻,p,o,33\r\n8,簸,p,o,55\r\n"
                                         u"5,打,t,a,55\r\n1,巴,p,a,33\r\n2,疤,p,a,33\r\n3,把,p,a,55\r\n4,爸,p,a,21");
    EXPECT_EQ(test::Lines(FormatVerticalTable(tables, 0)),
              (std::vector<std::u16string>{u"o", u"", u"k[33]哥", u"p[33]波玻[55]簸", u"", u"a", u"", u"t[55]打",
                                           u"p[33]巴疤[55]把[21]爸"}));
}

} // namespace
} // namespace quvelin
