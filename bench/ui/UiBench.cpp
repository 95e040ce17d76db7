// Drives the real window offscreen, every message answered at once:
//
//   quvelin-ui-bench fixture <file.mdb> <records>   writes a generated readings table
//   quvelin-ui-bench steps <file.mdb> [rounds]      each step from the click until the
//       window is idle again (text laid out and painted), the longest time the GUI
//       thread is blocked during step 1, and select all + copy of the result pane
//   quvelin-ui-bench damaged <folder>               the longest GUI-thread block while
//       each damaged file is chosen and loaded
//   quvelin-ui-bench session <file.mdb>             a whole session, steps 1 to 5, to
//       time and weigh as a process against bench/ui/syllabary.py
//   quvelin-ui-bench exports <file.mdb>             after steps 1 to 3, each export of the
//       文件 menu from the click until the window is idle, and the longest GUI-thread block

#include "db/Provider.h"
#include "tests/db/ReadingsTable.h"
#include "tools/mdbwriter/MdbWriter.h"
#include "ui/ExportDialog.h"
#include "ui/FileDialog.h"
#include "ui/GridWindow.h"
#include "ui/LineView.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/PrintCommands.h"
#include "ui/Startup.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace mw = quvelin::mdbwriter;

namespace {

template <class T = QPushButton>
T* Control(const char* name)
{
    return FrmMain->findChild<T*>(QString::fromLatin1(name));
}

// Records shaped like a dialect survey: a few dozen initials and finals,
// eight tones, characters from the CJK block, IDs stored out of order.
void WriteFixture(const QString& path, int records)
{
    std::mt19937 random(20261212);
    const char16_t* initials[] = {u"p", u"pʰ", u"m", u"f", u"t", u"tʰ", u"n", u"l", u"ts", u"tsʰ", u"s", u"tɕ", u"tɕʰ",
                                  u"ɕ", u"k", u"kʰ", u"ŋ", u"x", u"∅", u"ʂ", u"tʂ", u"tʂʰ", u"ʐ", u"v", u"z"};
    std::vector<std::u16string> finals;
    for (const char16_t* medial : {u"", u"i", u"u", u"y"})
        for (const char16_t* rhyme : {u"a", u"o", u"ɤ", u"ai", u"ei", u"au", u"ou", u"an", u"ən", u"aŋ", u"əŋ", u"oŋ", u"ɿ", u"ʅ", u"ɚ"})
            finals.push_back(std::u16string(medial) + rhyme);
    const char16_t* tones[] = {u"33", u"55", u"21", u"35", u"214", u"51", u"13", u"22"};

    mw::TableDef table = quvelin::testing::EmptyReadingsTable(u"ziyinku", quvelin::testing::kDefaultFields, 10);
    std::vector<int32_t> ids(static_cast<size_t>(records));
    for (int i = 0; i < records; ++i)
        ids[static_cast<size_t>(i)] = i + 1;
    std::shuffle(ids.begin(), ids.end(), random);
    for (int32_t id : ids) {
        std::u16string zi(1, static_cast<char16_t>(0x4E00 + random() % 0x5000));
        const char16_t* sheng = initials[random() % 25];
        const std::u16string& yun = finals[random() % finals.size()];
        quvelin::testing::AddReading(table, id, zi, sheng, yun, tones[random() % 8]);
    }
    mw::DatabaseDef database;
    database.tables.push_back(std::move(table));
    mw::WriteDatabase(database, path.toStdU16String());
}

// The longest stretch during which the GUI thread handled no event: a
// 1 ms timer notes the gap between its ticks.
class BlockWatch {
public:
    BlockWatch()
    {
        timer_.setInterval(1);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, clock_.nsecsElapsed() / 1e6);
            clock_.restart();
        });
    }
    void Start()
    {
        longest_ = 0;
        clock_.start();
        timer_.start();
    }
    double Stop()
    {
        longest_ = std::max(longest_, clock_.nsecsElapsed() / 1e6);
        timer_.stop();
        return longest_;
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    double longest_ = 0;
};

