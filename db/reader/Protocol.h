#pragma once
// The reader's answer on its standard output, as the program decodes it.
// Plain data only: this header is shared by the reader (which links libmdb)
// and the database library (which must not).
//
// The answer is a sequence of frames; every frame is one tag byte, a
// little-endian u32 payload length and the payload. A complete answer ends
// with exactly one End or Failure frame; anything else (a short stream, an
// unknown tag, a bad length) means the reader did not finish and the file is
// treated as damaged.
//
// Requests are the command line:
//   quvelin-reader tables <file>          -> Table frames
// An Encoding frame may come first in any answer about a text file.
//   quvelin-reader fields <file> <table>  -> Field frames
//   quvelin-reader rows   <file> <table>  -> Field frames, perhaps a RowCount
//                                            frame, then Row frames

#include <cstdint>

namespace quvelin::db::protocol {

enum Tag : uint8_t {
    kTable = 'T',   // u8 TableKindCode, UTF-8 name
    kField = 'F',   // u8 ValueType (the column's), UTF-8 name
    kRow = 'R',     // one value per field, in field order (see ValueType)
    kRowCount = 'N', // u64: about how many Row frames follow (a hint for reserving room; may be wrong)
    kEnd = 'E',     // empty: the answer is complete
    kFailure = 'X', // u8 FailureCode, UTF-8 detail
    kEncoding = 'C', // text files: the name of the encoding the file was read in (UTF-8, GB18030, ...)
};

enum TableKindCode : uint8_t { kUserTable = 0, kSystemTable = 1, kSavedQuery = 2 };

// Each value in a Row frame is a ValueType byte followed by its bytes:
//   Null      nothing
//   Integer   i64
//   Double    f64 (IEEE bits)
//   Single    f32 (IEEE bits)
//   Money     i64, ten-thousandths
//   DateTime  f64, days since 1899-12-30, the fraction being the time of day
//   Boolean   u8, 0 or 1
//   Text      u32 length, UTF-8 bytes
//   Binary    u32 length, raw bytes
//   Text16    u32 length, UTF-16LE bytes (a Text field's value, unconverted)
// A Field frame carries the column's type, never Null or Text16. A column
// of type Any (a spreadsheet's, which has no declared type) holds values of
// every type, each carrying its own.
enum ValueType : uint8_t {
    kNull = 0,
    kInteger = 1,
    kDouble = 2,
    kSingle = 3,
    kMoney = 4,
    kDateTime = 5,
    kBoolean = 6,
    kText = 7,
    kBinary = 8,
    kText16 = 9,
    kAny = 10,
};

enum FailureCode : uint8_t {
    kBadRequest = 1,      // wrong command line
    kCannotOpen = 2,      // the file cannot be opened or is no Jet file
    kCatalogUnreadable = 3,
    kTableNotFound = 4,
    kTableUnreadable = 5, // definition or columns cannot be read
    kValueTooLong = 6,    // a text value exceeds the reader's buffer
    kUnsupportedFormat = 7, // no source reads files of this kind
    kNotATable = 8,       // the name is a saved query's, not a table's
    kSetupFailed = 9,     // the reader could not limit itself before reading
    kEncrypted = 10,      // a password protects the file
    kUndecodable = 11,    // a text file's bytes are no text in the encoding named by the detail
    kUnclosedQuote = 12,  // a text file's quoted value runs to its end; the detail is its line number
};

// Address-space limit the reader sets on itself before touching the file.
inline constexpr uint64_t kReaderAddressSpaceLimit = 2ull << 30;

// The longest a healthy read of a file of this size may take, in
// milliseconds. Measured: the reader starts, opens and lists a small file in
// about 2 ms, and reads 100,000 records (a 3.5 MB file) in about 50 ms, some
// 70 MB/s. This allows 5 s plus 1 s per 4 MiB, twenty times slower than
// that, so that a busy machine never cuts a healthy read short, while a
// reader stuck on a damaged file is stopped within seconds. The program
// kills the reader after this long; the reader also limits its own processor
// time to it, so that it ends even when nobody is left to kill it.
// A zip container (.xlsx, .ods) inflates ten to thirty times and its XML is
// parsed: measured, 100,000 readings in a 2.5 MB workbook take 0.8 s, some
// 3 MB/s of file. It is allowed 128 KiB/s, some twenty times slower (a
// shared machine under load was seen to need twelve); a zip bomb is stopped
// by the reader's bound on inflation, not by the clock, and the user may
// cancel any read.
inline constexpr uint64_t ReaderTimeoutMilliseconds(uint64_t fileSize, bool zipped = false)
{
    const uint64_t bytesPerSecond = zipped ? (128u << 10) : (4u << 20);
    return 5'000 + fileSize / (bytesPerSecond / 1000);
}

} // namespace quvelin::db::protocol
