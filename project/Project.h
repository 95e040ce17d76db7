#pragma once
// A project file (.quvelin): what a user set up for one dialect point, kept
// so that closing the window loses nothing. UTF-8 JSON a person can read,
// with a format version; keys this version does not know (written by a newer
// one) are kept and written back unchanged.

#include "core/Result.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace quvelin::project {

// What one method tab holds that a project keeps.
struct TabState {
    QString source;                   // absolute path of the data file; empty for none
    QString table;
    QStringList fields;               // ID, character, initial, final, tone: five names or none
    QString noteField;                // the notes field; empty for none
    QString initials, finals, tones;  // the order panes' texts exactly as typed
    int mode = 0;                     // 0 to 5

    friend bool operator==(const TabState&, const TabState&) = default;
};

// One tone value's category, as the tone table dialog sets it (55 -> 1 阴平).
struct ToneCategory {
    QString value;
    int number = 0;
    QString name;

    friend bool operator==(const ToneCategory&, const ToneCategory&) = default;
};

struct Project {
    TabState tab;
    std::vector<ToneCategory> toneTable;
    QJsonObject exportOptions; // the export choices, kept as the window wrote them
    QJsonObject original;      // the file as read, whose unknown keys are written back
};

enum class ProjectErrorCode {
    CannotRead,  // args: file
    TooLarge,    // args: file
    NotAProject, // args: file, what is wrong
    CannotWrite, // args: file, the system's reason
};

struct ProjectError {
    ProjectErrorCode code;
    QString file;
    QString detail;

    friend bool operator==(const ProjectError&, const ProjectError&) = default;
};

inline constexpr int kProjectVersion = 1;
inline constexpr qint64 kMaxProjectBytes = 16 << 20; // a project is a few kilobytes

// Reads a project; the source path comes back absolute. Never changes the
// file. A file that is not a project, or is damaged, is an error; nothing
// else is touched.
Result<Project, ProjectError> ReadProject(const QString& file);

// Writes a project, the source path relative to the project file when the
// source lies beside or below it, through a temporary file renamed into
// place: the old file stays whole if anything fails.
Status<ProjectError> WriteProject(const Project& project, const QString& file);

// The JSON form of one tab, also used for the session kept between runs.
QJsonObject TabToJson(const TabState& tab, QJsonObject into = {});
// nullopt-like failure is reported through `problem` (empty when all is well).
TabState TabFromJson(const QJsonObject& json, QString& problem);

} // namespace quvelin::project
