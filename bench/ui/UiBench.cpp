// Drives the real window offscreen and times each step from the click to the
// moment its pane holds the text (the handler's return; every message is
// answered at once), and again to the window being painted. Also times the
// start-up, from the process's start and from main(), to the first shown
// window.
//
//   quvelin-ui-bench [records]     (default 100000 generated records)

#include "tools/mdbwriter/MdbWriter.h"
#include "ui/FileDialog.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/Startup.h"

#include <QApplication>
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

// Seconds since this process started, from /proc (10 ms resolution).
double SecondsSinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        fields >> field; // field 22 is the start time in clock ticks since boot
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    uptimeFile >> uptime;
    return uptime - started;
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

    mw::TableDef table{u"ziyinku",
                       {{u"ID", mw::ColumnType::Long},
                        {u"zimu", mw::ColumnType::Text, 10},
                        {u"sheng", mw::ColumnType::Text, 10},
                        {u"yun", mw::ColumnType::Text, 10},
                        {u"diao", mw::ColumnType::Text, 10}},
                       {}};
    std::vector<int32_t> ids(static_cast<size_t>(records));
    for (int i = 0; i < records; ++i)
        ids[static_cast<size_t>(i)] = i + 1;
    std::shuffle(ids.begin(), ids.end(), random);
    for (int32_t id : ids) {
        std::u16string zi(1, static_cast<char16_t>(0x4E00 + random() % 0x5000));
        table.rows.push_back({mw::Value(id), mw::Value(zi), mw::Value(std::u16string(initials[random() % 25])),
                              mw::Value(finals[random() % finals.size()]), mw::Value(std::u16string(tones[random() % 8]))});
    }
    mw::DatabaseDef database;
    database.tables.push_back(std::move(table));
    mw::WriteDatabase(database, path.toStdU16String());
}

struct StepTimes {
    double set = 0;   // ms, click to the handler's return
    double shown = 0; // ms, click to the window painted
};

StepTimes Click(QPushButton* button)
{
    QElapsedTimer timer;
    timer.start();
    button->click();
    StepTimes times;
    times.set = timer.nsecsElapsed() / 1e6;
    FrmMain->repaint();
    QCoreApplication::processEvents();
    times.shown = timer.nsecsElapsed() / 1e6;
    return times;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs the five steps `rounds` times on one tab and prints the median times.
void TimePipeline(const char* label, bool tabTwo, int rounds, QStringList& messages)
{
    QPushButton* steps[5];
    const char* names[] = {"CnnBtn", "AnalysisSYD_Btn", "ReadSortArray_Btn", "Sort_Btn", "Generation_spbBtn"};
    for (int i = 0; i < 5; ++i)
        steps[i] = FrmMain->findChild<QPushButton*>(QString::fromLatin1(names[i]) + (tabTwo ? "2" : ""));
    FrmMain->AdvPageControl1->setCurrentIndex(tabTwo ? 1 : 0);
    std::vector<double> set[5], shown[5];
    for (int round = 0; round < rounds; ++round) {
        messages.clear();
        for (int i = 0; i < 5; ++i) {
            const StepTimes times = Click(steps[i]);
            set[i].push_back(times.set);
            shown[i].push_back(times.shown);
        }
    }
    std::printf("%-28s %8zu records", label, Tables.YunArray.size());
    for (int i = 0; i < 5; ++i)
        std::printf("  step %d %7.1f / %7.1f", i + 1, Median(set[i]), Median(shown[i]));
    std::printf("   (%s)\n", qPrintable(messages.join(" | ").replace("\r\n", " ")));
}

void ChooseOnTabTwo(const QString& path, const QString& table, const QStringList& fields)
{
    quvelin::ui::FileDialog::setNextFileName(path);
    Control("PathBtn")->click();
    const int index = Control<QComboBox>("biaobox")->findText(table);
    Control<QComboBox>("biaobox")->setCurrentIndex(index);
    emit Control<QComboBox>("biaobox")->activated(index);
    QComboBox* boxes[] = {Control<QComboBox>("IDbox"), Control<QComboBox>("ZMbox"), Control<QComboBox>("Shengbox"), Control<QComboBox>("Yunbox"), Control<QComboBox>("diaobox")};
    for (int i = 0; i < 5; ++i)
        boxes[i]->setCurrentIndex(boxes[i]->findText(fields[i]));
}

} // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc > 1 ? std::atoi(argv[1]) : 100000;

    QStringList messages;
    quvelin::ui::MessageBox::setHook([&](const QString& text) { messages << text; });
    const QString folder = QCoreApplication::applicationDirPath();
    if (!quvelin::ui::CreateForms(folder.toStdU16String())) {
        std::fprintf(stderr, "fangyan.mdb is missing beside the benchmark\n");
        return 1;
    }
    quvelin::ui::ShowMainWindow();
    if (!QTest::qWaitForWindowExposed(FrmMain)) {
        std::fprintf(stderr, "the window was never shown\n");
        return 1;
    }
    const double startupFromMain = sinceMain.nsecsElapsed() / 1e6;
    const double startupFromProcess = SecondsSinceProcessStart() * 1000;
    std::printf("start-up to first shown window: %.1f ms from main(), %.0f ms from process start (10 ms resolution)\n",
                startupFromMain, startupFromProcess);
    std::printf("each step: median ms from click to pane text set / to window painted\n");

    TimePipeline("fangyan.mdb, tab 1", false, 5, messages);

    ChooseOnTabTwo(folder + "/putonghua.mdb", QStringLiteral("普通话字表"),
                   {QStringLiteral("编号"), QStringLiteral("字"), QStringLiteral("声母"), QStringLiteral("韵母"), QStringLiteral("声调")});
    TimePipeline("putonghua.mdb, tab 2", true, 5, messages);

    QTemporaryDir dir;
    const QString fixture = dir.filePath("large.mdb");
    QElapsedTimer writing;
    writing.start();
    WriteFixture(fixture, records);
    std::fprintf(stderr, "fixture of %d records written in %.0f ms\n", records, writing.nsecsElapsed() / 1e6);
    ChooseOnTabTwo(fixture, QStringLiteral("ziyinku"),
                   {QStringLiteral("ID"), QStringLiteral("zimu"), QStringLiteral("sheng"), QStringLiteral("yun"), QStringLiteral("diao")});
    TimePipeline("generated records, tab 2", true, 3, messages);

    quvelin::ui::DestroyForms();
    return 0;
}
