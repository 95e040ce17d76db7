/*
 * Builds a whole Access database file in memory, page by page, and writes it to disk.
 * BuildDatabase validates the definition and reserves the fixed pages. For each user table it
 * encodes every row with EncodeValue and EncodeRow and appends it through a RowStream, which packs
 * rows onto data pages; memo text too long for the row goes to long-value streams, one per memo
 * column. FinishTable turns the pages each stream used into usage-map rows and writes the table
 * definition that points at them. The catalog, the system tables, the global map and the header
 * follow, and WriteDatabase puts the bytes in place through a temporary file.
 */
#include "tools/mdbwriter/MdbWriter.h"

// The file is laid out as follows (page numbers are fixed where readers
// expect them, and free otherwise):
//   0 header · 1 global map · 2 MSysObjects · 3 MSysACEs · 4 MSysQueries ·
//   5 MSysRelationships · 6 usage maps of the system tables · 7 MSysAccessObjects ·
//   then per user table: its definition, its usage-map page, its data pages
//   interleaved with its long-value pages, and any map pages it needs;
//   last the catalog's data pages and the global map's extra pages.
// Readers return a table's rows in page order, then row order within a page,
// so rows are appended to increasing pages in the order they are given.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace quvelin::mdbwriter {

namespace {

constexpr uint32_t kPageSize = 4096;
// Bytes before a data page's row-offset table. RowStream writes the table's entries from byte 14,
// the row count at byte 12 and the free space at byte 2.
constexpr uint32_t kDataPageHeader = 14;
// At most 255 rows per page, so a row number fits in the low byte of PageRow.
constexpr uint32_t kMaxRowsPerPage = 255;
constexpr size_t kMaxRowLength = 4060;
// A map row is a type byte followed by one of two forms. The inline form is a 4-byte start page
// and a 64-byte bitmap; the reference form is 17 four-byte page numbers. Either way the row is 1 +
// 4 + 64 = 1 + 4 * 17 = 69 bytes.
constexpr size_t kMapRowLength = 69;
// An inline map covers 64 bytes * 8 = 512 pages from its start.
constexpr uint32_t kInlineMapPages = 64 * 8;
// Each reference bitmap page has one bit per page after its 4-byte header: 4092 * 8 = 32736 pages.
constexpr uint32_t kReferenceMapPagesPerSlot = (kPageSize - 4) * 8;
constexpr uint32_t kReferenceMapSlots = 17;
constexpr size_t kMemoInlineMax = 64;
// The largest row a fresh data page can take: 4096 less the 14-byte header and one 2-byte offset
// entry, which is 4080.
constexpr size_t kLongValueSingleMax = kPageSize - kDataPageHeader - 2;
// A chained chunk is its 4-byte next pointer plus 4072 data bytes, 4076 in all, so every chunk
// fits in kLongValueSingleMax.
constexpr size_t kLongValueChunk = 4072;
constexpr size_t kMemoCompressMaxChars = 1024;
// A memo's length shares its 32-bit word with the flag bits 0x80000000 and 0x40000000, so it is
// held to 24 bits.
constexpr size_t kMaxLongValueLength = (1u << 24) - 1;
constexpr size_t kMaxNameLength = 64;
constexpr size_t kMaxPasswordLength = 20;
constexpr uint32_t kLongValueOwner = 0x4C41564C; // "LVAL"
constexpr uint32_t kAccessConstant = 1625;
// The largest inline bitmap of the global map. With its 5-byte prefix and the 69-byte empty row it
// still fits on page 1: 4005 + 69 + 4 offset bytes is within 4082.
constexpr size_t kGlobalMapMaxBytes = 4000;

// Column type codes of the file format.
constexpr uint8_t kTypeBoolean = 0x01;
constexpr uint8_t kTypeByte = 0x02;
constexpr uint8_t kTypeInteger = 0x03;
constexpr uint8_t kTypeLong = 0x04;
constexpr uint8_t kTypeDouble = 0x07;
constexpr uint8_t kTypeDateTime = 0x08;
constexpr uint8_t kTypeBinary = 0x09;
constexpr uint8_t kTypeText = 0x0A;
constexpr uint8_t kTypeOle = 0x0B;
constexpr uint8_t kTypeMemo = 0x0C;
constexpr uint8_t kTypeComplexData = 0x11;

constexpr uint8_t kUserTable = 0x4E;
constexpr uint8_t kSystemTable = 0x53;

// RC4 keystream of the key C7 DA 39 6B, which masks header bytes 0x18-0x97.
constexpr std::array<uint8_t, 128> kHeaderMask = {
    0xb5, 0x6f, 0x03, 0x62, 0x61, 0x08, 0xc2, 0x55, 0xeb, 0xa9, 0x67, 0x72, 0x43, 0x3f, 0x00, 0x9c,
    0x7a, 0x9f, 0x90, 0xff, 0x80, 0x9a, 0x31, 0xc5, 0x79, 0xba, 0xed, 0x30, 0xbc, 0xdf, 0xcc, 0x9d,
    0x63, 0xd9, 0xe4, 0xc3, 0x7b, 0x42, 0xfb, 0x8a, 0xbc, 0x4e, 0x86, 0xfb, 0xec, 0x37, 0x5d, 0x44,
    0x9c, 0xfa, 0xc6, 0x5e, 0x28, 0xe6, 0x13, 0xb6, 0x8a, 0x60, 0x54, 0x94, 0x7b, 0x36, 0xf5, 0x72,
    0xdf, 0xb1, 0x77, 0xf4, 0x13, 0x43, 0xcf, 0xaf, 0xb1, 0x33, 0x34, 0x61, 0x79, 0x5b, 0x92, 0xb5,
    0x7c, 0x2a, 0x05, 0xf1, 0x7c, 0x99, 0x01, 0x1b, 0x98, 0xfd, 0x12, 0x4f, 0x4a, 0x94, 0x6c, 0x3e,
    0x60, 0x26, 0x5f, 0x95, 0xf8, 0xd0, 0x89, 0x24, 0x85, 0x67, 0xc6, 0x1f, 0x27, 0x44, 0xd2, 0xee,
    0xcf, 0x65, 0xed, 0xff, 0x07, 0xc7, 0x46, 0xa1, 0x78, 0x16, 0x0c, 0xed, 0xe9, 0x2d, 0x62, 0xd4,
};

using Bytes = std::vector<uint8_t>;

// Put writes into a page or buffer in place, and Append grows a byte vector. Both write
// little-endian, as every multi-byte field the writer emits.
void Put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void Append16(Bytes& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void Append32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A double is stored as its 8 IEEE bytes, low byte first.
void AppendDouble(Bytes& b, double d)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    for (int i = 0; i < 8; ++i)
        b.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

// Code units are copied as they are, two bytes each, so surrogate pairs pass through unchanged.
Bytes Utf16Le(std::u16string_view s)
{
    Bytes b;
    b.reserve(s.size() * 2);
    for (char16_t c : s)
        Append16(b, c);
    return b;
}

// A row pointer: the page number in the top 24 bits and the row in the low 8. Allocate stops at
// 2^24 pages and RowStream at 255 rows, so neither part overflows.
uint32_t PageRow(uint32_t page, uint32_t row) { return (page << 8) | row; }

// ASCII-only case folding, enough to catch names a reader would take as the same.
std::u16string FoldCase(std::u16string_view s)
{
    std::u16string out(s);
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

std::string Printable(std::u16string_view s)
{
    // Messages name the table or column; keep it readable without a UTF-8 codec.
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // Joins a high and a low surrogate into one code point. An unpaired surrogate goes to the
        // three-byte branch as it is.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Text as stored: the compressed form (FF FE, then one byte per character
// whose high byte is 0, a 0x00 byte switching modes) only when it is shorter
// and no code unit has a low byte of 0, which readers would take as a switch.
Bytes EncodeText(std::u16string_view s, bool mayCompress)
{
    // Compression is tried only when the caller allows it and no code unit has a low byte of 0.
    const bool compressible = mayCompress && std::none_of(s.begin(), s.end(), [](char16_t c) { return (c & 0xFF) == 0; });
    if (compressible) {
        Bytes out{0xFF, 0xFE};
        bool compressed = true;
        for (char16_t c : s) {
            const bool narrow = (c >> 8) == 0;
            // Each mode switch costs one 0 byte, and the stream starts in narrow mode after FF FE.
            // For example, "ab" gives FF FE 61 62, which is not shorter than the four raw bytes,
            // so the raw form is kept. "abc" gives five bytes against six and is compressed.
            if (narrow != compressed) {
                out.push_back(0);
                compressed = narrow;
            }
            if (narrow)
                out.push_back(static_cast<uint8_t>(c));
            else
                Append16(out, c);
        }
        // An uncompressed text that begins with U+FEFF would read as compressed.
        if (out.size() < s.size() * 2 || (!s.empty() && s[0] == 0xFEFF))
            return out;
    }
    // Reaching here with a leading U+FEFF means compression was not allowed or not possible, and
    // the raw form would be read as compressed.
    if (!s.empty() && s[0] == 0xFEFF)
        throw std::invalid_argument("a text that begins with U+FEFF and contains a character whose low byte is 0 cannot be stored");
    return Utf16Le(s);
}

// The file under construction: whole pages, appended as needed.
class PageFile {
public:
    // Appends one zeroed page and returns its number, which equals the page count before the call.
    // The 2^24 limit keeps every page number within PageRow's 24 bits.
    uint32_t Allocate()
    {
        const uint32_t page = Count();
        if (page >= (1u << 24))
            throw std::invalid_argument("the database would exceed the format's page limit");
        // The vector may move here, so any pointer from Page taken before this call is stale.
        // Callers fetch pointers only after their last Allocate.
        bytes_.resize(bytes_.size() + kPageSize, 0);
        return page;
    }
    // Valid until the next Allocate.
    uint8_t* Page(uint32_t page) { return bytes_.data() + static_cast<size_t>(page) * kPageSize; }
    uint32_t Count() const { return static_cast<uint32_t>(bytes_.size() / kPageSize); }
    std::vector<uint8_t> Release() { return std::move(bytes_); }
    void Reserve(size_t bytes) { bytes_.reserve(bytes); }

private:
    std::vector<uint8_t> bytes_;
};

// Rows of one owner packed onto data pages (type 0x01), downwards from each
// page's end with no gaps; a new page starts when a row no longer fits.
class RowStream {
public:
    // With firstPage, rows start on a page the caller has already allocated (page 1, page 6 or a
    // table's map page). Without one, the first Add allocates.
    RowStream(PageFile& file, uint32_t owner, std::optional<uint32_t> firstPage = std::nullopt)
        : file_(file), owner_(owner)
    {
        if (firstPage)
            Start(*firstPage);
    }

    // Starts a new page when there is none yet, when the current page holds 255 rows, or when the
    // row plus its 2-byte offset entry exceeds the free space. A fresh page has 4082 free bytes,
    // so the stream relies on callers keeping each row to at most 4080 bytes.
    uint32_t Add(const uint8_t* data, size_t length)
    {
        if (pages_.empty() || rows_ == kMaxRowsPerPage || length + 2 > Free())
            Start(file_.Allocate());
        // The pointer is fetched after any Allocate above, since Allocate can move the buffer.
        uint8_t* page = file_.Page(pages_.back());
        // Example: the first 30-byte row of a page lands at offset 4066 with its offset entry at
        // byte 14. The count becomes 1 and the free space 4066 - 14 - 2 = 4050.
        top_ -= static_cast<uint32_t>(length);
        if (length)
            std::memcpy(page + top_, data, length);
        Put16(page + kDataPageHeader + 2 * rows_, static_cast<uint16_t>(top_));
        ++rows_;
        Put16(page + 12, rows_);
        Put16(page + 2, static_cast<uint16_t>(Free()));
        return PageRow(pages_.back(), rows_ - 1u);
    }
    uint32_t Add(const Bytes& row) { return Add(row.data(), row.size()); }

    // Every page this stream used, in increasing order.
    const std::vector<uint32_t>& Pages() const { return pages_; }

private:
    // Bytes between the end of the offset table and the lowest row.
    uint32_t Free() const { return top_ - kDataPageHeader - 2u * rows_; }

    // Marks the page as a data page owned by owner_ and resets the packing state; earlier pages
    // keep their rows.
    void Start(uint32_t pageNumber)
    {
        uint8_t* page = file_.Page(pageNumber);
        page[0] = 0x01;
        page[1] = 0x01;
        Put32(page + 4, owner_);
        pages_.push_back(pageNumber);
        rows_ = 0;
        top_ = kPageSize;
        Put16(page + 2, static_cast<uint16_t>(Free()));
    }

    PageFile& file_;
    uint32_t owner_;
    std::vector<uint32_t> pages_;
    // Rows on the current page, the value stored at byte 12.
    uint16_t rows_ = 0;
    // Offset of the lowest row on the current page; rows grow down from the page end.
    uint32_t top_ = kPageSize;
};

using MapRow = std::array<uint8_t, kMapRowLength>;

// A usage map of the given pages (ascending). Inline (a 512-page bitmap from a
// start rounded down to a multiple of 8) when they fit, otherwise a reference
// map whose bitmap pages (type 0x05) are allocated here.
MapRow BuildUsageMap(PageFile& file, const std::vector<uint32_t>& pages)
{
    MapRow map{};
    if (pages.empty())
        return map;
    // Example: pages {13, 14, 300} give start 8, and 300 - 8 = 292 < 512, so the map is inline.
    // Bits 5, 6 and 292 are set: byte 5 bits 5 and 6, and byte 41 bit 4.
    const uint32_t start = pages.front() & ~7u;
    if (pages.back() - start < kInlineMapPages) {
        Put32(map.data() + 1, start);
        for (uint32_t page : pages) {
            const uint32_t bit = page - start;
            map[5 + bit / 8] |= static_cast<uint8_t>(1u << (bit % 8));
        }
        return map;
    }
    // Reference form: byte 0 is 1, and slot k holds the number of the bitmap page for pages k *
    // 32736 to k * 32736 + 32735. That bitmap page is allocated the first time a page in its range
    // appears.
    map[0] = 0x01;
    std::array<uint32_t, kReferenceMapSlots> slotPage{};
    for (uint32_t page : pages) {
        const uint32_t slot = page / kReferenceMapPagesPerSlot;
        if (slot >= kReferenceMapSlots)
            throw std::invalid_argument("the database is too large for the format's usage maps");
        // 0 can mean "no bitmap page yet" because page 0 is always the header.
        if (slotPage[slot] == 0) {
            // These bitmap pages are appended after the pages being mapped and are not themselves
            // in the map.
            slotPage[slot] = file.Allocate();
            uint8_t* bitmap = file.Page(slotPage[slot]);
            bitmap[0] = 0x05;
            bitmap[1] = 0x01;
            Put32(map.data() + 1 + 4 * slot, slotPage[slot]);
        }
        const uint32_t bit = page % kReferenceMapPagesPerSlot;
        file.Page(slotPage[slot])[4 + bit / 8] |= static_cast<uint8_t>(1u << (bit % 8));
    }
    return map;
}

// The map of pages with free space: the last page only, as Access leaves it
// after appending. Readers do not use its content, but mdbtools looks the row up.
MapRow BuildFreeMap(PageFile& file, const std::vector<uint32_t>& pages)
{
    if (pages.empty())
        return MapRow{};
    return BuildUsageMap(file, {pages.back()});
}

struct Column {
    std::u16string name;
    uint8_t type = kTypeText;
    uint8_t flags = 0x02;
    bool fixed = false;
    // For Text, twice the character limit; 0 for memo and OLE.
    uint16_t length = 0;        // bytes
    bool longValue = false;     // memo or OLE: has its own long-value pages
    bool compressible = false;  // text or memo
    // Filled in by Layout:
    uint16_t varIndex = 0;
    // Byte offset inside the fixed area that follows the 2-byte column count. It is not used for
    // Booleans or variable columns.
    uint16_t fixedOffset = 0;
};

Column MakeFixed(std::u16string name, uint8_t type, uint16_t length, uint8_t flags)
{
    Column c;
    c.name = std::move(name);
    c.type = type;
    c.flags = flags;
    c.fixed = true;
    c.length = length;
    return c;
}

Column MakeVariable(std::u16string name, uint8_t type, uint16_t length, uint8_t flags)
{
    Column c;
    c.name = std::move(name);
    c.type = type;
    c.flags = flags;
    c.fixed = false;
    c.length = length;
    c.longValue = type == kTypeMemo || type == kTypeOle;
    c.compressible = type == kTypeText || type == kTypeMemo;
    return c;
}

// Columns with their positions in a row: fixed columns packed in column order
// (a Boolean lives in the null mask and takes no space), variable columns
// numbered in column order.
struct Layout {
    std::vector<Column> columns;
    uint16_t fixedSize = 0;
    uint16_t variableCount = 0;
    std::vector<size_t> variableColumns; // column numbers, by variable index

    explicit Layout(std::vector<Column> cols) : columns(std::move(cols))
    {
        // Example: columns Long, Text, Boolean, Double. The Long and the Double get fixed offsets
        // 0 and 4, fixedSize is 12 and variableCount is 1. The Text has varIndex 0; the Boolean
        // and the Double have varIndex 1.
        for (size_t i = 0; i < columns.size(); ++i) {
            Column& c = columns[i];
            if (c.fixed) {
                c.varIndex = variableCount;
                if (c.type != kTypeBoolean) {
                    c.fixedOffset = fixedSize;
                    fixedSize = static_cast<uint16_t>(fixedSize + c.length);
                }
            } else {
                c.varIndex = variableCount++;
                variableColumns.push_back(i);
            }
        }
    }
};

// One cell as stored: absent is NULL. Fixed columns hold exactly their length
// in bytes, a Boolean one byte (0 or 1), variable ones their encoded value.
using Cell = std::optional<Bytes>;

// A row is laid out in this order: the 2-byte column count, the fixed area, then the variable
// values back to back. When there are variable columns, it continues with the end offset of the
// variable data, each variable start in reverse order, and the variable count. The null mask, one
// bit per column, comes last. There must be one cell per column, and each non-Boolean fixed cell
// must hold exactly its column's length.
Bytes EncodeRow(const Layout& layout, const std::vector<Cell>& cells)
{
    const size_t columnCount = layout.columns.size();
    Bytes row;
    row.reserve(2 + layout.fixedSize + 64);
    Append16(row, static_cast<uint16_t>(columnCount));
    // NULL fixed columns keep the zero bytes from this resize.
    row.resize(2 + layout.fixedSize, 0);
    for (size_t i = 0; i < columnCount; ++i) {
        const Column& c = layout.columns[i];
        if (c.fixed && c.type != kTypeBoolean && cells[i])
            std::memcpy(row.data() + 2 + c.fixedOffset, cells[i]->data(), c.length);
    }
    std::vector<uint16_t> starts;
    starts.reserve(layout.variableCount);
    for (size_t column : layout.variableColumns) {
        // A NULL variable column still records a start, so it spans zero bytes; its clear mask bit
        // separates it from an empty value.
        starts.push_back(static_cast<uint16_t>(row.size()));
        if (cells[column])
            row.insert(row.end(), cells[column]->begin(), cells[column]->end());
    }
    // Example: a Long 7 and a Text "ab" give 02 00, then 07 00 00 00, then 61 00 62 00. After them
    // come 0A 00 (end), 06 00 (start), 01 00 (count) and the mask 03, 17 bytes in all.
    if (layout.variableCount > 0) {
        Append16(row, static_cast<uint16_t>(row.size()));
        for (size_t k = starts.size(); k-- > 0;)
            Append16(row, starts[k]);
        Append16(row, layout.variableCount);
    }
    const size_t maskStart = row.size();
    row.resize(maskStart + (columnCount + 7) / 8, 0);
    for (size_t i = 0; i < columnCount; ++i) {
        // A Boolean's value is its mask bit, so a NULL Boolean and false are stored the same way.
        const bool set = layout.columns[i].type == kTypeBoolean ? (cells[i] && (*cells[i])[0] != 0) : cells[i].has_value();
        if (set)
            row[maskStart + i / 8] |= static_cast<uint8_t>(1u << (i % 8));
    }
    return row;
}

// Row pointers (PageRow) to the map rows of one long-value column: the map of the pages it owns
// and the map of pages with free space.
struct LongValueMaps {
    uint32_t owned = 0;
    uint32_t free = 0;
};

// Serializes a table definition. It starts with a 63-byte head holding the row count, the column
// counts and the two map row pointers. Then come one 25-byte entry per column, the names as a byte
// length plus UTF-16LE, each long-value column's number with its map pointers, and FF FF to end.
// Bytes 2 to 7 stay zero until WriteTableDefinition fills them.
Bytes BuildTableDefinition(const Layout& layout, uint8_t tableType, uint32_t rowCount, uint32_t ownedMap,
                           uint32_t freeMap, const std::vector<LongValueMaps>& longValueMaps)
{
    const auto columnCount = static_cast<uint16_t>(layout.columns.size());
    Bytes t;
    t.reserve(63 + 25 * columnCount + 64 * columnCount);
    t.push_back(0x02);
    t.push_back(0x01);
    Append16(t, 0); // free space, set by WriteTableDefinition
    Append32(t, 0); // next page, set by WriteTableDefinition
    Append32(t, 0); // length, set below
    Append32(t, kAccessConstant);
    Append32(t, rowCount);
    Append32(t, 0); // next autonumber
    t.push_back(0x01);
    // Pads the head to byte 40, where the table type goes; the head ends at byte 63.
    t.resize(40, 0);
    t.push_back(tableType);
    Append16(t, columnCount);
    Append16(t, layout.variableCount);
    Append16(t, columnCount);
    Append32(t, 0); // logical indexes
    Append32(t, 0); // real indexes
    Append32(t, ownedMap);
    Append32(t, freeMap);
    for (uint16_t i = 0; i < columnCount; ++i) {
        const Column& c = layout.columns[i];
        t.push_back(c.type);
        Append32(t, kAccessConstant);
        Append16(t, i);
        Append16(t, c.varIndex);
        Append16(t, i);
        Append32(t, 0x0409); // sort order "General", version 0
        t.push_back(c.flags);
        t.push_back(c.compressible ? 0x01 : 0x00);
        Append32(t, 0);
        // Booleans and variable columns get offset 0; only fixed columns that hold bytes have a
        // real offset.
        Append16(t, c.fixed && c.type != kTypeBoolean ? c.fixedOffset : 0);
        Append16(t, c.length);
    }
    for (const Column& c : layout.columns) {
        Append16(t, static_cast<uint16_t>(c.name.size() * 2));
        for (char16_t ch : c.name)
            Append16(t, ch);
    }
    size_t next = 0;
    // longValueMaps is consumed in column order, one entry per long-value column, so it must list
    // them in that order; .at throws if the list is short.
    for (uint16_t i = 0; i < columnCount; ++i) {
        if (!layout.columns[i].longValue)
            continue;
        Append16(t, i);
        Append32(t, longValueMaps.at(next).owned);
        Append32(t, longValueMaps.at(next).free);
        ++next;
    }
    t.push_back(0xFF);
    t.push_back(0xFF);
    // The total length, FF FF included, goes into bytes 8 to 11.
    Put32(t.data() + 8, static_cast<uint32_t>(t.size()));
    return t;
}

// A definition longer than a page continues on pages of its own, each with
// an 8-byte header chaining it to the next.
void WriteTableDefinition(PageFile& file, uint32_t firstPage, const Bytes& definition)
{
    constexpr size_t kContinuationPayload = kPageSize - 8;
    std::vector<uint32_t> continuation;
    // Example: a 5000-byte definition puts 4096 bytes on its first page and the remaining 904
    // after the 8-byte header of one continuation page.
    if (definition.size() > kPageSize) {
        const size_t rest = definition.size() - kPageSize;
        const size_t count = (rest + kContinuationPayload - 1) / kContinuationPayload;
        // Continuation pages are allocated before the first page is addressed, since Allocate can
        // move every page.
        for (size_t i = 0; i < count; ++i)
            continuation.push_back(file.Allocate());
    }
    uint8_t* first = file.Page(firstPage);
    const size_t onFirst = std::min<size_t>(definition.size(), kPageSize);
    std::memcpy(first, definition.data(), onFirst);
    // A definition on one page reports 4096 less its length less 8 as free space, clamped at 0. A
    // definition that continues reports 0 on its first page.
    const long firstFree = static_cast<long>(kPageSize) - static_cast<long>(definition.size()) - 8;
    Put16(first + 2, static_cast<uint16_t>(continuation.empty() ? std::max(firstFree, 0L) : 0));
    Put32(first + 4, continuation.empty() ? 0 : continuation.front());
    size_t offset = onFirst;
    for (size_t i = 0; i < continuation.size(); ++i) {
        uint8_t* page = file.Page(continuation[i]);
        const size_t n = std::min(kContinuationPayload, definition.size() - offset);
        page[0] = 0x02;
        page[1] = 0x01;
        Put16(page + 2, static_cast<uint16_t>(std::max(static_cast<long>(kPageSize) - static_cast<long>(8 + n) - 8, 0L)));
        // The last continuation page points to 0, which ends the chain.
        Put32(page + 4, i + 1 < continuation.size() ? continuation[i + 1] : 0);
        std::memcpy(page + 8, definition.data() + offset, n);
        offset += n;
    }
}

// Writes a table's usage maps onto the map stream and its definition onto
// its page. longValuePages holds the long-value pages of each memo/OLE column.
void FinishTable(PageFile& file, RowStream& maps, uint32_t tdefPage, const Layout& layout, uint8_t tableType,
                 uint32_t rowCount, const std::vector<uint32_t>& dataPages,
                 const std::vector<std::vector<uint32_t>>& longValuePages)
{
    // Map rows go onto the maps stream in a fixed order: owned, then free, then the owned and free
    // maps of each long-value column. Building a reference map can allocate bitmap pages, so this
    // must run after all of the table's rows are placed.
    const MapRow owned = BuildUsageMap(file, dataPages);
    const MapRow free = BuildFreeMap(file, dataPages);
    const uint32_t ownedRow = maps.Add(owned.data(), owned.size());
    const uint32_t freeRow = maps.Add(free.data(), free.size());
    std::vector<LongValueMaps> longValueMaps;
    for (const auto& pages : longValuePages) {
        const MapRow lvOwned = BuildUsageMap(file, pages);
        const MapRow lvFree = BuildFreeMap(file, pages);
        LongValueMaps m;
        m.owned = maps.Add(lvOwned.data(), lvOwned.size());
        m.free = maps.Add(lvFree.data(), lvFree.size());
        longValueMaps.push_back(m);
    }
    WriteTableDefinition(file, tdefPage, BuildTableDefinition(layout, tableType, rowCount, ownedRow, freeRow, longValueMaps));
}

Column UserColumn(const ColumnDef& def)
{
    switch (def.type) {
    case ColumnType::Long:
        return MakeFixed(def.name, kTypeLong, 4, 0x03);
    case ColumnType::Double:
        return MakeFixed(def.name, kTypeDouble, 8, 0x03);
    case ColumnType::DateTime:
        return MakeFixed(def.name, kTypeDateTime, 8, 0x03);
    case ColumnType::Boolean:
        return MakeFixed(def.name, kTypeBoolean, 1, 0x03);
    case ColumnType::Text:
        // Length is in bytes, two per character, so text(255) gives 510.
        return MakeVariable(def.name, kTypeText, static_cast<uint16_t>(2 * def.textLength), 0x02);
    case ColumnType::Memo:
        return MakeVariable(def.name, kTypeMemo, 0, 0x02);
    }
    throw std::invalid_argument("unknown column type");
}

const char* TypeName(ColumnType type)
{
    switch (type) {
    case ColumnType::Long:
        return "Long";
    case ColumnType::Text:
        return "Text";
    case ColumnType::Memo:
        return "Memo";
    case ColumnType::Double:
        return "Double";
    case ColumnType::DateTime:
        return "DateTime";
    case ColumnType::Boolean:
        return "Boolean";
    }
    return "?";
}

// NULL fits every type. Otherwise the Value alternative must match the column type exactly, so an
// int32_t in a Double column is refused.
bool Fits(ColumnType type, const Value& v)
{
    if (std::holds_alternative<std::monostate>(v))
        return true;
    switch (type) {
    case ColumnType::Long:
        return std::holds_alternative<int32_t>(v);
    case ColumnType::Text:
    case ColumnType::Memo:
        return std::holds_alternative<std::u16string>(v);
    case ColumnType::Double:
        return std::holds_alternative<double>(v);
    case ColumnType::DateTime:
        return std::holds_alternative<DateTime>(v);
    case ColumnType::Boolean:
        return std::holds_alternative<bool>(v);
    }
    return false;
}

// User tables may not take these names, compared in ASCII case-folded form.
const char* const kSystemTableNames[] = {"MSysObjects", "MSysACEs", "MSysQueries", "MSysRelationships", "MSysAccessObjects"};

// The length counts UTF-16 code units, at most 64.
void CheckName(std::u16string_view name, const std::string& what)
{
    if (name.empty())
        throw std::invalid_argument(what + " has an empty name");
    if (name.size() > kMaxNameLength)
        throw std::invalid_argument(what + " \"" + Printable(name) + "\" has a name longer than 64 characters");
}

// Checks what the encoders later take for granted, so BuildDatabase can std::get each value
// without checking its type.
void Validate(const DatabaseDef& database)
{
    // The bounds are day serials; NaN and infinities fail isfinite before the comparisons.
    if (!std::isfinite(database.creationDate) || database.creationDate < -657434.0 || database.creationDate > 2958465.0)
        throw std::invalid_argument("the creation date is outside the years 100 to 9999");
    // 20 UTF-16 units fill exactly the 40-byte password area that WriteHeader masks.
    if (database.password && database.password->size() > kMaxPasswordLength)
        throw std::invalid_argument("the password is longer than 20 characters");
    // Each table name is compared case-folded with the system names and with every earlier table,
    // so "msysobjects", or "Data" after "DATA", is refused.
    std::vector<std::u16string> tableNames;
    for (const char* name : kSystemTableNames)
        tableNames.push_back(FoldCase(std::u16string(name, name + std::strlen(name))));
    for (const TableDef& table : database.tables) {
        CheckName(table.name, "a table");
        const std::string tableLabel = "table \"" + Printable(table.name) + "\"";
        const std::u16string folded = FoldCase(table.name);
        if (std::find(tableNames.begin(), tableNames.end(), folded) != tableNames.end())
            throw std::invalid_argument("the name of " + tableLabel + " is already taken");
        tableNames.push_back(folded);
        if (table.columns.empty() || table.columns.size() > 255)
            throw std::invalid_argument(tableLabel + " must have 1 to 255 columns");
        std::vector<std::u16string> columnNames;
        size_t memoColumns = 0;
        for (const ColumnDef& column : table.columns) {
            CheckName(column.name, "a column of " + tableLabel);
            const std::u16string foldedColumn = FoldCase(column.name);
            if (std::find(columnNames.begin(), columnNames.end(), foldedColumn) != columnNames.end())
                throw std::invalid_argument(tableLabel + " has two columns named \"" + Printable(column.name) + "\"");
            columnNames.push_back(foldedColumn);
            if (column.type == ColumnType::Text && (column.textLength < 1 || column.textLength > 255))
                throw std::invalid_argument("Text column \"" + Printable(column.name) + "\" of " + tableLabel +
                                            " must hold 1 to 255 characters");
            if (column.type == ColumnType::Memo)
                ++memoColumns;
        }
        // Each row must match the column count, and each value must match its column's type and,
        // for Text, its length in code units.
        for (size_t r = 0; r < table.rows.size(); ++r) {
            const auto& row = table.rows[r];
            const std::string rowLabel = "row " + std::to_string(r + 1) + " of " + tableLabel;
            if (row.size() != table.columns.size())
                throw std::invalid_argument(rowLabel + " has " + std::to_string(row.size()) + " values for " +
                                            std::to_string(table.columns.size()) + " columns");
            for (size_t c = 0; c < row.size(); ++c) {
                const ColumnDef& column = table.columns[c];
                if (!Fits(column.type, row[c]))
                    throw std::invalid_argument(rowLabel + ": column \"" + Printable(column.name) + "\" needs a " +
                                                TypeName(column.type) + " value");
                if (column.type == ColumnType::Text) {
                    if (const auto* s = std::get_if<std::u16string>(&row[c]);
                        s && s->size() > static_cast<size_t>(column.textLength))
                        throw std::invalid_argument(rowLabel + ": the text in column \"" + Printable(column.name) +
                                                    "\" is longer than " + std::to_string(column.textLength) +
                                                    " characters");
                }
            }
        }
    }
}

// Encodes one user value; memos longer than 64 bytes go to the column's long-value pages.
Cell EncodeValue(const ColumnDef& def, const Value& value, RowStream* longValues)
{
    // A NULL Boolean becomes one zero byte, which EncodeRow stores as a clear mask bit; any other
    // NULL is an absent cell.
    if (std::holds_alternative<std::monostate>(value))
        return def.type == ColumnType::Boolean ? Cell(Bytes{0}) : Cell();
    Bytes out;
    switch (def.type) {
    case ColumnType::Long:
        // Negative values keep their two's complement bits through the cast.
        Append32(out, static_cast<uint32_t>(std::get<int32_t>(value)));
        break;
    case ColumnType::Double:
        AppendDouble(out, std::get<double>(value));
        break;
    case ColumnType::DateTime:
        AppendDouble(out, std::get<DateTime>(value).days);
        break;
    case ColumnType::Boolean:
        out.push_back(std::get<bool>(value) ? 1 : 0);
        break;
    case ColumnType::Text:
        out = EncodeText(std::get<std::u16string>(value), true);
        break;
    case ColumnType::Memo: {
        const auto& text = std::get<std::u16string>(value);
        // Memos over 1024 characters are always stored raw.
        const Bytes data = EncodeText(text, text.size() <= kMemoCompressMaxChars);
        if (data.size() > kMaxLongValueLength)
            throw std::invalid_argument("a memo is longer than 16 MB");
        const auto length = static_cast<uint32_t>(data.size());
        // The top bits of the length word pick one of three forms. Up to 64 bytes are stored
        // inline after two zero words, with flag 0x80000000. Up to 4080 bytes become one row on
        // the column's long-value pages, with flag 0x40000000 and its row pointer. Anything longer
        // becomes a chain with no flag, pointing to the first chunk. longValues must be non-null
        // for a memo column.
        if (data.size() <= kMemoInlineMax) {
            Append32(out, length | 0x80000000u);
            Append32(out, 0);
            Append32(out, 0);
            out.insert(out.end(), data.begin(), data.end());
        } else if (data.size() <= kLongValueSingleMax) {
            Append32(out, length | 0x40000000u);
            Append32(out, longValues->Add(data));
            Append32(out, 0);
        } else {
            // A chain of chunks, each led by the pointer to the next; placed
            // last first so that every chunk knows its successor.
            uint32_t next = 0;
            // Example: 10000 bytes make 3 chunks of 4072, 4072 and 1856 bytes. Chunk 2 is added
            // with next 0, then chunk 1 pointing to it, then chunk 0 pointing to chunk 1, and the
            // length word points to chunk 0.
            const size_t chunks = (data.size() + kLongValueChunk - 1) / kLongValueChunk;
            Bytes chunk;
            for (size_t k = chunks; k-- > 0;) {
                const size_t begin = k * kLongValueChunk;
                const size_t end = std::min(data.size(), begin + kLongValueChunk);
                chunk.clear();
                Append32(chunk, next);
                chunk.insert(chunk.end(), data.begin() + static_cast<ptrdiff_t>(begin),
                             data.begin() + static_cast<ptrdiff_t>(end));
                next = longValues->Add(chunk);
            }
            Append32(out, length);
            Append32(out, next);
            Append32(out, 0);
        }
        break;
    }
    }
    return out;
}

// One catalog row. For a table, id is the number of its definition page.
struct CatalogEntry {
    uint32_t id;
    uint32_t parentId;
    std::u16string name;
    uint16_t type;
    uint32_t flags;
    std::array<uint8_t, 2> owner;
};

// The catalog's 17 columns. CatalogRow fills only the first eight; the rest stay NULL.
Layout CatalogLayout()
{
    return Layout({
        MakeFixed(u"Id", kTypeLong, 4, 0x13),
        MakeFixed(u"ParentId", kTypeLong, 4, 0x13),
        MakeVariable(u"Name", kTypeText, 510, 0x12),
        MakeFixed(u"Type", kTypeInteger, 2, 0x13),
        MakeFixed(u"DateCreate", kTypeDateTime, 8, 0x13),
        MakeFixed(u"DateUpdate", kTypeDateTime, 8, 0x13),
        MakeVariable(u"Owner", kTypeBinary, 510, 0x32),
        MakeFixed(u"Flags", kTypeLong, 4, 0x13),
        MakeVariable(u"Database", kTypeMemo, 0, 0x12),
        MakeVariable(u"Connect", kTypeMemo, 0, 0x12),
        MakeVariable(u"ForeignName", kTypeText, 510, 0x12),
        MakeVariable(u"RmtInfoShort", kTypeBinary, 510, 0x12),
        MakeVariable(u"RmtInfoLong", kTypeOle, 0, 0x12),
        MakeVariable(u"Lv", kTypeOle, 0, 0x12),
        MakeVariable(u"LvProp", kTypeOle, 0, 0x12),
        MakeVariable(u"LvModule", kTypeOle, 0, 0x12),
        MakeVariable(u"LvExtra", kTypeOle, 0, 0x12),
    });
}

Bytes CatalogRow(const Layout& layout, const CatalogEntry& e, double date)
{
    std::vector<Cell> cells(layout.columns.size());
    auto u32 = [](uint32_t v) {
        Bytes b;
        Append32(b, v);
        return b;
    };
    Bytes dateBytes;
    AppendDouble(dateBytes, date);
    cells[0] = u32(e.id);
    cells[1] = u32(e.parentId);
    cells[2] = EncodeText(e.name, true);
    cells[3] = Bytes{static_cast<uint8_t>(e.type), static_cast<uint8_t>(e.type >> 8)};
    // The creation date serves as both the creation date and the update date.
    cells[4] = dateBytes;
    cells[5] = dateBytes;
    cells[6] = Bytes(e.owner.begin(), e.owner.end());
    cells[7] = u32(e.flags);
    return EncodeRow(layout, cells);
}

// Fills page 0. Fields in bytes 0x18 to 0x97 are written in plain form first and XORed with
// kHeaderMask last, so any field placed in that range must be written before the final loop.
void WriteHeader(uint8_t* page, const DatabaseDef& database)
{
    static constexpr uint8_t kVersionBlock[24] = {0x00, 0x01, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
                                                  0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00};
    static constexpr uint8_t kTrailer[8] = {0x54, 0x06, 0x00, 0x00, 0x34, 0x2E, 0x30, 0x00};
    page[1] = 0x01;
    std::memcpy(page + 4, "Standard Jet DB", 16);
    Put32(page + 0x14, 1); // Jet 4
    std::memcpy(page + 0x18, kVersionBlock, sizeof kVersionBlock);
    Put16(page + 0x3C, 1252);
    Put32(page + 0x3E, 0); // no database key: pages are not encrypted
    // The password area: the UTF-16LE password (zero-padded) XOR the
    // creation date's whole days, repeated; all zeros after the XOR means none.
    uint8_t dateWord[4];
    // The whole days of the creation date as a 32-bit integer, low byte first. floor rounds toward
    // minus infinity, so -1.5 gives -2, stored as FE FF FF FF.
    Put32(dateWord, static_cast<uint32_t>(static_cast<int32_t>(std::floor(database.creationDate))));
    std::array<uint8_t, 40> password{};
    if (database.password)
        for (size_t i = 0; i < database.password->size(); ++i)
            Put16(password.data() + 2 * i, (*database.password)[i]);
    // Byte i of the 40 password bytes is XORed with date byte i mod 4.
    for (size_t i = 0; i < password.size(); ++i)
        page[0x42 + i] = password[i] ^ dateWord[i % 4];
    Put32(page + 0x6E, 0x0409);
    uint64_t bits = 0;
    // The creation date's 8 bytes, low byte first, at offset 0x72.
    std::memcpy(&bits, &database.creationDate, sizeof bits);
    for (int i = 0; i < 8; ++i)
        page[0x72 + i] = static_cast<uint8_t>(bits >> (8 * i));
    std::memcpy(page + 0x98, kTrailer, sizeof kTrailer);
    Put16(page + 0xE00, 0x0101);
    for (int i = 1; i < 256; ++i)
        Put16(page + 0xE00 + 2 * i, 0x0100);
    for (size_t i = 0; i < kHeaderMask.size(); ++i)
        page[0x18 + i] ^= kHeaderMask[i];
}

// Page 1: row 0 maps the free pages (none: every existing page is in use,
// every bit past the end is set), row 1 is an empty map.
void WriteGlobalMap(PageFile& file)
{
    // Must run after every other allocation, its own bitmap pages excepted, because it maps the
    // pages counted here.
    const uint32_t pageCount = file.Count();
    // Example: 1000 pages give (125 + 31) / 32 * 32 = 128 bitmap bytes, with bits 1000 to 1023 set
    // and pages 0 to 999 clear. Up to 512 pages the bitmap is the plain 64 bytes.
    size_t bitmapBytes = 64;
    if (pageCount > kInlineMapPages)
        bitmapBytes = ((pageCount + 7) / 8 + 31) / 32 * 32;
    Bytes map;
    // Up to 4000 bitmap bytes, that is up to 32000 pages, the map is inline with start page 0, so
    // its 5-byte prefix stays zero.
    if (bitmapBytes <= kGlobalMapMaxBytes) {
        map.assign(5 + bitmapBytes, 0);
        for (size_t bit = pageCount; bit < bitmapBytes * 8; ++bit)
            map[5 + bit / 8] |= static_cast<uint8_t>(1u << (bit % 8));
    } else {
        // Reference form: its own bitmap pages exist too, so count them first.
        uint32_t slots = (pageCount + kReferenceMapPagesPerSlot - 1) / kReferenceMapPagesPerSlot;
        // The map's own bitmap pages raise the page count and may need another slot. For example,
        // 32736 pages take 1 slot, but with that slot's page there are 32737, so 2 slots are
        // needed.
        while ((pageCount + slots + kReferenceMapPagesPerSlot - 1) / kReferenceMapPagesPerSlot > slots)
            ++slots;
        if (slots > kReferenceMapSlots)
            throw std::invalid_argument("the database is too large for the format's usage maps");
        std::vector<uint32_t> slotPages;
        for (uint32_t k = 0; k < slots; ++k)
            slotPages.push_back(file.Allocate());
        const uint32_t total = file.Count();
        map.assign(kMapRowLength, 0);
        map[0] = 0x01;
        for (uint32_t k = 0; k < slots; ++k) {
            uint8_t* page = file.Page(slotPages[k]);
            page[0] = 0x05;
            page[1] = 0x01;
            // Bitmap pages start with every bit set; the bits of pages that exist are then
            // cleared, matching the inline form.
            std::memset(page + 4, 0xFF, kPageSize - 4);
            for (uint32_t bit = 0; bit < kReferenceMapPagesPerSlot; ++bit) {
                const uint32_t p = k * kReferenceMapPagesPerSlot + bit;
                if (p >= total)
                    break;
                page[4 + bit / 8] &= static_cast<uint8_t>(~(1u << (bit % 8)));
            }
            Put32(map.data() + 1 + 4 * k, slotPages[k]);
        }
    }
    // Both rows fit on page 1 even with a 4000-byte bitmap, so no page is allocated after the
    // count.
    RowStream global(file, 1, 1u);
    global.Add(map);
    const MapRow empty{};
    global.Add(empty.data(), empty.size());
}

// Counts days on the proleptic Gregorian calendar from a fixed day. MakeDateTime uses only
// differences, so that day cancels out. Years are shifted to start in March so the leap day comes
// last.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: month 3 day 1 gives (0 + 2) / 5 = 0, and month 1 day 1 gives
    // (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    // Day within the 400-year era: 365 a year, plus one every fourth year, less one every
    // hundredth.
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

} // namespace

// Validates a Gregorian date and time. It returns the days since the serial's zero day, taken as a
// difference of two DaysFromCivil counts, plus the time as a fraction of a day.
DateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second)
{
    static constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 100 || year > 9999 || month < 1 || month > 12)
        throw std::invalid_argument("no such date");
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int monthDays = kMonthDays[month - 1] + (month == 2 && leap ? 1 : 0);
    if (day < 1 || day > monthDays)
        throw std::invalid_argument("no such date");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::invalid_argument("no such time of day");
    const int64_t serial = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                           DaysFromCivil(1899, 12, 30);
    const double fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Before day 0 the fraction is subtracted, so day -1 at 06:00 becomes -1.25, not -0.75.
    return DateTime{serial >= 0 ? static_cast<double>(serial) + fraction : static_cast<double>(serial) - fraction};
}

std::vector<uint8_t> BuildDatabase(const DatabaseDef& database)
{
    // Validation runs before any page is built, so type, name and length errors throw before any
    // allocation.
    Validate(database);

    PageFile file;
    // Only a capacity hint; pages beyond it are still allocated as needed.
    size_t estimate = 16 * kPageSize;
    for (const TableDef& table : database.tables)
        estimate += 2 * kPageSize + table.rows.size() * table.columns.size() * 16;
    file.Reserve(estimate);
    // Pages 0 to 7 exist up front so the fixed pages of the layout have their numbers, and user
    // tables start at page 8.
    for (int i = 0; i < 8; ++i)
        file.Allocate();

    // Fixed system entries. The ids of the system tables are the pages their definitions go on: 2,
    // 3, 4, 5 and 7.
    std::vector<CatalogEntry> catalog = {
        {0x0F000001, 0x0F000000, u"Tables", 3, 0x80000000u, {0xA7, 0x31}},
        {0x0F000002, 0x0F000000, u"Databases", 3, 0x80000000u, {0xA7, 0x31}},
        {0x0F000003, 0x0F000000, u"Relationships", 3, 0x80000000u, {0xA7, 0x31}},
        {0x10000000, 0x0F000002, u"MSysDb", 2, 0x80000000u, {0xA7, 0x31}},
        {2, 0x0F000001, u"MSysObjects", 1, 0x80000000u, {0xA7, 0x31}},
        {3, 0x0F000001, u"MSysACEs", 1, 0x80000000u, {0xA7, 0x31}},
        {4, 0x0F000001, u"MSysQueries", 1, 0x80000000u, {0xA7, 0x31}},
        {5, 0x0F000001, u"MSysRelationships", 1, 0x80000000u, {0xA7, 0x31}},
        {7, 0x0F000001, u"MSysAccessObjects", 1, 0x00000002u, {0xA6, 0x33}},
    };

    for (const TableDef& table : database.tables) {
        // A table's definition page and map page are allocated first, next to each other. Its data
        // pages and long-value pages then interleave as rows are added.
        const uint32_t tdefPage = file.Allocate();
        const uint32_t mapPage = file.Allocate();
        std::vector<Column> columns;
        for (const ColumnDef& def : table.columns)
            columns.push_back(UserColumn(def));
        const Layout layout(std::move(columns));

        // Data pages are owned by the definition page.
        RowStream data(file, tdefPage);
        std::vector<RowStream> longValues;
        std::vector<int> longValueOf(table.columns.size(), -1);
        longValues.reserve(table.columns.size());
        // One long-value stream per memo column, in column order, which is the order FinishTable
        // and BuildTableDefinition expect.
        for (size_t c = 0; c < table.columns.size(); ++c) {
            if (table.columns[c].type == ColumnType::Memo) {
                longValueOf[c] = static_cast<int>(longValues.size());
                longValues.emplace_back(file, kLongValueOwner);
            }
        }
        // Reused across rows. Validate ensures every row has one value per column, so each cell is
        // overwritten.
        std::vector<Cell> cells(table.columns.size());
        for (size_t r = 0; r < table.rows.size(); ++r) {
            const auto& row = table.rows[r];
            for (size_t c = 0; c < row.size(); ++c)
                cells[c] = EncodeValue(table.columns[c], row[c], longValueOf[c] >= 0 ? &longValues[longValueOf[c]] : nullptr);
            const Bytes encoded = EncodeRow(layout, cells);
            // Checked after encoding, when long memos have already moved out to their own pages.
            if (encoded.size() > kMaxRowLength)
                throw std::invalid_argument("row " + std::to_string(r + 1) + " of table \"" + Printable(table.name) +
                                            "\" takes " + std::to_string(encoded.size()) +
                                            " bytes; a row can take at most 4060");
            data.Add(encoded);
        }

        // Map rows go on the map page allocated with the definition, and spill to new pages only
        // if they do not fit.
        RowStream maps(file, 0, mapPage);
        std::vector<std::vector<uint32_t>> longValuePages;
        for (const RowStream& lv : longValues)
            longValuePages.push_back(lv.Pages());
        FinishTable(file, maps, tdefPage, layout, kUserTable, static_cast<uint32_t>(table.rows.size()), data.Pages(),
                    longValuePages);
        // The definition page number also serves as the table's catalog id.
        catalog.push_back({tdefPage, 0x0F000001, table.name, 1, 0, {0xA6, 0x33}});
    }

    // The catalog, then the system tables' definitions with their maps on page 6.
    const Layout catalogLayout = CatalogLayout();
    // The catalog's data pages come after all user tables; page 2 holds only its definition.
    RowStream catalogRows(file, 2);
    for (const CatalogEntry& entry : catalog)
        catalogRows.Add(CatalogRow(catalogLayout, entry, database.creationDate));

    // All system tables share page 6 for their map rows.
    RowStream systemMaps(file, 0, 6u);
    // One empty page list per long-value column, so BuildTableDefinition finds an entry for each;
    // empty lists give all-zero maps.
    auto emptyLongValues = [](const Layout& layout) {
        return std::vector<std::vector<uint32_t>>(
            static_cast<size_t>(std::count_if(layout.columns.begin(), layout.columns.end(), [](const Column& c) { return c.longValue; })));
    };
    FinishTable(file, systemMaps, 2, catalogLayout, kSystemTable, static_cast<uint32_t>(catalog.size()), catalogRows.Pages(),
                emptyLongValues(catalogLayout));

    const Layout aces({
        MakeFixed(u"ObjectId", kTypeLong, 4, 0x13),
        MakeVariable(u"SID", kTypeBinary, 510, 0x32),
        MakeFixed(u"ACM", kTypeLong, 4, 0x13),
        MakeFixed(u"FInheritable", kTypeBoolean, 1, 0x13),
    });
    FinishTable(file, systemMaps, 3, aces, kSystemTable, 0, {}, emptyLongValues(aces));

    const Layout queries({
        MakeFixed(u"ObjectId", kTypeLong, 4, 0x13),
        MakeFixed(u"Attribute", kTypeByte, 1, 0x13),
        MakeVariable(u"Order", kTypeBinary, 510, 0x12),
        MakeVariable(u"Name1", kTypeText, 510, 0x12),
        MakeVariable(u"Name2", kTypeText, 510, 0x12),
        MakeVariable(u"Expression", kTypeMemo, 0, 0x12),
        MakeFixed(u"Flag", kTypeInteger, 2, 0x13),
        MakeFixed(u"LvExtra", kTypeLong, 4, 0x13),
    });
    FinishTable(file, systemMaps, 4, queries, kSystemTable, 0, {}, emptyLongValues(queries));

    const Layout relationships({
        MakeVariable(u"szRelationship", kTypeText, 510, 0x12),
        MakeFixed(u"grbit", kTypeLong, 4, 0x13),
        MakeFixed(u"ccolumn", kTypeLong, 4, 0x13),
        MakeFixed(u"icolumn", kTypeLong, 4, 0x13),
        MakeVariable(u"szObject", kTypeText, 510, 0x12),
        MakeVariable(u"szColumn", kTypeText, 510, 0x12),
        MakeVariable(u"szReferencedObject", kTypeText, 510, 0x12),
        MakeVariable(u"szReferencedColumn", kTypeText, 510, 0x12),
    });
    FinishTable(file, systemMaps, 5, relationships, kSystemTable, 0, {}, emptyLongValues(relationships));

    const Layout accessObjects({
        MakeFixed(u"Data", kTypeComplexData, 3992, 0x03),
        MakeVariable(u"ID", kTypeLong, 4, 0x02),
    });
    FinishTable(file, systemMaps, 7, accessObjects, kUserTable, 0, {}, emptyLongValues(accessObjects));

    // The global map comes after every other allocation. The header comes last, because Page(0)
    // must be fetched after the final Allocate.
    WriteGlobalMap(file);
    WriteHeader(file.Page(0), database);
    return file.Release();
}

void WriteDatabase(const DatabaseDef& database, const std::filesystem::path& path)
{
    // The whole file is built in memory first, so an invalid definition throws before anything
    // touches the disk.
    const std::vector<uint8_t> bytes = BuildDatabase(database);

    std::filesystem::path temporary = path;
    // A random suffix lowers the chance that two writers to the same target share a temporary
    // file.
    temporary += ".partial-" + std::to_string(std::random_device{}());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            throw std::runtime_error("cannot create " + temporary.string());
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing before the check makes flush errors show in the stream state.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    std::error_code error;
    // The finished file is renamed onto path; if that fails, the temporary file is removed and the
    // error is reported with its message.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("cannot replace " + path.string() + ": " + error.message());
    }
}

} // namespace quvelin::mdbwriter
