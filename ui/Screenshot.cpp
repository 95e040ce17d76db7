// Takes the picture of the main window for the README: starts the program
// beside the demo database, runs the five steps on tab 1 with every message
// answered at once, and saves the window as a PNG.
//
//   quvelin-screenshot <output.png> [tab2]
//
// With "tab2" it pictures the second tab as it opens, without any step.

#include "ui/Main.h"
#include "ui/MessageBox.h"
#include "ui/Startup.h"

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quvelin"));
    const bool tabTwo = argc == 3 && QByteArray(argv[2]) == "tab2";
    if (argc != 2 && !tabTwo) {
        std::fprintf(stderr, "usage: quvelin-screenshot <output.png> [tab2]\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);

    QStringList messages;
    quvelin::ui::MessageBox::setHook([&](const QString& text) { messages << text; });
    if (!quvelin::ui::CreateForms(QCoreApplication::applicationDirPath().toStdU16String())) {
        std::fprintf(stderr, "quvelin-screenshot: the demo database fangyan.mdb is missing beside the program\n");
        return 1;
    }
    quvelin::ui::ShowMainWindow();
    if (!QTest::qWaitForWindowExposed(FrmMain)) {
        std::fprintf(stderr, "quvelin-screenshot: the window was never shown\n");
        return 1;
    }
    if (tabTwo)
        FrmMain->AdvPageControl1->setCurrentIndex(1);
    for (QPushButton* step : {FrmMain->CnnBtn, FrmMain->AnalysisSYD_Btn, FrmMain->ReadSortArray_Btn,
                              FrmMain->Sort_Btn, FrmMain->Generation_spbBtn})
        if (!tabTwo)
            step->click();
    QTest::qWait(500); // let the panes lay out their text
    for (const QString& message : messages)
        std::fprintf(stderr, "message: %s\n", message.toUtf8().constData());

    const QPixmap picture = FrmMain->grab();
    const bool saved = picture.save(output, "PNG");
    quvelin::ui::DestroyForms();
    if (!saved) {
        std::fprintf(stderr, "quvelin-screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