// Until the GUI thread has nothing left to do: posted events handled, the
// window painted (which lays out what is in sight), and events again.
void WaitIdle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    FrmMain->repaint();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// ms from the click until the window is idle again.
double ClickToIdle(QPushButton* button)
{
    QElapsedTimer timer;
    timer.start();
    button->click();
    WaitIdle();
    return timer.nsecsElapsed() / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QPushButton* Step(int step, bool tabTwo)
{
    const char* names[] = {"CnnBtn", "AnalysisSYD_Btn", "ReadSortArray_Btn", "Sort_Btn", "Generation_spbBtn"};
    return Control(qPrintable(QString::fromLatin1(names[step]) + (tabTwo ? "2" : "")));
}

void ChooseOnTabTwo(const QString& path, const QString& table, const QStringList& fields)
{
    FrmMain->AdvPageControl1->setCurrentIndex(1);
    quvelin::ui::FileDialog::setNextFileName(path);
    Control("PathBtn")->click();
    auto* tables = Control<QComboBox>("biaobox");
    const int index = tables->findText(table);
    if (index < 0)
        return;
    tables->setCurrentIndex(index);
    emit tables->activated(index);
    const char* boxes[] = {"IDbox", "ZMbox", "Shengbox", "Yunbox", "diaobox"};
    for (int i = 0; i < 5; ++i)
        Control<QComboBox>(boxes[i])->setCurrentIndex(Control<QComboBox>(boxes[i])->findText(fields[i]));
}

const QStringList kFixtureFields{"ID", "zimu", "sheng", "yun", "diao"};

// Each step from click to idle (median of `rounds`), the longest block of
// the GUI thread during the load, and select all + copy of the result pane.
void TimeSteps(const QString& fixture, int rounds, QStringList& messages)
{
    ChooseOnTabTwo(fixture, QStringLiteral("ziyinku"), kFixtureFields);
    std::vector<double> times[5];
    std::vector<double> blocks[5];
    BlockWatch watch;
    for (int round = 0; round < rounds; ++round) {
        messages.clear();
        for (int i = 0; i < 5; ++i) {
            watch.Start();
            times[i].push_back(ClickToIdle(Step(i, true)));
            blocks[i].push_back(watch.Stop());
        }
    }
    std::printf("%8zu records, median of %d (ms)\n   click to idle:         ", Tables.YunArray.size(), rounds);
    for (int i = 0; i < 5; ++i)
        std::printf("  step %d %7.1f", i + 1, Median(times[i]));
    std::printf("\n   longest GUI-thread block:");
    for (int i = 0; i < 5; ++i)
        std::printf("  step %d %7.1f", i + 1, Median(blocks[i]));
    std::printf("\n");

    // Step 4's list in the pane, then select all + copy as a user does.
    Step(3, true)->click();
    WaitIdle();
    auto* pane = Control<quvelin::ui::LineView>("RichEdit2");
    pane->setFocus();
    std::vector<double> copies;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        pane->selectAll();
        pane->copy();
        WaitIdle();
        copies.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("         select all + copy of step 4's list (%lld characters): %.1f ms\n",
                static_cast<long long>(QApplication::clipboard()->text().size()), Median(copies));
    std::printf("         messages: %s\n", qPrintable(messages.join(" | ").replace("\r\n", " ")));
}

// The longest block of the GUI thread while each damaged file is chosen on
// tab 2 and, where it opens, its first table loaded.
void TimeDamaged(const QString& folder, QStringList& messages)
{
    BlockWatch watch;
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.mdb"}, QDir::Files, QDir::Name)) {
        messages.clear();
        QElapsedTimer timer;
        timer.start();
        watch.Start();
        FrmMain->AdvPageControl1->setCurrentIndex(1);
        quvelin::ui::FileDialog::setNextFileName(file.absoluteFilePath());
        Control("PathBtn")->click();
        auto* tables = Control<QComboBox>("biaobox");
        // The first table of the user's, where the file lists one.
        int table = 0;
        while (table < tables->count() && tables->itemText(table).startsWith(QLatin1String("MSys")))
            ++table;
        if (table < tables->count()) {
            tables->setCurrentIndex(table);
            emit tables->activated(table);
            Step(0, true)->click();
        }
        WaitIdle();
        const double block = watch.Stop();
        std::printf("%-28s longest GUI-thread block %6.1f ms of %7.1f ms   (%s)\n", qPrintable(file.fileName()), block,
                    timer.nsecsElapsed() / 1e6, qPrintable(messages.join(" | ").replace('\n', ' ')));
    }
}

