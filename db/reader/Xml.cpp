#include "db/reader/Xml.h"

#include "db/reader/Answer.h"

#include <algorithm>

namespace quvelin::db::reader {

namespace proto = protocol;

namespace {

// Inflated bytes allowed for a whole file: sheets compress some ten to
// thirty times; two hundred times the file (and 64 MiB for any file) leaves
// room for the most repetitive sheet and still ends a zip bomb early.
uint64_t inflateLeft = 0;

// No sheet nests elements this deep (a rich-text run in a cell is at depth 6).
constexpr int kMostDepth = 64;

} // namespace

ZipArchive OpenZip(const char* path, uint64_t fileSize)
{
    inflateLeft = (uint64_t{64} << 20) + 200 * fileSize;
    int error = 0;
    ZipArchive zip(zip_open(path, ZIP_RDONLY, &error));
    if (!zip)
        Finish(proto::kCannotOpen, "zip");
    return zip;
}

bool HasEntry(zip_t* zip, const char* name) { return zip_name_locate(zip, name, ZIP_FL_NOCASE) >= 0; }

ZipEntryDevice::ZipEntryDevice(zip_t* zip, const std::string& name)
{
    const zip_int64_t index = zip_name_locate(zip, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0)
        Finish(proto::kCannotOpen, name);
    file_ = zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0);
    if (!file_) // encrypted entries, unknown compression, a damaged header
        Finish(proto::kCannotOpen, name);
    open(QIODevice::ReadOnly);
}

ZipEntryDevice::~ZipEntryDevice()
{
    if (file_)
        zip_fclose(file_);
}

qint64 ZipEntryDevice::readData(char* data, qint64 maxSize)
{
    const zip_int64_t n = zip_fread(file_, data, static_cast<zip_uint64_t>(maxSize));
    if (n < 0) // a damaged stream, or a checksum that does not match
        Finish(proto::kTableUnreadable, "inflate");
    if (static_cast<uint64_t>(n) > inflateLeft)
        Finish(proto::kTableUnreadable, "inflates beyond bound");
    inflateLeft -= static_cast<uint64_t>(n);
    return n == 0 ? -1 : n;
}

XmlPart::XmlPart(zip_t* zip, const std::string& name) : device_(zip, name), reader_(&device_)
{
    // Entities are only ever the five predefined ones in these parts.
    reader_.setNamespaceProcessing(true);
    reader_.setEntityExpansionLimit(0);
}

bool XmlPart::Next()
{
    for (;;) {
        switch (reader_.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth_ > kMostDepth)
                Finish(proto::kTableUnreadable, "nesting");
            return true;
        case QXmlStreamReader::EndElement:
            --depth_;
            return true;
        case QXmlStreamReader::Characters: return true;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference: Finish(proto::kTableUnreadable, "DTD");
        case QXmlStreamReader::EndDocument: return false;
        case QXmlStreamReader::Invalid: Finish(proto::kTableUnreadable, "XML");
        default: break; // declaration, comments, processing instructions
        }
    }
}

bool XmlPart::IsStart(std::u16string_view local) const
{
    return reader_.isStartElement() && reader_.name() == QStringView(local.data(), static_cast<qsizetype>(local.size()));
}

bool XmlPart::IsEnd(std::u16string_view local) const
{
    return reader_.isEndElement() && reader_.name() == QStringView(local.data(), static_cast<qsizetype>(local.size()));
}

QString XmlPart::Attribute(std::u16string_view local, std::u16string_view ns) const
{
    const QStringView name(local.data(), static_cast<qsizetype>(local.size()));
    const QStringView space(ns.data(), static_cast<qsizetype>(ns.size()));
    for (const QXmlStreamAttribute& a : reader_.attributes())
        if (a.name() == name && (space.isEmpty() ? a.namespaceUri().isEmpty() : a.namespaceUri().endsWith(space)))
            return a.value().toString();
    return {};
}

void XmlPart::Skip()
{
    const int depth = depth_;
    while (depth_ >= depth)
        if (!Next())
            Finish(proto::kTableUnreadable, "XML");
}

} // namespace quvelin::db::reader
