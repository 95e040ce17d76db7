// Takes pictures of the program for the README and for looking the window
// over: starts the program beside the demo databases, drives it with every
// message answered at once (except in the "message" scene), and saves a PNG.
//
//   quvelin-screenshot <output.png> [scene]
//
// Scenes:
//   tab1        (default) the main window after the five steps on tab 1
//   tab2        the second tab as it opens, before any step
//   tab2-steps  the five steps on tab 2 with putonghua.mdb chosen in the file
//               dialog, table 常用字表
//   glyphs      tab 1 after its steps, with a line of IPA and rare CJK
//               characters in the result pane, to see that they render
//   about       the whole screen with the About window open
//   message     the whole screen with a real message box up (step 3's report)
//   open-dialog the whole screen with the real file dialog of 选择数据库 up
//   font-dialog the whole screen with the real font dialog of 字体 up
//   file-menu   tab 1 after its steps, with the 文件 menu open
//   export-dialog the whole screen with the real dialog of 导出同音字汇… up
//   print-preview the whole screen with the real preview of 打印预览… up
//   left-out    tab 1 after its steps, then one tone taken out of its pane
//               and steps 3 and 4 again: the link to what the sort left out
//   left-out2   the same on tab 2 (putonghua.mdb)
//   check       the whole screen with 工具 → 数据检查… open over tab 1

#include "ui/FileDialog.h"
#include "ui/LineView.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/Startup.h"
#include "ui/Translation.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QPlainTextEdit>
#include <QTimer>

#include <cstdio>

namespace {

template <class T = QPushButton>
T* Control(const char* name)
{
    return FrmMain->findChild<T*>(QString::fromLatin1(name));
}

QPixmap GrabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0);
}

void RunTabOneSteps()
{
    for (QPushButton* step : {Control("CnnBtn"), Control("AnalysisSYD_Btn"), Control("ReadSortArray_Btn"),
                              Control("Sort_Btn"), Control("Generation_spbBtn")})
        step->click();
}

bool RunTabTwoSteps()
{
    FrmMain->AdvPageControl1->setCurrentIndex(1);
    quvelin::ui::FileDialog::setNextFileName(QCoreApplication::applicationDirPath() + "/putonghua.mdb");
    Control("PathBtn")->click();
    const int table = Control<QComboBox>("biaobox")->findText(QStringLiteral("常用字表"));
    if (table < 0)
        return false;
    Control<QComboBox>("biaobox")->setCurrentIndex(table);
    emit Control<QComboBox>("biaobox")->activated(table);
    const QString fields[] = {"编号", "字", "声母", "韵母", "声调"};
    QComboBox* boxes[] = {Control<QComboBox>("IDbox"), Control<QComboBox>("ZMbox"), Control<QComboBox>("Shengbox"), Control<QComboBox>("Yunbox"), Control<QComboBox>("diaobox")};
    for (int i = 0; i < 5; ++i)
        boxes[i]->setCurrentIndex(boxes[i]->findText(fields[i]));
    for (QPushButton* step : {Control("CnnBtn2"), Control("AnalysisSYD_Btn2"), Control("ReadSortArray_Btn2"),
                              Control("Sort_Btn2"), Control("Generation_spbBtn2")})
        step->click();
    return true;
}

