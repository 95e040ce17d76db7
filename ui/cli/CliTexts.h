/*
 * Declares static functions that each return one command line message as a QString, with no
 * instance needed, and translated through tr() under the CliTexts context.
 */
#pragma once
// The command line's own words; the words it shares with the window (errors
// of files, step reports and refusals) come from ui/Texts.

#include <QCoreApplication>
#include <QString>

namespace quvelin::cli {

// A plain class used only as a namespace for its static functions. Because it is not a QObject, it
// gets tr() from the macro below.
class CliTexts {
    // Gives the static members a tr() whose translation context is "CliTexts". Renaming the class
    // changes that context, and translations stored under the old name stop matching.
    Q_DECLARE_TR_FUNCTIONS(CliTexts)
public:
    static QString Usage();
    static QString Version();
    static QString UnknownCommand(const QString& command);
    static QString UnknownOption(const QString& option);
    static QString MissingValue(const QString& option);
    static QString MissingArguments(const QString& command);
    static QString TooManyArguments(const QString& command);
    static QString BadFields(const QString& value);
    static QString BadMode(const QString& value);
    static QString BadJobs(const QString& value);
    static QString NoSources(const QString& folder);
    static QString CannotWriteOutput(const QString& file);
    // done and total count files, perSecond is a rate that is shown with one decimal, and
    // secondsLeft is an estimate in whole seconds.
    static QString BatchProgress(int done, int total, double perSecond, int secondsLeft);
    static QString BatchDone(const QString& input, const QString& output);
    static QString BatchFailed(const QString& input, const QString& reason);
    static QString BatchSummary(int done, int failed);
    static QString NoOrders();
    static QString OrdersUnreadable(const QString& file);
    static QString OrdersNotUtf8(const QString& file);
    static QString OrdersTooManyLines(const QString& file);
    static QString TooFewToAnalyse();
    static QString InitialsLabel();
    static QString FinalsLabel();
    static QString TonesLabel();
    static QString BadLayout(const QString& value);
    static QString BadToneStyle(const QString& value);
    static QString BadFormat(const QString& format, const QString& command);
    static QString BadChars(const QString& value);
    static QString ToneTableUnreadable(const QString& file);
    static QString ToneTableNotUtf8(const QString& file);
};

} // namespace quvelin::cli
