// Every kind of finding and every field has words, and the report's words
// name what the finding holds.

#include "ui/Texts.h"

#include <gtest/gtest.h>

#include <QSet>

namespace quvelin::ui {
namespace {

// Each enumerator is reached by casting 0 up to the count minus one, and its name goes into a set.
// A set drops duplicates, so the size check after each loop fails if two kinds or two fields share
// a name, just as the isEmpty check fails on a missing name.
TEST(CheckTexts, EveryKindAndFieldHasItsOwnName)
{
    QSet<QString> kinds, fields;
    for (int k = 0; k < kFindingKindCount; ++k) {
        const QString name = Texts::KindName(static_cast<FindingKind>(k));
        EXPECT_FALSE(name.isEmpty()) << k;
        kinds.insert(name);
    }
    EXPECT_EQ(kinds.size(), kFindingKindCount);
    for (int f = 0; f < kFindingFieldCount; ++f) {
        const QString name = Texts::FieldName(static_cast<FindingField>(f));
        EXPECT_FALSE(name.isEmpty()) << f;
        fields.insert(name);
    }
    EXPECT_EQ(fields.size(), kFindingFieldCount);
}

// The finding's first three fields and the following list are the kind, the field, the value, its
// record positions, one replacement and a list of candidates. Each check looks for one of these in
// the suggestion.
TEST(CheckTexts, SuggestionsNameTheValues)
{
    Finding lookAlike{FindingKind::LookAlike, FindingField::Initial, u"th", {0}, u"tʰ", {u"tʰ"}, 0};
    EXPECT_TRUE(Texts::Suggestion(lookAlike).contains(QString::fromUtf8("tʰ")));
    Finding date{FindingKind::ToneAsDate, FindingField::Tone, u"2024-03-05", {0}, u"35", {u"53"}, 0};
    EXPECT_TRUE(Texts::Suggestion(date).contains(QStringLiteral("35")));
    EXPECT_TRUE(Texts::Suggestion(date).contains(QStringLiteral("53")));
    Finding readings{FindingKind::SeveralReadings, FindingField::Character, u"长", {0, 1}, {}, {u"pa55", u"ti33"}, 0};
    EXPECT_TRUE(Texts::Suggestion(readings).contains(QStringLiteral("ti33")));
    // Every kind says something, even without values.
    for (int k = 0; k < kFindingKindCount; ++k) {
        // A finding with an empty value, no positions, no replacement and no candidates. The
        // suggestion text must still not be empty.
        Finding bare{static_cast<FindingKind>(k), FindingField::Tone, u"", {}, {}, {}, 0};
        EXPECT_FALSE(Texts::Suggestion(bare).isEmpty()) << k;
    }
    const ReportWords words = Texts::CheckReportWords();
    for (const auto& title : words.findingsHeader)
        EXPECT_FALSE(title.empty());
    // The report's suggestion function must give the same text as Texts::Suggestion, converted to
    // UTF-16.
    EXPECT_EQ(words.suggestion(lookAlike), Texts::Suggestion(lookAlike).toStdU16String());
}

} // namespace
} // namespace quvelin::ui
