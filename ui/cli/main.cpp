// quvelin-cli: the five steps from the command line, on the same core and
// database layer as the window.

#include "ui/cli/CommandLine.h"
#include "ui/cli/CliTexts.h"
#include "ui/cli/Run.h"
#include "db/Provider.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quvelin-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUVELIN_VERSION));
    // The reader stands beside this program, or where it is installed.
    quvelin::db::SetProgramFolder(QCoreApplication::applicationDirPath().toStdU16String());
    const auto parsed = quvelin::cli::ParseCommandLine(QCoreApplication::arguments().mid(1));
    if (const auto* reason = std::get_if<QString>(&parsed)) {
        std::fprintf(stderr, "%s\n\n%s", reason->toUtf8().constData(),
                     quvelin::cli::CliTexts::Usage().toUtf8().constData());
        return 2;
    }
    return quvelin::cli::Run(std::get<quvelin::cli::Request>(parsed), {});
}
