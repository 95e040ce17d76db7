#pragma once
// The words the program says about its steps and about files it cannot read,
// shared by the window and the command line so that both say the same thing.
// Chinese is the source language; every text goes through tr().

#include "core/Findings.h"
#include "core/ReportTable.h"
#include "core/SortOrders.h"
#include "core/Steps.h"
#include "db/Error.h"
#include "project/Project.h"

#include <QCoreApplication>
#include <QString>

#include <string>

namespace quvelin::ui {

class Texts {
    Q_DECLARE_TR_FUNCTIONS(Texts)
public:
    // A database layer error, naming the file, table or field it is about.
    static QString Error(const db::Error& error);
    // A text file's encoding as the reader names it (UTF-8, GB18030, BIG5,
    // UTF-16LE, ...), for the user.
    static QString EncodingName(const std::string& encoding);
    // "文件编码：GB18030（简体中文）"
    static QString EncodingLine(const std::string& encoding);
    // The file dialog's filters for opening a table: all supported files,
    // then one per kind of file (db::SupportedFileKinds()), then all files.
    static QString OpenFileFilter();

    // A project file that could not be read or written.
    static QString ProjectError(const project::ProjectError& error);

    // The six items of a mode box, "韵－声－调" ... (U+FF0D between the keys).
    static QString Mode(SortMode mode);

    // Step 3's report: the counts of the three lists and the mode's text.
    static QString OrderReport(const OrderCounts& counts, const QString& modeText);
    // Step 4's report.
    static QString SortReport(int count);
    // Why step 4 or 5 did not run; empty for the silent refusal of step 2.
    static QString Refusal(StepRefusal refusal);

    static QString LoadSucceeded();          // step 1
    static QString NoDatabaseChosen();       // step 1 of method two without a path
    static QString ChosenFileMissing();      // the chosen file does not exist
    static QString ChosenConnected();        // a chosen database was opened
    static QString ChosenNotConnected();     // ... was not: the reason follows on the next line
    static QString DefaultNotConnected();    // the default database could not be opened at start-up

    // The data checker: the name of a finding's kind, of a field, and what
    // to do about a finding, naming its values.
    static QString KindName(FindingKind kind);
    static QString FieldName(FindingField field);
    static QString Suggestion(const Finding& finding);
    // The column titles and words of the checker's report tables (findings
    // and statistics), for the window, the command line and the exports.
    static ReportWords CheckReportWords();
};

} // namespace quvelin::ui
