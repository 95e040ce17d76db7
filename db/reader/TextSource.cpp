// Text tables (.csv, .tsv, .txt): the encoding found from a byte-order mark,
// else from the bytes being valid UTF-8, else by uchardet; decoded strictly
// (a byte that is no character in that encoding is an error, never a
// replacement character); values separated by the commonest of comma, tab
// and semicolon on the first line, quoted as RFC 4180 quotes them. Values
// are text, but for whole numbers (Put).

#include "core/Text.h"
#include "db/reader/Answer.h"
#include "db/reader/Sheet.h"
#include "db/reader/Source.h"

#include <uchardet/uchardet.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quvelin::db::reader {

namespace {

namespace proto = protocol;

std::string ReadWhole(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        Finish(proto::kCannotOpen, path);
    std::string bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        bytes.reserve(static_cast<size_t>(info.st_size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            Finish(proto::kCannotOpen, path);
        }
        if (n == 0)
            break;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

static_assert(sizeof(wchar_t) == 4, "iconv's WCHAR_T is taken to be UCS-4");

// Decodes `bytes` in `encoding` (an iconv name) into `text` when it is given,
// else only checks them. Returns the offset of the first byte that is not
// part of a character, or npos.
//
// iconv writes UCS-4 (WCHAR_T, its own internal form: one conversion step
// instead of two for UTF-16), a chunk at a time, so that no UCS-4 copy of
// the whole file is made.
size_t Decode(std::string_view bytes, const char* encoding, std::u16string* text)
{
    const iconv_t cd = iconv_open("WCHAR_T", encoding);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return 0;
    std::unique_ptr<void, IconvCloser> closer(cd);
    // Room for as many code units as there are bytes, which is enough for
    // every encoding a table comes in; grown should one make more.
    if (text)
        text->resize(bytes.size());
    char16_t* to = text ? text->data() : nullptr;
    wchar_t chunk[16384];
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* outp = reinterpret_cast<char*>(chunk);
        size_t outLeft = sizeof chunk;
        const size_t done = iconv(cd, &in, &inLeft, &outp, &outLeft);
        const int error = errno;
        const auto* const end = reinterpret_cast<const wchar_t*>(outp);
        if (to && 2 * static_cast<size_t>(end - chunk) > static_cast<size_t>(text->data() + text->size() - to)) {
            const size_t used = static_cast<size_t>(to - text->data());
            text->resize(used + 2 * static_cast<size_t>(end - chunk) + inLeft);
            to = text->data() + used;
        }
        if (to)
            for (const wchar_t* c = chunk; c < end; ++c) {
                const auto u = static_cast<char32_t>(*c);
                if (u < 0x10000) {
                    *to++ = static_cast<char16_t>(u);
                } else {
                    *to++ = static_cast<char16_t>(0xD800 + ((u - 0x10000) >> 10));
                    *to++ = static_cast<char16_t>(0xDC00 + ((u - 0x10000) & 0x3FF));
                }
            }
        if (done == static_cast<size_t>(-1) && error != E2BIG)
            return bytes.size() - inLeft; // EILSEQ, or EINVAL: cut in a character
    }
    if (text)
        text->resize(static_cast<size_t>(to - text->data()));
    return std::string::npos;
}

struct UchardetDeleter {
    void operator()(uchardet_t u) const { uchardet_delete(u); }
};

std::string Guess(std::string_view bytes)
{
    std::unique_ptr<std::remove_pointer_t<uchardet_t>, UchardetDeleter> detector(uchardet_new());
    if (!detector)
        return {};
    if (uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) != 0)
        return {};
    uchardet_data_end(detector.get());
    std::string name = uchardet_get_charset(detector.get());
    for (char& c : name)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    // GB2312 and GBK text is GB18030 text too; GB18030 reads every character
    // the narrower ones have, and more that a file said to be in them holds.
    if (name == "GB2312" || name == "GBK" || name == "GB18030" || name == "HZ-GB-2312")
        return "GB18030";
    return name;
}

// The line (from 1) of a byte offset, counted in line feeds; for UTF-16
// a line feed is the byte 0A beside a 00.
size_t LineOf(std::string_view bytes, size_t offset, bool utf16)
{
    size_t line = 1;
    for (size_t i = 0; i < offset && i < bytes.size(); ++i)
        if (bytes[i] == '\n' && (!utf16 || (i % 2 == 0 ? i + 1 < bytes.size() && bytes[i + 1] == 0 : bytes[i - 1] == 0)))
            ++line;
    return line;
}

struct TextFile {
    std::u16string text;
    std::string encoding;
};

// The file's encoding, and its text when `wantText`; without it the bytes
// are only checked, as thoroughly, so that a file that cannot be decoded is
// refused as soon as it is chosen at a fraction of the cost of decoding it.
TextFile DecodeFile(const std::string& bytes, bool wantText)
{
    std::string_view body = bytes;
    std::string encoding;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") {
        body.remove_prefix(3);
        encoding = "UTF-8";
    } else if (body.substr(0, 2) == "\xFF\xFE") {
        encoding = "UTF-16LE";
        body.remove_prefix(2);
    } else if (body.substr(0, 2) == "\xFE\xFF") {
        encoding = "UTF-16BE";
        body.remove_prefix(2);
    }
    if (encoding.empty() || encoding == "UTF-8") {
        if (!wantText && IsUtf8(body))
            return TextFile{{}, "UTF-8"};
        if (wantText)
            if (std::optional<std::u16string> text = DecodeUtf8(body))
                return TextFile{std::move(*text), "UTF-8"};
    }
    if (encoding.empty()) {
        encoding = Guess(body);
        if (encoding.empty() || encoding == "ASCII")
            encoding = "GB18030"; // what a Chinese table that is not UTF-8 most likely is
    }
    TextFile file{{}, encoding};
    const size_t bad = Decode(body, encoding.c_str(), wantText ? &file.text : nullptr);
    if (bad != std::string::npos) {
        const bool utf16 = encoding.rfind("UTF-16", 0) == 0;
        Finish(proto::kUndecodable, encoding + "\t" + std::to_string(LineOf(body, bad, utf16)));
    }
    return file;
}

