#pragma once
// What can go wrong while writing an export, for the window and the command
// line to put into words. A failed export leaves no file behind and never
// touches a file that was there before.

#include <QString>

namespace quvelin::exporting {

struct ExportError {
    enum Kind {
        CannotWrite,     // the file or its temporary sibling could not be written
        ZipFailed,       // the zip library refused (detail: its message)
        SpreadsheetFailed, // the spreadsheet library refused (detail: its message)
        DocumentFailed,  // Qt's document writer refused
        NotText,         // a binary format asked for without a file name
        SameAsSource,    // the output is the database being read
        Unsupported,     // the format is not one this kind of export writes
    };
    Kind kind;
    QString path;
    QString detail;
};

} // namespace quvelin::exporting
