#pragma once
// A file's bytes and modification time, to show that the program left it
// exactly as it was.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>

struct FileState {
    QByteArray bytes;
    timespec mtime{};
    static FileState Of(const QString& path)
    {
        FileState state;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            state.bytes = file.readAll();
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) == 0)
            state.mtime = info.st_mtim;
        return state;
    }
    bool operator==(const FileState& o) const
    {
        return bytes == o.bytes && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
    }
};
