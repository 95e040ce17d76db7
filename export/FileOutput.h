#pragma once
// Files are written beside their final name and renamed over it only when
// complete: a failed export leaves whatever was there before.

#include "core/Result.h"
#include "export/ExportError.h"

#include <QByteArray>
#include <QString>

namespace quvelin::exporting {

using ExportStatus = Status<ExportError>;

ExportStatus WriteFileAtomically(const QString& path, const QByteArray& bytes);

// A temporary file name beside `path` for libraries that write files by
// name; removed on destruction unless Commit() renamed it to `path`.
class TemporaryBeside {
public:
    explicit TemporaryBeside(const QString& path);
    ~TemporaryBeside();
    TemporaryBeside(const TemporaryBeside&) = delete;
    TemporaryBeside& operator=(const TemporaryBeside&) = delete;

    // The temporary name in the file system's encoding.
    const QByteArray& native() const { return native_; }
    ExportStatus Commit();

private:
    QString path_, temporary_;
    QByteArray native_;
    bool committed_ = false;
};

} // namespace quvelin::exporting
