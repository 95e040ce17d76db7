#include "ui/Startup.h"

#include "ui/AboutWindow.h"
#include "ui/DataModule.h"
#include "ui/MainWindow.h"
#include "ui/PathText.h"
#include "ui/ProjectCommands.h"

#include <QApplication>
#include <QLibraryInfo>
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

int RunProgram(QApplication& app, const std::filesystem::path& programFolder)
{
    if (!CreateForms(programFolder))
        return 1;
    FrmMain->Projects().RestoreSession();
    ShowMainWindow();
    const int status = app.exec();
    FrmMain->Projects().KeepSession();
    DestroyForms();
    return status;
}

} // namespace quvelin::ui
