#pragma once
// The words the program says about its steps and about files it cannot read,
// shared by the window and the command line so that both say the same thing.
// Chinese is the source language; every text goes through tr().

#include "core/Findings.h"
#include "core/ReportTable.h"
#include "core/SortOrders.h"
#include "core/Steps.h"
#include "core/Syllabary.h"
#include "core/ToneTable.h"
#include "export/ExportError.h"
#include "export/ExportOptions.h"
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
    // The default database `file` is not in `folder`, where it was looked for.
    static QString DefaultMissing(const QString& file, const QString& folder);

    // The data checker: the name of a finding's kind, of a field, and what
    // to do about a finding, naming its values.
    static QString KindName(FindingKind kind);
    static QString FieldName(FindingField field);
    static QString Suggestion(const Finding& finding);
    // The column titles and words of the checker's report tables (findings
    // and statistics), for the window, the command line and the exports.
    static ReportWords CheckReportWords();
    // The names of the report's two sheets in an exported workbook.
    static QString FindingsSheetName();
    static QString StatisticsSheetName();
    // Why step 4 leaves an entry out: each LeftOutReason bit set in
    // `reasons`, naming the value that is not in its order list.
    static QString LeftOutReasons(uint8_t reasons, const QString& initial, const QString& final, const QString& tone);
    // The link after step 4 to the entries it left out.
    static QString LeftOutLink(size_t count);
    // The 工具 menu: the checker, the normaliser and its undo.
    static QString ToolsMenu();
    static QString CheckCommand();
    static QString NormaliseCommand();
    static QString UndoNormaliseCommand();
    static QString NothingToCheck();
    // A report or list that could not be saved.
    static QString ExportFailed(const QString& path);

    // Exports: titles, the tone legend, what the sort left out, errors and
    // the names of the choices.
    static QString SyllabaryTitle();  // 同音字汇
    static QString SortedListTitle(); // 排序字表
    static QString GridTitle();       // 声韵调配合表
    static QString Total();           // 合计, the grid's totals
    static QString NoteColumn();      // 注释, the sorted list's column of glosses
    // "调类：①阴平 55 ②阳平 21 …"; empty for an empty legend.
    static QString ToneLegend(const std::vector<LegendItem>& legend);
    // How many entries were taken and how many left out, and why.
    static QString LeftOutNote(size_t taken, const LeftOutSummary& leftOut, size_t blankInitialsKept);
    static QString ExportError(const exporting::ExportError& error);
    static QString ToneTableError(const quvelin::ToneTableError& error, const QString& file);
    static QString LayoutName(SyllabaryLayout layout);
    static QString ToneStyleName(ToneStyle style);
    static QString FormatName(exporting::Format format); // for file dialogs: "Word 文档 (*.docx)"
    // The words of the export, tone table, grid and print windows.
    static QString ExportSyllabaryTitle(); // 导出同音字汇
    static QString ExportSortedTitle();    // 导出排序字表
    static QString FormatLabel();
    static QString LayoutLabel();
    static QString ToneStyleLabel();
    static QString EditToneTable();
    static QString KeepBlankInitials();
    static QString FileLabel();
    static QString Browse();
    static QString NoFileName();
    static QString Exported(const QString& path, const QString& note);
    static QString ToneTableTitle();
    static QString ToneValue();
    static QString ToneNumber();
    static QString ToneName();
    static QString ToneTableInvalid(int row); // a row whose number is not 1 to 99, or whose value repeats
    static QString SwapRowsAndColumns();
    static QString CharsPerCell();
    static QString ExportGrid();
};

} // namespace quvelin::ui
