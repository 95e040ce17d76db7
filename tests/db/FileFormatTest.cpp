/*
 * Checks how a file's kind is judged from its first bytes and its name. JudgeFormat takes the head
 * bytes and the file name: the leading bytes decide Access, Zip and OLE2, and the name is used
 * only to accept text. HasAccessExtension and HasSupportedExtension look only at the final
 * extension, ignoring case.
 */
#include "db/FileFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace quvelin::db {
namespace {

TEST(FileFormat, JudgedByTheFirstBytesAndForTextByTheName)
{
    // Each case pairs the first bytes of a file and its name with the format expected.
    struct Case {
        std::string head;
        const char* name;
        FileFormat format;
    };
    // Heads with embedded NUL bytes are built with an explicit length, since a plain literal would
    // end at the first NUL. The last three cases show that text bytes under an Access name, a cut
    // magic, or a two-byte "PK" all give Unknown.
    const Case cases[] = {
        {std::string("\0\1\0\0Standard Jet DB\0", 20), "a.dat", FileFormat::Access},
        {std::string("\0\1\0\0Standard ACE DB\0", 20), "a.accdb", FileFormat::Access},
        {"PK\3\4\24\0\0\0", "readings.xlsx", FileFormat::Zip},
        {"PK\3\4\24\0\0\0", "readings.csv", FileFormat::Zip}, // the bytes win over the name
        {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", "old.xls", FileFormat::Ole2},
        {"ID,zimu\n", "readings.CSV", FileFormat::Text},
        {"ID\tzimu\n", "r.tsv", FileFormat::Text},
        {"", "empty.txt", FileFormat::Text},
        {"ID,zimu\n", "readings.mdb", FileFormat::Unknown},
        {std::string("\0\1\0\0Standard Jet", 16), "cut.mdb", FileFormat::Unknown},
        {"PK", "short.xlsx", FileFormat::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The string's characters are viewed as bytes for the span. The length comes from size(),
        // so embedded NULs are kept.
        const auto* bytes = reinterpret_cast<const uint8_t*>(c.head.data());
        EXPECT_EQ(JudgeFormat(std::span<const uint8_t>(bytes, c.head.size()), c.name), c.format);
    }
    // Case is ignored and a folder part is allowed. Only the last extension counts, as the
    // .mdb.csv case shows.
    EXPECT_TRUE(HasAccessExtension("x/A.MDB"));
    EXPECT_TRUE(HasAccessExtension("b.accdb"));
    EXPECT_FALSE(HasAccessExtension("c.mdb.csv"));
}

TEST(FileFormat, TheFileDialogOffersEveryKindTheReaderReads)
{
    // Upper and mixed case and a non-ASCII stem are all accepted.
    for (const char* name : {"a.mdb", "b.ACCDB", "读音.xlsx", "old.Xls", "c.ods", "d.csv", "e.tsv", "f.txt"})
        EXPECT_TRUE(HasSupportedExtension(name)) << name;
    // Refused: other office types, a backup suffix after a supported extension, a bare "mdb" with
    // no dot, and a name ending in .tmp.
    for (const char* name : {"a.docx", "b.xlsm", "c.csv.bak", "mdb", ".xlsx.tmp"})
        EXPECT_FALSE(HasSupportedExtension(name)) << name;
}

} // namespace
} // namespace quvelin::db