char16_t Separator(std::u16string_view text, bool tsv)
{
    size_t commas = 0, tabs = 0, semicolons = 0;
    bool quoted = false;
    for (char16_t c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\n' || c == u'\r')
            break;
        else if (c == u',')
            ++commas;
        else if (c == u'\t')
            ++tabs;
        else if (c == u';')
            ++semicolons;
    }
    if (tsv && tabs > 0)
        return u'\t';
    if (tabs > commas && tabs >= semicolons)
        return u'\t';
    if (semicolons > commas)
        return u';';
    return u',';
}

// A whole number written as a number is written: no sign but a minus, no
// leading zero, no more digits than fit. Such a value is passed on as a
// number, so that IDs order as numbers do; its text stays the same.
bool CanonicalInteger(std::u16string_view v, int64_t& value)
{
    const size_t sign = !v.empty() && v[0] == u'-' ? 1 : 0;
    const size_t digits = v.size() - sign;
    if (digits == 0 || digits > 18 || (v[sign] == u'0' && (digits > 1 || sign)))
        return false;
    int64_t n = 0;
    for (size_t i = sign; i < v.size(); ++i) {
        if (v[i] < u'0' || v[i] > u'9')
            return false;
        n = n * 10 + (v[i] - u'0');
    }
    value = sign ? -n : n;
    return true;
}

void Put(Sheet& sheet, uint32_t column, std::u16string_view value)
{
    int64_t number = 0;
    if (CanonicalInteger(value, number))
        sheet.Integer(column, number);
    else
        sheet.Text(column, value);
}

// RFC 4180, read leniently where nothing is lost: text after a closing
// quote is kept, a quote inside an unquoted value is a character; CR LF, LF
// and CR all end a record. A quote never closed is an error: it would
// swallow the rest of the file into one value.
void Parse(std::u16string_view text, char16_t separator, Sheet& sheet)
{
    size_t i = 0, line = 1;
    const size_t n = text.size();
    uint32_t column = 0;
    std::u16string value;
    while (i < n) {
        value.clear();
        const bool quoted = text[i] == u'"';
        if (quoted) {
            const size_t startLine = line;
            ++i;
            for (;;) {
                if (i >= n)
                    Finish(proto::kUnclosedQuote, std::to_string(startLine));
                const char16_t c = text[i++];
                if (c == u'"') {
                    if (i < n && text[i] == u'"') {
                        value.push_back(u'"');
                        ++i;
                        continue;
                    }
                    break;
                }
                if (c == u'\n' || (c == u'\r' && !(i < n && text[i] == u'\n')))
                    ++line;
                value.push_back(c);
            }
        }
        const size_t start = i;
        while (i < n && text[i] != separator && text[i] != u'\n' && text[i] != u'\r')
            ++i;
        std::u16string_view whole = text.substr(start, i - start);
        if (quoted) { // most values are not: those are not copied
            value.append(whole);
            whole = value;
        }
        if (column >= kMaxColumns && !whole.empty())
            Finish(proto::kTableUnreadable, "columns");
        if (column < kMaxColumns && !whole.empty())
            Put(sheet, column, whole);
        if (i < n && text[i] == separator) {
            ++i;
            ++column;
            if (i == n)
                sheet.EndRow();
            continue;
        }
        if (i < n && text[i] == u'\r') {
            ++i;
            if (i < n && text[i] == u'\n')
                ++i;
        } else if (i < n && text[i] == u'\n') {
            ++i;
        }
        ++line;
        column = 0;
        sheet.EndRow();
    }
}

} // namespace

void AnswerFromText(Request request, const char* path, const char* table)
{
    const TextFile file = DecodeFile(ReadWhole(path), request != Request::Tables);
    out.Frame(proto::kEncoding, file.encoding);
    const std::filesystem::path name(path);
    const std::u16string stem = QueryableName(FromUtf8(name.stem().string()));
    if (request == Request::Tables) {
        out.Frame(proto::kTable, std::string(1, static_cast<char>(proto::kUserTable)) + ToUtf8(stem));
        return;
    }
    if (!SameTableName(FromUtf8(table), stem))
        Finish(proto::kTableNotFound, table);
    std::string ext = name.extension().string();
    for (char& c : ext)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    Sheet sheet;
    sheet.Reserve(file.text.size() * 3);
    Parse(file.text, Separator(file.text, ext == ".tsv"), sheet);
    sheet.Answer(request, proto::kAny);
}

} // namespace quvelin::db::reader
