#include "ui/Startup.h"

#include "ui/AboutWindow.h"
#include "ui/DataModule.h"
#include "ui/DatabaseChoice.h"
#include "ui/MainWindow.h"
#include "ui/PathText.h"
#include "ui/MethodTab.h"
#include "ui/ProjectCommands.h"
#include "ui/StepRunner.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>

namespace quvelin::ui {

bool CreateForms(const std::filesystem::path& programFolder)
{
    FrmDTM = new TFrmDTM;
    if (!FrmDTM->DataModuleCreate(programFolder)) {
        delete FrmDTM;
        FrmDTM = nullptr;
        return false;
    }
    FrmMain = new TFrmMain(FrmDTM->ADOConnection1, FromPath(programFolder));
    Frmsm = new TFrmsm(FrmMain);
    Frmsm->hide();
    return true;
}

void ShowMainWindow()
{
    FrmMain->AdvPageControl1->setCurrentIndex(0);
    FrmMain->showMaximized();
}

void DestroyForms()
{
    delete FrmMain; // owns the About window
    FrmMain = nullptr;
    Frmsm = nullptr;
    delete FrmDTM;
    FrmDTM = nullptr;
}

void OpenStartFile(const QString& file)
{
    // A path relative to the folder the program was started in, as a shell gives it.
    const QString path = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    if (QFileInfo(path).suffix().compare(QLatin1String("quvelin"), Qt::CaseInsensitive) == 0) {
        FrmMain->Projects().Open(path);
        return;
    }
    FrmMain->AdvPageControl1->setCurrentIndex(1);
    DatabaseChoice* choice = FrmMain->Tab(1).Choice();
    FrmMain->Runner().Run([&] { choice->OpenFile(path, false); });
}

int RunProgram(QApplication& app, const std::filesystem::path& programFolder, const QString& startFile)
{
    if (!CreateForms(programFolder))
        return 1;
    FrmMain->Projects().RestoreSession();
    ShowMainWindow();
    // From the message loop, as a file opened later would be: a message about
    // the file comes up over a window that is already there.
    if (!startFile.isEmpty())
        QTimer::singleShot(0, FrmMain, [startFile] { OpenStartFile(startFile); });
    const int status = app.exec();
    FrmMain->Projects().KeepSession();
    DestroyForms();
    return status;
}

} // namespace quvelin::ui
