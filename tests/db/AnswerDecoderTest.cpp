// The reader's answer decoded as it arrives: the same columns whatever pieces
// it comes in, and limits that stop it before memory is spent.

#include "Fixtures.h"

#include "core/Text.h"
#include "db/AnswerDecoder.h"
#include "db/ReaderClient.h"

#include <cstring>
#include <fstream>

namespace quvelin::db {
namespace {

using quvelin::testing::DbTest;
namespace mw = quvelin::mdbwriter;
using State = AnswerDecoder::State;

// Feeds `bytes` to `decoder` in pieces of `piece` bytes (never more than it
// offers room for), as a pipe may deliver them.
State Feed(AnswerDecoder& decoder, std::string_view bytes, size_t piece)
{
    // Space() offers the room the decoder has for the next bytes. Each copy is limited by the
    // piece size, that room and what is left.
    size_t at = 0;
    while (at < bytes.size()) {
        const std::span<char> space = decoder.Space();
        // With no room offered n would be 0, and the loop would consume nothing.
        EXPECT_FALSE(space.empty());
        const size_t n = std::min({piece, space.size(), bytes.size() - at});
        std::memcpy(space.data(), bytes.data() + at, n);
        at += n;
        // Received returns false once the decoder takes no more, and its state is then the result.
        // Otherwise Finish decides the state after the last byte.
        if (!decoder.Received(n))
            return decoder.state();
    }
    return decoder.Finish();
}

AnswerDecoder::Options RowsOf(std::u16string order)
{
    // The byte limit and the value budget are left at UINT64_MAX.
    return {AnswerDecoder::Request::Rows, std::move(order), UINT64_MAX, UINT64_MAX, 1000};
}

class AnswerDecoderTest : public DbTest {
protected:
    // The reader's own answer to "rows" on a table of every kind of value.
    std::string RealAnswer(size_t rows)
    {
        // Six column types are used. Every fourth text is null. Memos hold 70 or more 记, except
        // every third, which holds "short".
        mw::TableDef table{u"t",
                           {{u"ID", mw::ColumnType::Long},
                            {u"text", mw::ColumnType::Text, 20},
                            {u"memo", mw::ColumnType::Memo},
                            {u"x", mw::ColumnType::Double},
                            {u"when", mw::ColumnType::DateTime},
                            {u"ok", mw::ColumnType::Boolean}},
                           {}};
        for (size_t i = 0; i < rows; ++i) {
            const int n = static_cast<int>(i);
            table.rows.push_back({mw::Value(n % 5), n % 4 ? mw::Value(u"字𠮶 " + FromUtf8(std::to_string(n))) : mw::Value(),
                                  n % 3 ? mw::Value(std::u16string(70 + n % 2000, u'记')) : mw::Value(u"short"),
                                  mw::Value(n * 0.5), mw::Value(mw::MakeDateTime(1800 + n % 300, 1, 2, n % 24)),
                                  mw::Value(n % 2 == 0)});
        }
        mw::DatabaseDef def;
        def.tables.push_back(table);
        const auto file = Write(def, "source.mdb");
        const auto answer = folder / "answer";
        // Runs the reader program through the shell with paths single-quoted, redirects its rows
        // answer into a file and returns that file's bytes.
        const std::string read =
            "'" + ReaderExecutable().string() + "' rows '" + file.string() + "' t >'" + answer.string() + "'";
        EXPECT_EQ(std::system(read.c_str()), 0);
        std::ifstream in(answer, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(AnswerDecoderTest, DecodesTheSameWhateverPiecesTheAnswerComesIn)
{
    const std::string answer = RealAnswer(1500);
    ASSERT_GT(answer.size(), size_t{2} << 20); // more than the decoder's first buffer

    AnswerDecoder whole(RowsOf(u"ID"));
    ASSERT_EQ(Feed(whole, answer, answer.size()), State::Complete);
    ASSERT_EQ(whole.rows, 1500u);
    ASSERT_EQ(whole.fields.size(), 6u);
    std::vector<Column> expected;
    for (DecodedColumn& c : whole.columns)
        expected.push_back(c.Take());
    // Traced from RealAnswer: row 7's ID is 7 % 5 = 2, and row 0's null text comes out empty. Row
    // 1's memo is 70 + 1 characters, row 3's double is 1.5, and row 1's date is year 1801 at hour
    // 1.
    EXPECT_EQ(expected[0][7], u"2");
    EXPECT_EQ(expected[1][0], u"");
    EXPECT_EQ(expected[1][5], u"字𠮶 5");
    EXPECT_EQ(expected[2][1], std::u16string(71, u'记'));
    EXPECT_EQ(expected[3][3], u"1.5");
    EXPECT_EQ(expected[4][1], u"1801-01-02 01:00:00");
    EXPECT_EQ(expected[5][0], u"True");
    EXPECT_EQ(expected[5][1], u"False");

    // Pieces of 1 and 3 bytes split every frame header and value. 4093 splits at offsets that
    // shift through the answer. Each feed must give the same columns as the whole feed.
    for (size_t piece : {size_t{1}, size_t{3}, size_t{4093}, size_t{65536}}) {
        // The order field is asked for as "id" and still found as column 0.
        AnswerDecoder decoder(RowsOf(u"id"));
        ASSERT_EQ(Feed(decoder, answer, piece), State::Complete) << piece;
        ASSERT_EQ(decoder.rows, 1500u);
        EXPECT_EQ(decoder.orderColumn, 0u);
        for (size_t c = 0; c < expected.size(); ++c)
            ASSERT_EQ(decoder.columns[c].Take(), expected[c]) << piece << " column " << c;
    }
}

TEST_F(AnswerDecoderTest, StopsAtItsLimitsAndJudgesIncompleteAnswers)
{
    const std::string answer = RealAnswer(400);
    struct Case {
        const char* what;
        AnswerDecoder::Options options;
        std::string bytes;
        State state;
    };
    // cut drops the last three bytes; extra appends five bytes after a complete answer.
    std::string cut = answer.substr(0, answer.size() - 3);
    std::string extra = answer + std::string("E\0\0\0\0", 5);
    // A frame claiming 4 GB, which must not be waited for nor made room for.
    std::string huge("R\xff\xff\xff\xff", 5);
    huge += std::string(100, 'x');
    // Sums the column bytes of a full decode, so half of it is a budget the answer must exceed.
    const uint64_t decoded = [&] {
        AnswerDecoder d(RowsOf(u"ID"));
        Feed(d, answer, answer.size());
        uint64_t bytes = 0;
        for (const DecodedColumn& c : d.columns)
            bytes += c.Bytes();
        return bytes;
    }();
    const Case cases[] = {
        {"whole", RowsOf(u"ID"), answer, State::Complete},
        {"cut short", RowsOf(u"ID"), cut, State::Malformed},
        {"more after its end", RowsOf(u"ID"), extra, State::Malformed},
        {"no such order field", RowsOf(u"I D"), answer, State::OrderFieldMissing},
        {"more bytes than allowed", {AnswerDecoder::Request::Rows, u"ID", answer.size() - 1, UINT64_MAX, 0}, answer,
         State::AnswerTooLarge},
        {"a frame beyond the limit", {AnswerDecoder::Request::Rows, u"ID", 1 << 20, UINT64_MAX, 0}, huge,
         State::AnswerTooLarge},
        {"values beyond the budget", {AnswerDecoder::Request::Rows, u"ID", UINT64_MAX, decoded / 2, 0}, answer,
         State::OverBudget},
        {"rows in a fields answer", {AnswerDecoder::Request::Fields, {}, UINT64_MAX, UINT64_MAX, 0}, answer,
         State::Malformed},
    };
    for (const Case& c : cases) {
        AnswerDecoder decoder(c.options);
        // For huge, only 105 bytes are sent, yet the frame's claimed length exceeds the 1 MiB
        // limit, which gives AnswerTooLarge.
        EXPECT_EQ(Feed(decoder, c.bytes, 4096), c.state) << c.what;
    }
}

} // namespace
} // namespace quvelin::db
