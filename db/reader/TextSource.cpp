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

// The text of `bytes` in `encoding` (an iconv name), or the offset of the
// first byte that is not part of a character.
struct Decoded {
    std::u16string text;
    size_t badOffset = std::string::npos;
};

Decoded Decode(std::string_view bytes, const char* encoding)
{
    const iconv_t cd = iconv_open("UTF-16LE", encoding);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return Decoded{{}, 0};
    std::unique_ptr<void, IconvCloser> closer(cd);
    Decoded result;
    // No encoding takes fewer than one byte per UTF-16 code unit, nor makes
    // more than two code units of one byte.
    result.text.resize(bytes.size() + 1);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* outp = reinterpret_cast<char*>(result.text.data());
    size_t outLeft = result.text.size() * 2;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG) { // cannot happen with the room above; grown to be safe
            const size_t used = result.text.size() * 2 - outLeft;
            result.text.resize(result.text.size() * 2);
            outp = reinterpret_cast<char*>(result.text.data()) + used;
            outLeft = result.text.size() * 2 - used;
            continue;
        }
        result.badOffset = bytes.size() - inLeft; // EILSEQ, or EINVAL: cut in a character
        return result;
    }
    result.text.resize((result.text.size() * 2 - outLeft) / 2);
    return result;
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

TextFile DecodeFile(const std::string& bytes)
{
    std::string_view body = bytes;
    std::string encoding;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") {
        body.remove_prefix(3);
        if (std::optional<std::u16string> text = DecodeUtf8(body))
            return TextFile{std::move(*text), "UTF-8"};
        encoding = "UTF-8"; // to name the line with the bad bytes
    } else if (body.substr(0, 2) == "\xFF\xFE") {
        encoding = "UTF-16LE";
        body.remove_prefix(2);
    } else if (body.substr(0, 2) == "\xFE\xFF") {
        encoding = "UTF-16BE";
        body.remove_prefix(2);
    }
    if (encoding.empty()) {
        if (std::optional<std::u16string> text = DecodeUtf8(body))
            return TextFile{std::move(*text), "UTF-8"};
        encoding = Guess(body);
        if (encoding.empty() || encoding == "ASCII")
            encoding = "GB18030"; // what a Chinese table that is not UTF-8 most likely is
    }
    Decoded decoded = Decode(body, encoding.c_str());
    if (decoded.badOffset != std::string::npos) {
        const bool utf16 = encoding.rfind("UTF-16", 0) == 0;
        const size_t line = LineOf(body, decoded.badOffset, utf16);
        Finish(proto::kUndecodable, encoding + "\t" + std::to_string(line));
    }
    return TextFile{std::move(decoded.text), encoding};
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
        if (text[i] == u'"') {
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
        while (i < n && text[i] != separator && text[i] != u'\n' && text[i] != u'\r')
            value.push_back(text[i++]);
        if (column >= kMaxColumns && !value.empty())
            Finish(proto::kTableUnreadable, "columns");
        if (column < kMaxColumns && !value.empty())
            Put(sheet, column, value);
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
    const TextFile file = DecodeFile(ReadWhole(path));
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
