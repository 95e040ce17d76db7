#include "ui/Startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quvelin"));
    quvelin::ui::InstallChineseTranslation(app);
    return quvelin::ui::RunProgram(app, QCoreApplication::applicationDirPath().toStdU16String());
}
