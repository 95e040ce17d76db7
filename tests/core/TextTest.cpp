/*
 * Tests the text helpers. Trim removes code units up to U+0020 from both ends, NUL and other
 * controls included, but leaves U+3000 and U+00A0. IsBlank is true exactly when the trimmed text
 * is empty. For UTF-8, FromUtf8 turns each byte of an invalid sequence into one U+FFFD, DecodeUtf8
 * refuses the same input outright, and IsUtf8 agrees with DecodeUtf8.
 */
#include "core/Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quvelin {
namespace {

TEST(Text, TrimsOnlyCodeUnitsUpToSpace)
{
    struct Case {
        std::u16string in, trimmed;
    };
    const Case cases[] = {
        {u"", u""},
        {u" \t\r\n", u""},
        {u"  a b  ", u"a b"},
        {u"\u3000a\u3000", u"\u3000a\u3000"}, // the ideographic space is the linguist's own
        {u"\u00A0a", u"\u00A0a"},
        {std::u16string(u"\0x\x1F", 3), u"x"},
        {u" 𠮶 ", u"𠮶"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Trim(c.in), c.trimmed);
        EXPECT_EQ(IsBlank(c.in), c.trimmed.empty());
    }
}

TEST(Text, Utf8DecodesStrictlyOrWithReplacement)
{
    struct Case {
        std::string utf8;
        std::u16string lenient;              // FromUtf8
        std::optional<std::u16string> strict; // DecodeUtf8
    };
    const Case cases[] = {
        {"a\xE5\xAD\x97", u"a字", u"a字"},
        {"\xF0\xA0\xAE\xB6", u"𠮶", u"𠮶"},
        {"\xC0\xAF", u"\uFFFD\uFFFD", std::nullopt},         // overlong '/'
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", std::nullopt}, // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", std::nullopt}, // beyond U+10FFFF
        {"a\xE5\xAD", u"a\uFFFD\uFFFD", std::nullopt},         // cut short
        {"\x80z", u"\uFFFDz", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FromUtf8(c.utf8), c.lenient) << c.utf8;
        EXPECT_EQ(DecodeUtf8(c.utf8), c.strict) << c.utf8;
        EXPECT_EQ(IsUtf8(c.utf8), c.strict.has_value()) << c.utf8;
    }
    const std::u16string mixed = u"ŋ̍ 𠮶\u3000字";
    // A round trip through UTF-8 keeps a combining mark, a surrogate pair and U+3000 as they were.
    EXPECT_EQ(FromUtf8(ToUtf8(mixed)), mixed);
}

} // namespace
} // namespace quvelin
