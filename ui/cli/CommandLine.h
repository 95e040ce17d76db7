#pragma once
// What the user asked of quvelin-cli, read from its arguments.

#include <QString>
#include <QStringList>

#include "core/Syllabary.h"
#include "core/ToneTable.h"
#include "export/ExportOptions.h"

#include <optional>
#include <variant>

namespace quvelin::cli {

enum class Command { Help, Version, Tables, Fields, Inventory, Sorted, Syllabary, Check, Grid, Batch };

struct Request {
    Command command = Command::Help;
    QString file;
    QString table;                // empty: method one's table
    std::optional<QStringList> fields; // ID, character, initial, final, tone
    QString ordersFile;           // "-" for standard input
    std::optional<QString> initials, finals, tones; // inline lists
    int mode = 0;
    bool modeGiven = false;
    QString projectFile;          // a project that gives what is not given here
    bool crlf = false;
    bool json = false;

    // batch: the projects given, or a folder of source files
    QStringList projects;
    QString sourcesFolder;
    QString outFolder;            // empty: the current folder
    int jobs = 0;                 // 0: one per core
    // Exports.
    SyllabaryLayout layout = SyllabaryLayout::Seed;
    ToneStyle toneStyle = ToneStyle::Bracket;
    QString toneTableFile;
    bool keepBlankInitials = false;
    std::optional<exporting::Format> format; // else from the output's suffix, else txt
    QString output;                          // empty: standard output
    int chars = 3;                           // grid: characters per tone in a cell
    bool swap = false;                       // grid: finals as rows
};

// Everything after the program name. A wrong command line gives the reason,
// for the usage message.
std::variant<Request, QString> ParseCommandLine(const QStringList& arguments);

// The index of a mode given as a number or as its name, in Chinese
// ("韵－声－调") or in the user's language ("Final–Initial–Tone"), with
// full-width or ASCII hyphens or dashes, in any case; nullopt when it is
// neither.
std::optional<int> ParseMode(const QString& text);

// A tone style's command line word ("circled"); nullopt for any other.
std::optional<ToneStyle> ParseToneStyle(const QString& text);

} // namespace quvelin::cli
