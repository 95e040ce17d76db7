// The writer's files read back through libmdb, the program's own reader,
// and checked page by page against the format's rules.

#include "tests/mdbwriter/Fixtures.h"
#include "tests/mdbwriter/LibmdbFile.h"
#include "tests/mdbwriter/TestFiles.h"
#include "core/Text.h"
#include "tools/mdbwriter/MdbWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace quvelin::mdbwriter::testing {
namespace {

// The system tables in the order the libmdb catalog is expected to list them, ahead of the user
// tables.
const std::vector<std::string> kSystemTables = {"MSysObjects", "MSysACEs", "MSysQueries", "MSysRelationships",
                                                "MSysAccessObjects"};

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The type code and size a reader sees for a column.
std::pair<int, int> TypeAndSize(const ColumnDef& c)
{
    switch (c.type) {
    case ColumnType::Long:
        return {0x04, 4};
    case ColumnType::Text:
        return {0x0A, 2 * c.textLength};
    case ColumnType::Memo:
        return {0x0C, 0};
    case ColumnType::Double:
        return {0x07, 8};
    case ColumnType::DateTime:
        return {0x08, 8};
    case ColumnType::Boolean:
        return {0x01, 0}; // libmdb gives a Boolean no size, as with Access's own files
    }
    return {};
}

class RoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(RoundTrip, LibmdbReadsEveryNameAndValueInOrder)
{
    const Shape shape = MakeShape(GetParam());
    const TestFolder folder;
    const auto path = folder / "shape.mdb";
    WriteDatabase(shape.database, path);
    const LibmdbFile file(path.string());

    std::vector<std::string> system;
    std::vector<std::string> user;
    for (const CatalogTable& t : file.Tables())
        (t.system ? system : user).push_back(t.name);
    EXPECT_EQ(system, kSystemTables);
    std::vector<std::string> expectedUser;
    for (const ExpectedTable& t : shape.tables)
        expectedUser.push_back(t.name);
    EXPECT_EQ(user, expectedUser);

    for (const std::string& name : kSystemTables) {
        const ReadTable t = file.Read(name);
        EXPECT_EQ(t.rows.size(), t.storedRowCount) << name;
        // Only MSysObjects holds rows: nine plus one per user table.
        EXPECT_EQ(t.rows.size(), name == "MSysObjects" ? 9 + shape.tables.size() : 0u) << name;
    }

