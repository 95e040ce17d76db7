// quvelin-cli: the five steps from the command line, on the same core and
// database layer as the window.

#include "ui/cli/CommandLine.h"
#include "ui/cli/CliTexts.h"
#include "ui/cli/Run.h"
#include "db/Provider.h"
#include "ui/Translation.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace {

// PDF and OpenDocument are laid out with fonts, which only a GUI
// application has; it runs on the offscreen platform, never on a display.
bool NeedsFonts(const QStringList& arguments)
{
    const auto parsed = quvelin::cli::ParseCommandLine(arguments);
    const auto* request = std::get_if<quvelin::cli::Request>(&parsed);
    return request && request->format
        && (*request->format == quvelin::exporting::Format::Pdf || *request->format == quvelin::exporting::Format::Odt);
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    std::unique_ptr<QCoreApplication> app;
    if (NeedsFonts(arguments)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("quvelin-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUVELIN_VERSION));
    quvelin::ui::InstallTranslations(*app);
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
