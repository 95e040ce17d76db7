#include "db/Provider.h"
#include "ui/PathText.h"
#include "ui/Startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quvelin"));
    quvelin::ui::InstallChineseTranslation(app);
    const std::filesystem::path programFolder = quvelin::ui::ToPath(QCoreApplication::applicationDirPath());
    // The reader is looked for beside the program (or in the installed libexec folder).
    quvelin::db::SetProgramFolder(programFolder);
    return quvelin::ui::RunProgram(app, programFolder);
}
