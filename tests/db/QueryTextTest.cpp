// The one query form the provider runs, and every other text refused.

#include "db/QueryText.h"

#include <gtest/gtest.h>

namespace quvelin::db {
namespace {

TEST(QueryText, AcceptsBareOrBracketedNamesAndKeywordsInAnyCase)
{
    struct Case {
        std::u16string text, table, field;
    };
    // Accepted forms: keywords in any case, spaces and tabs around them, brackets that need no
    // space beside them and may hold spaces or keywords, one closing semicolon, and a bare name
    // with a surrogate pair.
    const Case cases[] = {
        {u"select * from ziyinku order by ID", u"ziyinku", u"ID"},
        {u"SELECT * FROM ziyinku ORDER BY ID", u"ziyinku", u"ID"},
        {u"Select *From [my table]Order By[the id];", u"my table", u"the id"},
        {u"  select\t*  from  [方言 字表]  order  by  [编号]  ", u"方言 字表", u"编号"},
        {u"select * from 字表 order by 𠮶", u"字表", u"𠮶"},
        {u"select * from [order] order by [by]", u"order", u"by"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseQuery(c.text);
        ASSERT_TRUE(parsed.ok()) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(parsed->table, c.table);
        EXPECT_EQ(parsed->orderField, c.field);
    }
}

TEST(QueryText, RefusesEverythingElseWithASyntaxError)
{
    // Each text breaks one rule: order clause missing or extended, a field list in place of *, an
    // unbracketed space, brackets unbalanced or empty, a keyword as a bare table name, another
    // verb, or two semicolons.
    const std::u16string texts[] = {
        u"",
        u"select * from T",
        u"select ID from T order by ID",
        u"select * from my table order by ID",
        u"select * from T order by ID desc",
        u"select * from [T order by ID",
        u"select * from T] order by ID",
        u"select * from [] order by [ID]",
        u"select * from T order by",
        u"select * from order by ID",
        u"delete * from T order by ID",
        u"select * from T order by ID;;",
    };
    for (const std::u16string& text : texts) {
        const auto parsed = ParseQuery(text);
        EXPECT_FALSE(parsed.ok()) << std::string(text.begin(), text.end());
        // Every refusal is the same error built from the whole text, so no case reports a narrower
        // reason.
        EXPECT_EQ(parsed.error(), errors::QuerySyntax(text));
    }
}

TEST(QueryText, NamesMatchIgnoringAsciiCaseOnly)
{
    // Comparison is exact apart from case, so a trailing space makes the names differ.
    EXPECT_TRUE(SameNameIgnoringAsciiCase(u"ZiYinKu", u"ziyinku"));
    EXPECT_FALSE(SameNameIgnoringAsciiCase(u"ziyinku", u"ziyinku "));
    EXPECT_FALSE(SameNameIgnoringAsciiCase(u"Ä", u"ä")); // only ASCII letters are folded
    EXPECT_FALSE(SameNameIgnoringAsciiCase(u"[", u"{"));  // 0x5B and 0x7B are no letters
}

} // namespace
} // namespace quvelin::db
