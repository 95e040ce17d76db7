#pragma once
// Reading the XML parts of a zip container (.xlsx, .ods) safely: a part is
// inflated as it is parsed, never whole; all parts of one file together may
// not inflate beyond a bound set by the file's size (a zip bomb ends the
// read); a document type declaration, with which entities could expand
// without end, ends it too, as does nesting deeper than any sheet needs.

#include <zip.h>

#include <QIODevice>
#include <QXmlStreamReader>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quvelin::db::reader {

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipCloser>;

// Opens `path` read-only; a file libzip cannot open as a zip ends the read.
ZipArchive OpenZip(const char* path, uint64_t fileSize);
bool HasEntry(zip_t* zip, const char* name);

// One part of the container, inflated on demand.
class ZipEntryDevice final : public QIODevice {
public:
    ZipEntryDevice(zip_t* zip, const std::string& name);
    ~ZipEntryDevice() override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    zip_file_t* file_ = nullptr;
};

// A part's XML, token by token.
class XmlPart {
public:
    XmlPart(zip_t* zip, const std::string& name);

    // The next start or end element, with text in between; false at the end
    // of the document. Any error, a DTD, or nesting too deep ends the read.
    bool Next();
    QXmlStreamReader& reader() { return reader_; }
    bool IsStart(std::u16string_view local) const;
    bool IsEnd(std::u16string_view local) const;
    // The value of the attribute with this local name whose namespace ends
    // with `ns` (empty: no namespace, or any for an unprefixed name).
    QString Attribute(std::u16string_view local, std::u16string_view ns = {}) const;
    // Skips to the end of the element just started.
    void Skip();
    int Depth() const { return depth_; }

private:
    ZipEntryDevice device_;
    QXmlStreamReader reader_;
    int depth_ = 0;
};

} // namespace quvelin::db::reader
