#include "db/Provider.h"
#include "ui/DataFolder.h"
#include "ui/PathText.h"
#include "ui/Startup.h"
#include "ui/Translation.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quvelin"));
    QApplication::setOrganizationName(QStringLiteral("Quvelin"));
    QApplication::setApplicationVersion(QStringLiteral(QUVELIN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("quvelin"));
    quvelin::ui::InstallTranslations(app);
    const std::filesystem::path programFolder = quvelin::ui::ToPath(QCoreApplication::applicationDirPath());
    // The reader is looked for beside the program (or in the installed libexec folder).
    quvelin::db::SetProgramFolder(programFolder);
    // For the package's test: start up, then quit as soon as the window is up.
    if (qEnvironmentVariableIsSet("QUVELIN_QUIT_AFTER_START"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    // `quvelin FILE`, as the desktop entry starts it for a file opened with it.
    const QStringList arguments = QCoreApplication::arguments();
    const QString startFile = arguments.size() > 1 ? arguments.at(1) : QString();
    return quvelin::ui::RunProgram(app, quvelin::ui::DataFolder(programFolder), startFile);
}
