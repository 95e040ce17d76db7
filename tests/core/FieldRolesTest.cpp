#include "core/FieldRoles.h"

#include <gtest/gtest.h>

namespace quvelin {
namespace {

using Names = std::vector<std::u16string>;

TEST(FieldRolesTest, FindsEachRoleUnderItsUsualNames)
{
    struct Case {
        Names names;
        std::vector<size_t> expected; // ID, character, initial, final, tone
    };
    const Case cases[] = {
        {{u"ID", u"zimu", u"sheng", u"yun", u"diao"}, {0, 1, 2, 3, 4}},
        {{u"字", u"声母", u"韵母", u"声调", u"编号"}, {4, 0, 1, 2, 3}},
        {{u"序号", u"汉字", u"Initial", u"FINAL", u"Tone"}, {0, 1, 2, 3, 4}},
        {{u" 编号 ", u"字目", u"声", u"韵", u"调值"}, {0, 1, 2, 3, 4}},      // trimmed
        {{u"編號", u"字", u"聲母", u"韻母", u"聲調"}, {0, 1, 2, 3, 4}},       // traditional
        {{u"id", u"字", u"声母（IPA）", u"韵母_宽式", u"调类"}, {0, 1, 2, 3, 4}}, // a name that goes on
        // Both a category and a value: the plainer name first, whatever the order.
        {{u"调值", u"调类", u"调", u"字"}, {0, 3, 0, 0, 2}},
        // 声调 is the tone, never the initial, though it starts with 声.
        {{u"字", u"声调", u"声母"}, {0, 0, 2, 0, 1}},
        // Nothing fits: the first field, as the boxes had it before.
        {{u"A", u"B", u"C"}, {0, 0, 0, 0, 0}},
        {{}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuessLoadFields(c.names), c.expected);
}

TEST(FieldRolesTest, TheNoteIsGuessedOnlyWhenSomeFieldIsOne)
{
    EXPECT_EQ(GuessField(FieldRole::Note, {u"字", u"声母", u"注释"}), 2u);
    EXPECT_EQ(GuessField(FieldRole::Note, {u"字", u"Gloss"}), 1u);
    EXPECT_EQ(GuessField(FieldRole::Note, {u"字", u"备注（来源）"}), 1u);
    EXPECT_EQ(GuessField(FieldRole::Note, {u"ID", u"字", u"声母", u"韵母", u"声调"}), std::nullopt);
}

} // namespace
} // namespace quvelin