// Takes the last tone out of the tones pane of tab `suffix` and sorts again.
void LeaveOutOneTone(const QString& suffix)
{
    auto* tones = FrmMain->findChild<QPlainTextEdit*>("pxdiaoEdt" + suffix);
    QStringList items = tones->toPlainText().split(' ', Qt::SkipEmptyParts);
    if (!items.isEmpty())
        items.removeLast();
    tones->setPlainText(' ' + items.join(' '));
    FrmMain->findChild<QPushButton*>("ReadSortArray_Btn" + suffix)->click();
    FrmMain->findChild<QPushButton*>("Sort_Btn" + suffix)->click();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quvelin"));
    quvelin::ui::InstallTranslations(app);
    const QString scene = argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("tab1");
    const QStringList scenes{"tab1", "tab2", "tab2-steps", "tab2-csv", "glyphs", "about", "message", "open-dialog",
                             "font-dialog", "file-menu", "export-dialog", "print-preview", "left-out", "left-out2", "check"};
    if (argc < 2 || argc > 3 || !scenes.contains(scene)) {
        std::fprintf(stderr, "usage: quvelin-screenshot <output.png> [%s]\n", qPrintable(scenes.join('|')));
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
    // Without a window manager nothing maximises the window; give it the
    // whole screen, as a maximised window has.
    const QRect screen = FrmMain->screen()->availableGeometry();
    if (FrmMain->frameGeometry().size() != screen.size()) {
        FrmMain->setGeometry(screen);
        QTest::qWait(200);
    }

    QPixmap picture;
    if (scene == "tab1" || scene == "glyphs" || scene == "file-menu" || scene == "export-dialog"
        || scene == "print-preview") {
        RunTabOneSteps();
        if (scene == "glyphs") {
            Control<quvelin::ui::LineView>("RichEdit1")->setPlainText(QStringLiteral(
                "IPA: pʰ tʰ kʷʰ ŋ ɐ ɵ œ ɛ ɔ ʊ ɪ m̩ ŋ̍ tɕʰ ʂ ʐ ɿ ʅ ɚ ∅\n"
                "CJK: 同音字汇 竖排表 声韵调\n"
                "Ext B: 𠮶 𠀀 𪚥\n") + Control<quvelin::ui::LineView>("RichEdit1")->toPlainText());
        }
    } else if (scene == "tab2") {
        FrmMain->AdvPageControl1->setCurrentIndex(1);
    } else if (scene == "tab2-csv") {
        // The demo table as a GB18030 text file: its encoding shown, the fields guessed.
        FrmMain->AdvPageControl1->setCurrentIndex(1);
        quvelin::ui::FileDialog::setNextFileName(QCoreApplication::applicationDirPath() + "/putonghua.csv");
        Control("PathBtn")->click();
        Control<QComboBox>("biaobox")->setCurrentIndex(0);
        emit Control<QComboBox>("biaobox")->activated(0);
    } else if (scene == "tab2-steps") {
        if (!RunTabTwoSteps()) {
            std::fprintf(stderr, "quvelin-screenshot: putonghua.mdb has no table 常用字表\n");
            return 1;
        }
    } else if (scene == "about") {
        FrmMain->findChild<QAction*>(QStringLiteral("aboutMei"))->trigger();
    } else if (scene == "left-out") {
        RunTabOneSteps();
        LeaveOutOneTone(QString());
    } else if (scene == "left-out2") {
        if (!RunTabTwoSteps()) {
            std::fprintf(stderr, "quvelin-screenshot: putonghua.mdb has no table 常用字表\n");
            return 1;
        }
        LeaveOutOneTone(QStringLiteral("2"));
    } else if (scene == "check") {
        RunTabOneSteps();
        FrmMain->findChild<QAction*>(QStringLiteral("checkMei"))->trigger();
    }
    QTest::qWait(500); // let the panes lay out their text

    if (scene == "message" || scene == "open-dialog" || scene == "font-dialog" || scene == "export-dialog"
        || scene == "print-preview") {
        // The real box or dialog this time: pictured while it is up, then closed.
        quvelin::ui::MessageBox::setHook({});
        QTimer::singleShot(1000, [&] {
            picture = GrabScreen();
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        if (scene == "message") {
            Control("ReadSortArray_Btn")->click();
        } else if (scene == "export-dialog") {
            FrmMain->findChild<QAction*>(QStringLiteral("exportSyllabaryMei"))->trigger();
        } else if (scene == "print-preview") {
            FrmMain->findChild<QAction*>(QStringLiteral("printPreviewMei"))->trigger();
        } else if (scene == "open-dialog") {
            FrmMain->AdvPageControl1->setCurrentIndex(1);
            Control("PathBtn")->click();
        } else {
            FrmMain->findChild<QAction*>(QStringLiteral("FontMei"))->trigger();
        }
    } else if (scene == "about" || scene == "check") {
        picture = GrabScreen();
    } else if (scene == "file-menu") {
        FrmMain->menuBar()->setActiveAction(FrmMain->FileMenu()->menuAction());
        QTest::qWait(500);
        picture = GrabScreen();
    } else {
        picture = FrmMain->grab();
    }
    for (const QString& message : messages)
        std::fprintf(stderr, "message: %s\n", message.toUtf8().constData());

    const bool saved = !picture.isNull() && picture.save(output, "PNG");
    quvelin::ui::DestroyForms();
    if (!saved) {
        std::fprintf(stderr, "quvelin-screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
