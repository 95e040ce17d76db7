/*
 * Writes each export so that the target name is replaced only by a complete file. In-memory bytes
 * go through QSaveFile. Libraries that write by name get a hidden temporary file beside the target
 * instead, which Commit renames over it and the destructor otherwise removes.
 */
#include "export/FileOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quvelin::exporting {

ExportStatus WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ExportError{ExportError::CannotWrite, path, file.errorString()};
    // A short write fails too. Returning before commit lets QSaveFile drop its temporary, and the
    // old file stays.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return ExportError{ExportError::CannotWrite, path, file.errorString()};
    return {};
}

TemporaryBeside::TemporaryBeside(const QString& path) : path_(path)
{
    const QFileInfo info(path);
    // A hidden name in the target's directory, such as "/out/.list.xlsx.<12 characters>.part".
    temporary_ = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.')
               + QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".part");
    native_ = QFile::encodeName(temporary_);
}

TemporaryBeside::~TemporaryBeside()
{
    if (!committed_)
        QFile::remove(temporary_);
}

ExportStatus TemporaryBeside::Commit()
{
    // On failure committed_ stays false, so the destructor still removes the temporary.
    if (std::rename(native_.constData(), QFile::encodeName(path_).constData()) != 0)
        return ExportError{ExportError::CannotWrite, path_, QString::fromLocal8Bit(std::strerror(errno))};
    committed_ = true;
    return {};
}

} // namespace quvelin::exporting