    for (size_t i = 0; i < shape.tables.size(); ++i) {
        const ExpectedTable& expected = shape.tables[i];
        SCOPED_TRACE(expected.name);
        const ReadTable t = file.Read(expected.name);
        EXPECT_EQ(t.columnNames, expected.columns);
        std::vector<std::pair<int, int>> types;
        for (const ColumnDef& c : shape.database.tables[i].columns)
            types.push_back(TypeAndSize(c));
        std::vector<std::pair<int, int>> readTypes;
        for (size_t c = 0; c < t.columnTypes.size(); ++c)
            readTypes.emplace_back(t.columnTypes[c], t.columnSizes[c]);
        EXPECT_EQ(readTypes, types) << "column types and sizes";
        EXPECT_EQ(t.storedRowCount, expected.rows.size());
        ASSERT_EQ(t.rows.size(), expected.rows.size());
        for (size_t r = 0; r < t.rows.size(); ++r) {
            for (size_t c = 0; c < expected.columns.size(); ++c) {
                const Cell& cell = expected.rows[r][c];
                if (const auto* d = std::get_if<double>(&cell.value)) {
                    // Bit for bit: the text form rounds.
                    ASSERT_TRUE(t.numbers[r][c].has_value()) << "row " << r << " column " << c;
                    // memcmp compares the bit patterns, so even a reader that returned -0.0 for
                    // 0.0 would fail here.
                    EXPECT_EQ(std::memcmp(&*t.numbers[r][c], d, sizeof *d), 0)
                        << "row " << r << " column " << c << ": " << *t.numbers[r][c] << " != " << *d;
                    continue;
                }
                // No continue after this: a DateTime is checked both as its day count and as text.
                if (const auto* dt = std::get_if<DateTime>(&cell.value)) {
                    ASSERT_TRUE(t.numbers[r][c].has_value());
                    EXPECT_EQ(*t.numbers[r][c], dt->days) << "row " << r << " column " << c;
                }
                ASSERT_TRUE(SameText(t.rows[r][c], cell.text)) << "row " << r << " column " << c;
            }
        }
    }
}

// The pages of a table as a reader finds them: the owned-pages map of its
// definition, every page of it a data page owned by the table, the rows on
// them adding up to the definition's row count.
class PageView {
public:
    // Holds a reference only, so the byte vector must outlive the view.
    explicit PageView(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    // Pages are 4096 bytes, and a partial page at the end is not counted.
    uint32_t PageCount() const { return static_cast<uint32_t>(bytes_.size() / 4096); }
    // at() throws std::out_of_range for offsets past the end instead of reading beyond the buffer.
    uint8_t U8(uint32_t page, size_t offset) const { return bytes_.at(page * size_t{4096} + offset); }
    // Multi-byte values are read little-endian.
    uint16_t U16(uint32_t page, size_t offset) const { return static_cast<uint16_t>(U8(page, offset) | U8(page, offset + 1) << 8); }
    uint32_t U32(uint32_t page, size_t offset) const { return U16(page, offset) | static_cast<uint32_t>(U16(page, offset + 2)) << 16; }

    // The bytes of one row, from the offsets table (masked as readers do).
    std::pair<size_t, size_t> Row(uint32_t pageRow) const
    {
        // A page-row reference holds the page number in its upper bits and the row index in its
        // low 8 bits, so 0x100 is page 1, row 0.
        const uint32_t page = pageRow >> 8;
        const uint32_t row = pageRow & 0xFF;
        if (row >= U16(page, 12))
            throw std::out_of_range("no such row");
        // Rows are stored downward from the end of the page: row 0 ends at 4096 and each later row
        // ends where the one before it starts. With offsets 0x0F00 and 0x0E00, row 0 spans 256
        // bytes from 0x0F00 and row 1 spans 256 bytes from 0x0E00.
        const size_t start = U16(page, 14 + 2 * row) & 0x1FFF;
        const size_t end = row == 0 ? 4096 : U16(page, 14 + 2 * (row - 1)) & 0x1FFF;
        return {page * size_t{4096} + start, end - start};
    }

    uint8_t MapType(uint32_t pageRow) const { return bytes_.at(Row(pageRow).first); }

    std::vector<uint32_t> MapPages(uint32_t pageRow) const
    {
        const auto [at, length] = Row(pageRow);
        std::vector<uint32_t> pages;
        // Type 0 is an inline map: a four-byte first page number, then a bitmap where bit n marks
        // page start + n. Any other type is a reference map: four-byte page numbers of bitmap
        // pages, each covering 4092 * 8 = 32736 pages from slot * 32736.
        if (bytes_[at] == 0) {
            // Page 0 with an absolute offset reads any position in the file.
            const uint32_t start = U32(0, at + 1);
            for (size_t bit = 0; bit < (length - 5) * 8; ++bit)
                if (bytes_[at + 5 + bit / 8] & (1u << (bit % 8)))
                    pages.push_back(static_cast<uint32_t>(start + bit));
        } else {
            for (uint32_t slot = 0; slot * 4 + 5 <= length; ++slot) {
                const uint32_t mapPage = U32(0, at + 1 + 4 * slot);
                // A zero slot has no bitmap page, so its range of pages is empty.
                if (mapPage == 0)
                    continue;
                EXPECT_EQ(U8(mapPage, 0), 0x05);
                for (uint32_t bit = 0; bit < 4092 * 8; ++bit)
                    if (U8(mapPage, 4 + bit / 8) & (1u << (bit % 8)))
                        pages.push_back(slot * 4092 * 8 + bit);
            }
        }
        return pages;
    }

private:
    const std::vector<uint8_t>& bytes_;
};

TEST_P(RoundTrip, OwnedPagesBelongToTheirTable)
{
    const Shape shape = MakeShape(GetParam());
    const TestFolder folder;
    const auto path = folder / "shape.mdb";
    WriteDatabase(shape.database, path);
    const std::vector<uint8_t> bytes = ReadBytes(path);
    // The file must consist of whole pages only.
    ASSERT_EQ(bytes.size() % 4096, 0u);
    const PageView view(bytes);
    // The same type byte that the definition pages are checked for below.
    EXPECT_EQ(view.U8(2, 0), 0x02);

    // Page 1 maps the free pages: none of the existing ones, all past the end.
    EXPECT_EQ(view.U32(1, 4), 1u);
    // The global map is row 0 of page 1. It is correct when exactly the bits at or past the page
    // count are set, so mismatches in both directions are counted: with 40 pages, bit 39 must be
    // clear and bit 40 set.
    const auto [globalMap, globalLength] = view.Row(0x100);
    ASSERT_EQ(bytes[globalMap], 0) << "an inline map below 32000 pages";
    const size_t bitmapBits = (globalLength - 5) * 8;
    ASSERT_GE(bitmapBits, view.PageCount());
    size_t wrongBits = 0;
    for (size_t bit = 0; bit < bitmapBits; ++bit) {
        const bool set = bytes[globalMap + 5 + bit / 8] & (1u << (bit % 8));
        wrongBits += set != (bit >= view.PageCount());
    }
    EXPECT_EQ(wrongBits, 0u);

    const LibmdbFile file(path.string());
    for (const CatalogTable& t : file.Tables()) {
        SCOPED_TRACE(t.name);
        const auto tdef = static_cast<uint32_t>(t.tdefPage);
        ASSERT_LT(tdef, view.PageCount());
        ASSERT_EQ(view.U8(tdef, 0), 0x02);
        // The expected byte at offset 40 differs for system tables other than MSysAccessObjects.
        EXPECT_EQ(view.U8(tdef, 40), t.system && t.name != "MSysAccessObjects" ? 0x53 : 0x4E);
        // Offset 55 holds the page-row reference of the table's owned-pages map, and offset 59
        // that of its free-space map.
        const uint32_t ownedMap = view.U32(tdef, 55);
        const std::vector<uint32_t> pages = view.MapPages(ownedMap);
        uint32_t rows = 0;
        for (uint32_t page : pages) {
            ASSERT_LT(page, view.PageCount());
            EXPECT_EQ(view.U8(page, 0), 0x01) << "page " << page;
            EXPECT_EQ(view.U32(page, 4), tdef) << "page " << page;
            // Row indexes must fit the 8 bits that Row() keeps.
            EXPECT_LE(view.U16(page, 12), 255) << "a row pointer has one byte for the row";
            rows += view.U16(page, 12);
        }
        // The rows on the owned pages must add up to the row count at offset 16 of the definition.
        EXPECT_EQ(rows, view.U32(tdef, 16));
        EXPECT_NO_THROW(view.Row(view.U32(tdef, 59))) << "free-space map";
        if (t.name == shape.continuedDefinition) {
            // Offset 4 of a definition page links to the page where the definition continues.
            const uint32_t next = view.U32(tdef, 4);
            ASSERT_TRUE(next > 0 && next < view.PageCount()) << "a definition this long continues on another page";
            EXPECT_EQ(view.U8(next, 0), 0x02);
        }
        if (t.name == shape.referenceMapTable) {
            EXPECT_GT(pages.size(), 512u);
            EXPECT_EQ(view.MapType(ownedMap), 1) << "more than 512 pages need a reference map";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RoundTrip, ::testing::ValuesIn(ShapeNames()));

TEST(Build, MapsFreePagesByReferenceBeyond32000Pages)
{
    // 9 memos of 16 MB: about 35,400 pages (145 MB), too many for an inline
    // global map. Built in memory only.
    DatabaseDef db;
    TableDef table{u"big", {{u"ID", ColumnType::Long}, {u"m", ColumnType::Memo}}, {}};
    for (int i = 0; i < 9; ++i)
        table.rows.push_back({int32_t{i}, std::u16string(8000000, static_cast<char16_t>(u'a' + i))});
    db.tables.push_back(std::move(table));
    const std::vector<uint8_t> bytes = BuildDatabase(db);
    // Frees the 72 million characters of input, so only the built bytes stay in memory during the
    // checks.
    db.tables.clear();
    const PageView view(bytes);
    // 32736 is what one reference-map bitmap page covers (4092 * 8).
    ASSERT_GT(view.PageCount(), 32736u);
    ASSERT_EQ(view.MapType(0x100), 1);
    // Free pages: exactly those past the end of the file.
    const std::vector<uint32_t> free = view.MapPages(0x100);
    ASSERT_FALSE(free.empty());
    EXPECT_EQ(free.front(), view.PageCount());
    const uint32_t perBitmapPage = 4092 * 8;
    // The free bits run to the end of the last bitmap page. With 35,400 pages that is 2 bitmap
    // pages covering 65,472 pages, so 30,072 are free.
    const uint32_t bitmapPages = (view.PageCount() + perBitmapPage - 1) / perBitmapPage;
    EXPECT_EQ(free.size(), bitmapPages * perBitmapPage - view.PageCount());
}

TEST(Build, IsTheSameForTheSameDefinition)
{
    const Shape shape = MakeShape("EveryType");
    // The build has to be deterministic, byte for byte.
    EXPECT_EQ(BuildDatabase(shape.database), BuildDatabase(shape.database));
}

// RC4, kept here as the oracle of the header mask.
std::vector<uint8_t> Rc4Keystream(const std::vector<uint8_t>& key, size_t length)
{
    // Key scheduling, then output generation; the key must not be empty, since its size is used as
    // a divisor.
    std::array<uint8_t, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<uint8_t>(i);
    for (size_t i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % key.size()]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    std::vector<uint8_t> out;
    for (size_t n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        out.push_back(s[(s[i] + s[j]) & 0xFF]);
    }
    return out;
}

TEST(Header, HoldsThePasswordXoredWithTheCreationDate)
{
    struct Case {
        std::optional<std::u16string> password;
        double creationDate;
    };
    const std::vector<Case> cases = {
        {std::nullopt, 45000.0},
        {u"secret", 45000.75},
        {u"密码𠮶", 36526.5},
        {u"12345678901234567890", 1.0},
    };
    const std::vector<uint8_t> mask = Rc4Keystream({0xC7, 0xDA, 0x39, 0x6B}, 128);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password ? ToUtf8(*c.password) : "no password");
        DatabaseDef db;
        db.password = c.password;
        db.creationDate = c.creationDate;
        std::vector<uint8_t> page(BuildDatabase(db));
        // Only the header page is checked.
        page.resize(4096);
        // Unmasking 128 bytes from 0x18 reveals the header fields checked below.
        for (size_t i = 0; i < mask.size(); ++i)
            page[0x18 + i] ^= mask[i];
        EXPECT_EQ(page[0], 0);
        // The std::string reads up to the first zero byte after the text.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(page.data() + 4)), "Standard Jet DB");
        EXPECT_EQ(page[0x14], 1) << "Jet 4";
        EXPECT_EQ(page[0x3E] | page[0x3F] | page[0x40] | page[0x41], 0) << "no database key";
        double stored = 0;
        std::memcpy(&stored, page.data() + 0x72, 8);
        EXPECT_EQ(stored, c.creationDate);

        // The key is the whole-day part of the creation date, cycled over 4 bytes: 45000.75 gives
        // 45000 = 0xAFC8, so the bytes are XORed with 0xC8, 0xAF, 0x00, 0x00, repeating.
        const auto word = static_cast<uint32_t>(static_cast<int32_t>(std::floor(c.creationDate)));
        std::vector<uint8_t> expected(40, 0);
        if (c.password)
            for (size_t i = 0; i < c.password->size(); ++i) {
                // The password is expected as UTF-16LE, padded with zeros to 40 bytes.
                expected[2 * i] = static_cast<uint8_t>((*c.password)[i]);
                expected[2 * i + 1] = static_cast<uint8_t>((*c.password)[i] >> 8);
            }
        std::vector<uint8_t> decoded(40);
        for (size_t i = 0; i < 40; ++i)
            decoded[i] = page[0x42 + i] ^ static_cast<uint8_t>(word >> (8 * (i % 4)));
        EXPECT_EQ(decoded, expected);
    }
}

TEST(Build, RejectsDefinitionsItCannotWrite)
{
    auto table = [](std::vector<ColumnDef> columns, std::vector<std::vector<Value>> rows, std::u16string name = u"表") {
        return TableDef{std::move(name), std::move(columns), std::move(rows)};
    };
    auto db = [](std::vector<TableDef> tables) {
        DatabaseDef d;
        d.tables = std::move(tables);
        return d;
    };
    DatabaseDef longPassword;
    longPassword.password = std::u16string(21, u'p');
    DatabaseDef noDate;
    noDate.creationDate = std::nan("");
    const std::vector<ColumnDef> one = {{u"ID", ColumnType::Long}, {u"字", ColumnType::Text, 10}};
    std::vector<ColumnDef> sixteenTexts;
    std::vector<Value> sixteenLong;
    for (int i = 0; i < 16; ++i) {
        sixteenTexts.push_back({u"c" + std::u16string(1, static_cast<char16_t>(u'a' + i)), ColumnType::Text, 255});
        sixteenLong.emplace_back(std::u16string(255, u'中'));
    }
    struct Case {
        const char* what;
        DatabaseDef db;
        const char* message; // a fragment the message must hold
    };
    const std::u16string tooLongName(65, u'名');
    const std::vector<Case> cases = {
        {"short row", db({table(one, {{int32_t{1}}})}), "row 1"},
        {"text in a Long", db({table(one, {{std::u16string(u"1"), std::u16string(u"x")}})}), "Long"},
        {"double in a DateTime", db({table({{u"d", ColumnType::DateTime}}, {{1.5}})}), "DateTime"},
        {"int in a Boolean", db({table({{u"b", ColumnType::Boolean}}, {{int32_t{1}}})}), "Boolean"},
        {"text too long", db({table(one, {{int32_t{1}, std::u16string(u"一二三四五六七八九十十")}})}), "longer than 10"},
        {"pair counts two", db({table(one, {{int32_t{1}, std::u16string(u"一二三四五六七八九𠮶")}})}), "longer than 10"},
        {"Text(0)", db({table({{u"t", ColumnType::Text, 0}}, {})}), "1 to 255"},
        {"Text(256)", db({table({{u"t", ColumnType::Text, 256}}, {})}), "1 to 255"},
        {"no columns", db({table({}, {})}), "columns"},
        {"empty table name", db({table(one, {}, u"")}), "empty name"},
        {"empty column name", db({table({{u"", ColumnType::Long}}, {})}), "empty name"},
        {"name too long", db({table(one, {}, tooLongName)}), "longer than 64"},
        {"same table twice", db({table(one, {}, u"Words"), table(one, {}, u"words")}), "already taken"},
        {"a system table's name", db({table(one, {}, u"MSysObjects")}), "already taken"},
        {"same column twice", db({table({{u"a", ColumnType::Long}, {u"A", ColumnType::Text}}, {})}), "two columns"},
        {"row too long", db({table(sixteenTexts, {sixteenLong})}), "4060"},
        {"password too long", longPassword, "password"},
        {"creation date not a number", noDate, "creation date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            BuildDatabase(c.db);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(MakeDateTime, CountsDaysFromTheEpochWithTheTimeAsFraction)
{
    struct Case {
        std::array<int, 6> parts;
        double serial;
    };
    // Serial days from 1899-12-30. Before the epoch the sign covers the whole value, so 1899-12-28
    // 18:00 is -(2 + 0.75) = -2.75. Accepted years run from 100 to 9999.
    const std::vector<Case> cases = {
        {{1899, 12, 30, 0, 0, 0}, 0.0},
        {{1899, 12, 31, 6, 0, 0}, 1.25},
        {{1899, 12, 29, 6, 0, 0}, -1.25}, // before the epoch the fraction is subtracted
        {{1899, 12, 28, 18, 0, 0}, -2.75},
        {{1900, 1, 1, 0, 0, 0}, 2.0},
        {{1900, 3, 1, 0, 0, 0}, 61.0}, // 1900 is not a leap year
        {{2000, 1, 1, 0, 0, 0}, 36526.0},
        {{2024, 2, 29, 12, 0, 0}, 45351.5},
        {{100, 1, 1, 0, 0, 0}, -657434.0},
    };
    for (const Case& c : cases) {
        const auto& p = c.parts;
        EXPECT_DOUBLE_EQ(MakeDateTime(p[0], p[1], p[2], p[3], p[4], p[5]).days, c.serial)
            << p[0] << "-" << p[1] << "-" << p[2] << " " << p[3];
    }
    const std::vector<std::array<int, 6>> impossible = {
        {2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 4, 31, 0, 0, 0},
        {2024, 1, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60},
        {99, 12, 31, 0, 0, 0},  {10000, 1, 1, 0, 0, 0},
    };
    for (const auto& p : impossible)
        EXPECT_THROW(MakeDateTime(p[0], p[1], p[2], p[3], p[4], p[5]), std::invalid_argument) << p[0] << "-" << p[1] << "-" << p[2];
}

TEST(WriteDatabase, ReplacesTheFileWholeAndLeavesNothingElse)
{
    const TestFolder folder;
    // A space and non-ASCII characters in the path must be handled.
    const auto path = folder / "数据 库.mdb";
    {
        std::ofstream old(path, std::ios::binary);
        old << "an older file";
    }
    const Shape shape = MakeShape("EveryType");
    WriteDatabase(shape.database, path);
    EXPECT_EQ(ReadBytes(path), BuildDatabase(shape.database));
    // Exactly one entry in the folder: the written file replaces the old one and nothing else is
    // left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);
}

TEST(WriteDatabase, LeavesTheFileAloneOnError)
{
    const TestFolder folder;
    const auto path = folder / "keep.mdb";
    {
        std::ofstream old(path, std::ios::binary);
        old << "keep me";
    }
    DatabaseDef bad;
    bad.tables.push_back({u"t", {{u"a", ColumnType::Long}}, {{std::u16string(u"not a number")}}});
    // Validation fails before the target file is touched, and an unreachable folder raises
    // std::runtime_error.
    EXPECT_THROW(WriteDatabase(bad, path), std::invalid_argument);
    EXPECT_THROW(WriteDatabase(DatabaseDef{}, folder / "no such folder" / "x.mdb"), std::runtime_error);

    const std::vector<uint8_t> kept = ReadBytes(path);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "keep me");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);
}

} // namespace
} // namespace quvelin::mdbwriter::testing
