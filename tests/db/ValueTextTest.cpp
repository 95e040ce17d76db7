// Values as text: exact numbers, Jet's dates, currency.

#include "db/ValueText.h"
#include "core/Text.h"
#include "tools/mdbwriter/MdbWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace quvelin::db {
namespace {

namespace mw = quvelin::mdbwriter;

// Each case pairs a day count in Jet's date form (whole days from the base date, with the fraction
// as the time of day) with the exact text expected, and the loop checks the text FormatDateTime
// gives for it.
TEST(ValueText, DateTimeShowsSecondsAndLeavesOutMidnight)
{
    struct Case {
        double days;
        const char* text;
    };
    // The cases cover the base day, negative counts, a leap day, years far from the base on both
    // sides, four-digit zero padding and whole days printed with no time. The last two show
    // rounding to the nearest second: 0.99999999 days is 0.000864 s short of midnight, so it
    // becomes the next day and prints as a date only, while adding 0.4 s to noon rounds back down
    // to 12:00:00.
    const Case cases[] = {
        {0.0, "1899-12-30"},
        {1.5, "1899-12-31 12:00:00"},
        {-1.25, "1899-12-29 06:00:00"}, // negative days count back; the fraction is still the time
        {mw::MakeDateTime(2024, 2, 29, 13, 45, 7).days, "2024-02-29 13:45:07"},
        {mw::MakeDateTime(1900, 3, 1).days, "1900-03-01"},
        {mw::MakeDateTime(1800, 1, 1, 6, 30, 0).days, "1800-01-01 06:30:00"},
        {mw::MakeDateTime(100, 1, 1).days, "0100-01-01"},
        {mw::MakeDateTime(9999, 12, 31, 23, 59, 59).days, "9999-12-31 23:59:59"},
        {mw::MakeDateTime(2000, 1, 1, 0, 0, 1).days, "2000-01-01 00:00:01"},
        {0.99999999, "1899-12-31"},                                        // rounds up to the next day
        {mw::MakeDateTime(2000, 1, 1, 12).days + 0.4 / 86400, "2000-01-01 12:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(c.days), c.text) << c.days;
}

TEST(ValueText, FloatingPointIsTheShortestTextThatReadsBack)
{
    EXPECT_EQ(FormatDouble(0.1), "0.1");
    EXPECT_EQ(FormatDouble(444.555), "444.555");
    EXPECT_EQ(FormatDouble(-2.0), "-2");
    EXPECT_EQ(FormatSingle(0.1f), "0.1"); // not the double nearest to the float
    // A fixed seed makes the 20000 bit patterns the same on every run, so a failure can be
    // repeated.
    std::mt19937_64 random(20261212);
    for (int i = 0; i < 20000; ++i) {
        // Reading 64 random bits as a double reaches every exponent, including subnormals; NaNs
        // and infinities come up too and are skipped.
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value))
            continue;
        const std::string text = FormatDouble(value);
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        // Comparing bits rather than values also tells -0.0 from 0.0.
        ASSERT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(value)) << text;
        // No printf precision that reads back gives a shorter text.
        for (int precision = 1; precision <= 17; ++precision) {
            char buffer[64];
            // The first precision from 1 up to 17 whose %g text reads back is the shortest printf
            // can do, and 17 digits always read back for a double. Only the lengths are compared,
            // because either text may be in exponent form.
            std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
            if (std::strtod(buffer, nullptr) == value) {
                ASSERT_LE(text.size(), std::strlen(buffer)) << buffer;
                break;
            }
        }
    }
}

TEST(ValueText, CurrencyIsDecimalWithoutTrailingZeros)
{
    // Currency is a count of ten-thousandths: 35000 is 3.5000, printed as 3.5 once trailing zeros
    // are cut, and -1 is -0.0001. The int64 minimum has no positive counterpart, so its magnitude
    // must come out whole as 922337203685477.5808.
    EXPECT_EQ(FormatMoney(35000), "3.5");
    EXPECT_EQ(FormatMoney(0), "0");
    EXPECT_EQ(FormatMoney(-1), "-0.0001");
    EXPECT_EQ(FormatMoney(1234567890000), "123456789");
    EXPECT_EQ(FormatMoney(std::numeric_limits<int64_t>::min()), "-922337203685477.5808");
}

TEST(ValueText, TextOrderIgnoresTheCaseOfLettersWithMarks)
{
    auto key = [](std::u16string_view text) { return TextSortKey(text); };
    // Pinyin with its tone marks, Vietnamese, Greek with tonos, IPA.
    const std::u16string_view sameButForCase[][2] = {
        {u"Ǎ", u"ǎ"}, {u"Ǐ", u"ǐ"}, {u"Ǒ", u"ǒ"}, {u"Ǔ", u"ǔ"}, {u"Ǖ", u"ǖ"}, {u"Ǘ", u"ǘ"}, {u"Ǚ", u"ǚ"}, {u"Ǜ", u"ǜ"},
        {u"Ā", u"ā"}, {u"Ē", u"ē"}, {u"Ě", u"ě"}, {u"Ń", u"ń"}, {u"Ň", u"ň"}, {u"Ǹ", u"ǹ"}, {u"Ḿ", u"ḿ"},
        {u"Ạ", u"ạ"}, {u"Ỹ", u"ỹ"}, {u"Ά", u"ά"}, {u"Έ", u"έ"}, {u"Ώ", u"ώ"}, {u"Ŋ", u"ŋ"}, {u"ZHǍNG", u"zhǎng"},
    };
    // Each capital must give the same key as its small letter, and so must a whole word in mixed
    // marks.
    for (const auto& [upper, lower] : sameButForCase)
        EXPECT_EQ(key(upper), key(lower)) << ToUtf8(upper);
    // Different letters stay apart, in the order of their code points.
    const std::u16string_view ascending[] = {u"a", u"à", u"á", u"ā", u"ǎ", u"ǖ", u"ǘ", u"ά", u"ώ", u"ḿ", u"ạ", u"ỹ", u"字", u"𠮶"};
    // Neighbours must have strictly rising keys. The last entry lies outside the Basic
    // Multilingual Plane and must still sort after 字.
    for (size_t i = 1; i < std::size(ascending); ++i)
        EXPECT_LT(key(ascending[i - 1]), key(ascending[i])) << ToUtf8(ascending[i]);
}

} // namespace
} // namespace quvelin::db
