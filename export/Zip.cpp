/*
 * Builds a zip archive from named in-memory parts in a temporary file beside the target, and
 * commits that file only after libzip has finished writing it. Any earlier failure returns an
 * ExportError and discards the handle.
 */
#include "export/Zip.h"

#include <zip.h>

#include <memory>

namespace quvelin::exporting {

namespace {
struct Discard {
    // zip_discard frees the archive without writing it, so an early return leaves no half-built
    // archive behind.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, Discard>;

QString ZipMessage(zip_t* z) { return QString::fromLocal8Bit(zip_strerror(z)); }
} // namespace

ExportStatus WriteZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& parts)
{
    TemporaryBeside temporary(path);
    int code = 0;
    ZipHandle zip(zip_open(temporary.native().constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString message = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        return ExportError{ExportError::CannotWrite, path, message};
    }
    // The parts' bytes stay in `parts` until zip_close reads them.
    for (const auto& [name, bytes] : parts) {
        // A freep of 0 leaves the buffer owned by the QByteArray, and libzip reads it only at
        // zip_close.
        zip_source_t* source = zip_source_buffer(zip.get(), bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
        if (!source)
            return ExportError{ExportError::ZipFailed, path, ZipMessage(zip.get())};
        if (zip_file_add(zip.get(), name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // A source that zip_file_add rejects is not taken over, so it is freed here.
            zip_source_free(source);
            return ExportError{ExportError::ZipFailed, path, ZipMessage(zip.get())};
        }
    }
    if (zip_close(zip.get()) != 0)
        return ExportError{ExportError::ZipFailed, path, ZipMessage(zip.get())};
    // A successful zip_close has already freed the handle, so the handle must not reach
    // zip_discard.
    zip.release(); // closed
    return temporary.Commit();
}

} // namespace quvelin::exporting