// Each command of the 文件 menu on the loaded records, its dialogs answered
// at once: click to idle and the longest GUI-thread block, median of 3.
void TimeExports(const QString& fixture, QStringList& messages)
{
    using quvelin::exporting::Format;
    ChooseOnTabTwo(fixture, QStringLiteral("ziyinku"), kFixtureFields);
    for (int i = 0; i < 3; ++i)
        ClickToIdle(Step(i, true));
    QTemporaryDir dir;
    Format format = Format::Docx;
    quvelin::ui::ExportDialog::Hook::Set([&](quvelin::ui::ExportDialog& d) {
        auto* box = d.findChild<QComboBox*>(QStringLiteral("formatBox"));
        box->setCurrentIndex(box->findData(static_cast<int>(format)));
        d.findChild<QLineEdit*>(QStringLiteral("fileEdt"))->setText(dir.filePath(QStringLiteral("export")));
        d.accept();
    });
    quvelin::ui::FileDialog::SaveHook::Set([&](const QString&) { return dir.filePath(QStringLiteral("sorted.xlsx")); });
    quvelin::ui::PrintDialogHook::Set([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        return true;
    });
    // The preview shown, its pages painted, closed.
    quvelin::ui::PrintPreviewHook::Set([](QPrintPreviewDialog& preview) {
        preview.show();
        if (auto* widget = preview.findChild<QPrintPreviewWidget*>())
            widget->updatePreview();
        QCoreApplication::processEvents();
        preview.close();
    });
    struct Command {
        const char* name;
        const char* action;
        Format format;
    } commands[] = {{"syllabary .docx", "exportSyllabaryMei", Format::Docx},
                    {"syllabary .txt", "exportSyllabaryMei", Format::Txt},
                    {"syllabary .pdf", "exportSyllabaryMei", Format::Pdf},
                    {"syllabary .odt", "exportSyllabaryMei", Format::Odt},
                    {"print (to a PDF file)", "printMei", Format::Pdf},
                    {"print preview", "printPreviewMei", Format::Pdf},
                    {"sorted list .xlsx", "exportSortedMei", Format::Xlsx},
                    {"声韵调配合表 window", "gridMei", Format::Xlsx}};
    BlockWatch watch;
    std::printf("%8zu records, median of 3 (ms)\n", Tables.YunArray.size());
    for (const Command& c : commands) {
        format = c.format;
        std::vector<double> times, blocks;
        for (int round = 0; round < 3; ++round) {
            messages.clear();
            watch.Start();
            QElapsedTimer timer;
            timer.start();
            FrmMain->findChild<QAction*>(QString::fromLatin1(c.action))->trigger();
            WaitIdle();
            times.push_back(timer.nsecsElapsed() / 1e6);
            blocks.push_back(watch.Stop());
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<quvelin::ui::GridWindow*>(w))
                    w->close();
        }
        std::printf("   %-22s click to idle %8.1f   longest GUI-thread block %8.1f   (%s)\n", c.name, Median(times),
                    Median(blocks), qPrintable(messages.join(" | ").replace('\n', ' ')));
    }
    quvelin::ui::ExportDialog::Hook::Set({});
    quvelin::ui::FileDialog::SaveHook::Set({});
    quvelin::ui::PrintDialogHook::Set({});
    quvelin::ui::PrintPreviewHook::Set({});
}

int Usage()
{
    std::fprintf(stderr, "usage: quvelin-ui-bench fixture <file.mdb> <records>\n"
                         "       quvelin-ui-bench steps <file.mdb> [rounds]\n"
                         "       quvelin-ui-bench damaged <folder>\n"
                         "       quvelin-ui-bench session <file.mdb>\n"
                         "       quvelin-ui-bench exports <file.mdb>\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        return Usage();
    const QByteArray mode = argv[1];
    const QString target = QString::fromLocal8Bit(argv[2]);
    if (mode == "fixture") {
        if (argc < 4)
            return Usage();
        WriteFixture(target, std::atoi(argv[3]));
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList messages;
    quvelin::ui::MessageBox::setHook([&](const QString& text) { messages << text; });
    const QString folder = QCoreApplication::applicationDirPath();
    quvelin::db::SetProgramFolder(folder.toStdU16String());
    if (!quvelin::ui::CreateForms(folder.toStdU16String())) {
        std::fprintf(stderr, "fangyan.mdb is missing beside the benchmark\n");
        return 1;
    }
    quvelin::ui::ShowMainWindow();
    if (!QTest::qWaitForWindowExposed(FrmMain)) {
        std::fprintf(stderr, "the window was never shown\n");
        return 1;
    }
    if (mode == "steps") {
        TimeSteps(target, argc > 3 ? std::atoi(argv[3]) : 3, messages);
    } else if (mode == "exports") {
        TimeExports(target, messages);
    } else if (mode == "damaged") {
        TimeDamaged(target, messages);
    } else if (mode == "session") {
        // A whole session as a user runs it: the five steps on tab 2.
        ChooseOnTabTwo(target, QStringLiteral("ziyinku"), kFixtureFields);
        for (int i = 0; i < 5; ++i)
            ClickToIdle(Step(i, true));
        if (Control<quvelin::ui::LineView>("RichEdit2")->toPlainText().isEmpty())
            return 1;
    } else {
        return Usage();
    }
    quvelin::ui::DestroyForms();
    return 0;
}
