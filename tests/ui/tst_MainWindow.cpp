// The main window driven as a user drives it: buttons clicked, boxes chosen,
// files picked through the file-dialog hook, every message caught by the
// message-box hook. Runs on the offscreen platform against the demo database
// beside the test and small databases written for each case.

#include "FindControl.h"
#include "core/HomophoneOrder.h"
#include "core/Inventory.h"
#include "core/SortOrders.h"
#include "core/VerticalTable.h"
#include "db/Load.h"
#include "tools/mdbwriter/MdbWriter.h"
#include "ui/FileDialog.h"
#include "ui/FontDialog.h"
#include "ui/LineView.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/QtText.h"
#include "ui/Startup.h"
#include "ui/Texts.h"
#include "ui/AboutWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QPlainTextEdit>
#include <QTimer>
#include <QElapsedTimer>
#include <QMimeData>
#include <QProgressDialog>

using namespace quvelin;
namespace mw = quvelin::mdbwriter;

namespace {

const char* const kStepButtons[] = {"CnnBtn",  "AnalysisSYD_Btn",  "ReadSortArray_Btn",  "Sort_Btn",  "Generation_spbBtn",
                                    "CnnBtn2", "AnalysisSYD_Btn2", "ReadSortArray_Btn2", "Sort_Btn2", "Generation_spbBtn2"};

const QString kLoaded = QStringLiteral("恭喜您！数据库连接成功！");
const QString kConnected = QStringLiteral("数据库连接成功!");
const QString kNotGenerated = QStringLiteral("您还没有生成同音字汇，不能进行这步操作！");
const QString kNotSorted = QStringLiteral("您还没有排序同音字汇，不能进行这步操作！");

QWidget* OrderLabel(const QString& text)
{
    for (QLabel* label : FrmMain->findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    qFatal("no label %s", qPrintable(text));
}

QAction* Action(const char* name)
{
    return Find<QAction>(name);
}

// The text of an order pane or a result pane.
QString PaneText(const char* name)
{
    return Find<QWidget>(name)->property("plainText").toString();
}

QString Report(int sheng, int yun, int diao, const QString& mode)
{
    return QStringLiteral("排序声、韵、调的个数分别是\r\n%1-%2-%3\r\n您选择的排序方式为：%4").arg(sheng).arg(yun).arg(diao).arg(mode);
}

struct Reading {
    int32_t id;
    const char16_t *zi, *sheng, *yun, *diao;
};

mw::TableDef ReadingTable(std::u16string name, const std::vector<Reading>& rows)
{
    mw::TableDef table{name,
                       {{u"编号", mw::ColumnType::Long},
                        {u"字", mw::ColumnType::Text, 10},
                        {u"备注", mw::ColumnType::Text, 50},
                        {u"声母", mw::ColumnType::Text, 20},
                        {u"韵母", mw::ColumnType::Text, 20},
                        {u"声调", mw::ColumnType::Text, 20}},
                       {}};
    for (const auto& row : rows) {
        table.rows.push_back({mw::Value(row.id), mw::Value(std::u16string(row.zi)), mw::Value(std::monostate{}),
                              mw::Value(std::u16string(row.sheng)), mw::Value(std::u16string(row.yun)),
                              mw::Value(std::u16string(row.diao))});
    }
    return table;
}

// Puts a shell script in front of the real reader that runs `before` and
// then the reader; restores the real one when it goes.
class WrappedReader {
public:
    WrappedReader(const QString& folder, const QString& programFolder, const QString& before)
        : script_(folder + "/wrapped-reader.sh")
    {
        QFile file(script_);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(script_));
        file.write(QStringLiteral("#!/bin/sh\n%1\nexec '%2/quvelin-reader' \"$@\"\n").arg(before, programFolder).toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ~WrappedReader() { db::SetReaderExecutable({}); }
    void Start() { db::SetReaderExecutable(script_.toStdU16String()); }

private:
    QString script_;
};

// A reader that waits two seconds before it starts, so that a read lasts
// long enough to watch.
struct SlowReader : WrappedReader {
    SlowReader(const QString& folder, const QString& programFolder)
        : WrappedReader(folder, programFolder, QStringLiteral("/bin/sleep 2"))
    {
    }
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString readingsDb_; // 字音表 (nine readings), 七条 (seven), 一条 (one)
    QString otherDb_;    // a second database with another table
    QStringList messages_;
    std::function<void()> duringMessage_;

    QString ProgramFolder() const { return QCoreApplication::applicationDirPath(); }

    void ChooseDatabase(const QString& path)
    {
        ui::FileDialog::setNextFileName(path);
        Find<QPushButton>("PathBtn")->click();
    }

    void ChooseTable(const QString& table)
    {
        auto* box = Find<QComboBox>("biaobox");
        const int index = box->findText(table);
        QVERIFY2(index >= 0, qPrintable(table));
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    void MapFields(const QStringList& fields)
    {
        const char* boxes[] = {"IDbox", "ZMbox", "Shengbox", "Yunbox", "diaobox"};
        for (int i = 0; i < 5; ++i) {
            auto* box = Find<QComboBox>(boxes[i]);
            const int index = box->findText(fields[i]);
            QVERIFY2(index >= 0, qPrintable(fields[i]));
            box->setCurrentIndex(index);
        }
    }

    // Tab 2 set to the nine readings of `table` in the readings database.
    void LoadReadings(const QString& table)
    {
        ChooseDatabase(readingsDb_);
        ChooseTable(table);
        MapFields({"编号", "字", "声母", "韵母", "声调"});
        messages_.clear();
        Find<QPushButton>("CnnBtn2")->click();
        QCOMPARE(messages_, QStringList{kLoaded});
        messages_.clear();
    }

    QList<bool> ButtonStates() const
    {
        QList<bool> states;
        for (const char* name : kStepButtons)
            states << Find<QPushButton>(name)->isEnabled();
        return states;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY2(QFile::exists(ProgramFolder() + "/fangyan.mdb"), "the demo database is built beside the test");

        // The worked example of a syllabary: finals a o, initials p t k, tones 33 55 21,
        // stored out of ID order so that the load's ordering shows.
        mw::DatabaseDef readings;
        readings.tables.push_back(ReadingTable(u"字音表", {{6, u"波", u"p", u"o", u"33"},
                                                          {1, u"巴", u"p", u"a", u"33"},
                                                          {9, u"哥", u"k", u"o", u"33"},
                                                          {2, u"疤", u"p", u"a", u"33"},
                                                          {3, u"把", u"p", u"a", u"55"},
                                                          {4, u"爸", u"p", u"a", u"21"},
                                                          {5, u"打", u"t", u"a", u"55"},
                                                          {7, u"玻", u"p", u"o", u"33"},
                                                          {8, u"簸", u"p", u"o", u"55"}}));
        readings.tables.push_back(ReadingTable(u"七条", {{1, u"巴", u"p", u"a", u"33"},
                                                         {2, u"疤", u"p", u"a", u"33"},
                                                         {3, u"把", u"p", u"a", u"55"},
                                                         {4, u"爸", u"p", u"a", u"21"},
                                                         {5, u"打", u"t", u"a", u"55"},
                                                         {6, u"波", u"p", u"o", u"33"},
                                                         {7, u"玻", u"p", u"o", u"33"}}));
        readings.tables.push_back(ReadingTable(u"一条", {{1, u"巴", u"p", u"a", u"33"}}));
        readingsDb_ = dir_.filePath("readings.mdb");
        mw::WriteDatabase(readings, readingsDb_.toStdU16String());

        mw::DatabaseDef other;
        other.tables.push_back(mw::TableDef{u"Other",
                                            {{u"Key", mw::ColumnType::Long}, {u"Glyph", mw::ColumnType::Text, 10}},
                                            {{int32_t(1), std::u16string(u"一")}}});
        otherDb_ = dir_.filePath("other.mdb");
        mw::WriteDatabase(other, otherDb_.toStdU16String());
    }

    void init()
    {
        Tables = WorkingTables{};
        messages_.clear();
        duringMessage_ = nullptr;
        ui::MessageBox::setHook([this](const QString& text) {
            messages_ << text;
            if (duringMessage_)
                duringMessage_();
        });
        QVERIFY(ui::CreateForms(ProgramFolder().toStdU16String()));
        ui::ShowMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(FrmMain));
    }

    void cleanup()
    {
        ui::DestroyForms();
        ui::MessageBox::setHook({});
        ui::FontDialog::setHook({});
    }

    void startsMaximisedOnTabOne()
    {
        QVERIFY(FrmMain->windowState() & Qt::WindowMaximized);
        QCOMPARE(FrmMain->windowTitle(), QStringLiteral("Quvelin主窗口"));
        QCOMPARE(Find<QTabWidget>("AdvPageControl1")->currentWidget(), Find<QWidget>("AdvTabSheet1"));
        QCOMPARE(Find<QTabWidget>("AdvPageControl1")->tabBar()->tabRect(1).size(), QSize(160, 28));
        QCOMPARE(ButtonStates(), QList<bool>(10, true));
        // Both mode boxes offer the six modes, dashes full-width, and start at the first.
        const QStringList modes{"韵\uFF0D声\uFF0D调", "韵\uFF0D调\uFF0D声", "声\uFF0D韵\uFF0D调",
                                "声\uFF0D调\uFF0D韵", "调\uFF0D韵\uFF0D声", "调\uFF0D声\uFF0D韵"};
        for (const char* name : {"PXSYDcbbox", "PXSYDcbbox2"}) {
            auto* box = Find<QComboBox>(name);
            QStringList items;
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            QCOMPARE(items, modes);
            QCOMPARE(box->currentIndex(), 0);
            QVERIFY(!box->isEditable());
        }
        for (const char* box : {"biaobox", "IDbox", "ZMbox", "Shengbox", "Yunbox", "diaobox"})
            QCOMPARE(Find<QComboBox>(box)->count(), 0);
        QCOMPARE(Find<QTableView>("DBGrid2")->model()->columnCount(), 5);
        QVERIFY(Frmsm && !Frmsm->isVisible());
        QVERIFY(messages_.isEmpty());

        // Every control carries its name, as tests and the design know it.
        for (const char* name :
             {"AdvPageControl1", "AdvTabSheet1", "AdvTabSheet2", "RzPanel1", "RzPanel2", "RzPanel3", "RzPanel4", "GroupBox1",
              "GroupBox2", "GroupBox3", "DBGrid1", "DBGrid2", "DataSource1", "DataSource2", "RichEdit1", "RichEdit2",
              "pxshengEdt", "pxyunEdt", "pxdiaoEdt", "pxshengEdt2", "pxyunEdt2", "pxdiaoEdt2", "PXSYDcbbox", "PXSYDcbbox2",
              "pathEdt", "PathBtn", "biaobox", "IDbox", "ZMbox", "Shengbox", "Yunbox", "diaobox", "MainMenu1", "helpMei",
              "aboutMei", "PopupMenu1", "FontMei", "CopyMei", "PasteMei", "CutMei", "SelectAllMei"})
            QVERIFY2(FrmMain->findChild<QObject*>(name), name);
        for (const char* name : kStepButtons)
            QVERIFY2(FrmMain->findChild<QPushButton*>(name), name);
        QCOMPARE(FrmMain->objectName(), QStringLiteral("FrmMain"));
        QCOMPARE(Frmsm->objectName(), QStringLiteral("Frmsm"));
        QVERIFY(Frmsm->findChild<QObject*>("AdvPanel1") && Frmsm->findChild<QObject*>("Label1"));

        // Captions and labels, character for character.
        const std::pair<const char*, const char*> buttons[] = {
            {"CnnBtn", " 第一步 连接数据库"},          {"AnalysisSYD_Btn", "第二步 从数据库中分析得到声、韵、调"},
            {"ReadSortArray_Btn", "第三步读入排序顺序"}, {"Sort_Btn", "第四步 同音字汇排序"},
            {"Generation_spbBtn", "第五步 生成竖排表"}, {"PathBtn", "选择数据库"}};
        for (const auto& [name, caption] : buttons) {
            QCOMPARE(Find<QPushButton>(name)->text(), QString::fromUtf8(caption));
            if (QByteArray(name) != "PathBtn")
                QCOMPARE(Find<QPushButton>(qPrintable(QString(name) + "2"))->text(), QString::fromUtf8(caption));
        }
        auto* pages = Find<QTabWidget>("AdvPageControl1");
        QCOMPARE(pages->tabText(0), QStringLiteral("同音字汇自动生成方法一"));
        QCOMPARE(pages->tabText(1), QStringLiteral("同音字汇自动生成方法二"));
        QCOMPARE(Find<QGroupBox>("GroupBox1")->title(), QStringLiteral("功能键"));
        QCOMPARE(Find<QGroupBox>("GroupBox2")->title(), QStringLiteral("功能键"));
        QCOMPARE(Find<QGroupBox>("GroupBox3")->title(), QStringLiteral("设置数据库地址、表名、字段名"));
        QCOMPARE(Find<QMenu>("helpMei")->title(), QStringLiteral("帮助"));
        QCOMPARE(Action("aboutMei")->text(), QStringLiteral("作者及相关介绍"));
        QStringList labels;
        for (const QLabel* label : FrmMain->findChildren<QLabel*>())
            if (label->window() == FrmMain) // not the About window's
                labels << label->text();
        labels.sort();
        QStringList expectedLabels{"请对声母进行排序", "请对韵母进行排序", "请对声调进行排序", "请选择排序的方式"};
        expectedLabels += expectedLabels;
        // The encoding line is empty until a text file is chosen.
        expectedLabels += QStringList{"请选择表名", "ID", "字目", "声", "韵", "调", "注释", ""};
        expectedLabels.sort();
        QCOMPARE(labels, expectedLabels);
    }

    // The window's font is Tahoma at 8 points, the panes' and grid cells' 宋体
    // at 16 pixels, each named first with the CJK faces after it; the grids'
    // title rows keep the window's font. Step buttons and tabs show a hand.
    void fontsAndCursors()
    {
        auto named = [](const QFont& font) { return font.families().value(0); };
        for (const QWidget* widget :
             {static_cast<QWidget*>(FrmMain), Find<QWidget>("CnnBtn2"), Find<QWidget>("GroupBox3"), Find<QWidget>("PathBtn"),
              Find<QWidget>("biaobox"), Find<QWidget>("PXSYDcbbox"), OrderLabel("请对韵母进行排序"),
              static_cast<QWidget*>(Find<QTabWidget>("AdvPageControl1")->tabBar()),
              static_cast<QWidget*>(Find<QTableView>("DBGrid1")->horizontalHeader())}) {
            QCOMPARE(named(widget->font()), QStringLiteral("Tahoma"));
            QCOMPARE(widget->font().pointSize(), 8);
            QVERIFY(widget->font().families().contains("Noto Sans CJK SC"));
        }
        for (const char* name : {"DBGrid1", "DBGrid2", "pxshengEdt", "pxyunEdt", "pxdiaoEdt", "pxshengEdt2", "pxyunEdt2",
                                 "pxdiaoEdt2", "RichEdit1", "RichEdit2"}) {
            const QFont font = Find<QWidget>(name)->font();
            QCOMPARE(named(font), QStringLiteral("宋体"));
            QCOMPARE(font.pixelSize(), 16);
            QCOMPARE(font.weight(), QFont::Normal);
            QVERIFY(font.families().contains("Noto Serif CJK SC"));
        }
        QCOMPARE(Find<QTabWidget>("AdvPageControl1")->tabBar()->cursor().shape(), Qt::PointingHandCursor);
        for (const char* name : kStepButtons)
            QCOMPARE(Find<QWidget>(name)->cursor().shape(), Qt::PointingHandCursor);
    }

    // Restored, the window has a client area of 1223 x 680 under its menu, and
    // both tabs fit in it with their regions at their sizes: nothing is
    // squeezed or pushed off the bottom.
    void restoredWindowFitsItsClientArea_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("widths");  // name=width
        QTest::addColumn<QStringList>("heights"); // name=height
        QTest::newRow("tab 1") << 0
                               << QStringList{"DBGrid1=543", "RichEdit1=357", "pxshengEdt=280", "pxdiaoEdt=280", "PXSYDcbbox=280"}
                               << QStringList{"GroupBox2=98", "pxshengEdt=110", "pxyunEdt=186", "pxdiaoEdt=81", "CnnBtn=36",
                                              "Generation_spbBtn=36"};
        QTest::newRow("tab 2") << 1
                               << QStringList{"DBGrid2=551", "RichEdit2=351", "GroupBox3=549", "pathEdt=441", "pxyunEdt2=280",
                                             "PXSYDcbbox2=280"}
                               << QStringList{"GroupBox1=134", "pxshengEdt2=110", "pxyunEdt2=186", "pxdiaoEdt2=81",
                                              "CnnBtn2=36", "Generation_spbBtn2=36"};
    }

    void restoredWindowFitsItsClientArea()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, widths);
        QFETCH(QStringList, heights);
        FrmMain->showNormal();
        Find<QTabWidget>("AdvPageControl1")->setCurrentIndex(tab);
        const QSize needed = FrmMain->centralWidget()->minimumSizeHint();
        QVERIFY2(needed.width() <= 1223 && needed.height() <= 680,
                 qPrintable(QStringLiteral("needs %1 x %2").arg(needed.width()).arg(needed.height())));
        QTRY_COMPARE(FrmMain->centralWidget()->size(), QSize(1223, 680));
        QWidget* page = Find<QTabWidget>("AdvPageControl1")->currentWidget();
        auto check = [](const QStringList& sizes, bool width) {
            for (const QString& entry : sizes) {
                const QStringList parts = entry.split('=');
                const int expected = parts[1].toInt();
                auto* widget = Find<QWidget>(qPrintable(parts[0]));
                QCOMPARE(width ? widget->width() : widget->height(), expected);
            }
        };
        check(widths, true);
        check(heights, false);

        // The mode box, last in the order panel, is wholly inside the page.
        auto* mode = Find<QWidget>(tab == 0 ? "PXSYDcbbox" : "PXSYDcbbox2");
        const QRect inPage(mode->mapTo(page, QPoint(0, 0)), mode->size());
        QVERIFY(page->rect().contains(inPage));
    }

    void startUpWithoutDefaultDatabaseEnds()
    {
        ui::DestroyForms();
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        const int status = ui::RunProgram(*qApp, empty.path().toStdU16String());
        QVERIFY(status != 0);
        // The message names the file and the folder where it was looked for.
        QCOMPARE(messages_, QStringList{QStringLiteral("数据库连接失败，程序将自动关闭!\n找不到数据库文件“fangyan.mdb”，查找的文件夹是：%1")
                                            .arg(QDir::toNativeSeparators(empty.path()))});
        QVERIFY(FrmMain == nullptr);
        QVERIFY(QApplication::topLevelWidgets().isEmpty() || !QApplication::topLevelWidgets().front()->isVisible());
    }

    // Steps 1 to 5 on tab 1 with the demo database, the tone order edited by
    // hand and mode 4; the expected texts are those of the steps themselves
    // run on a separate load of the same table.
    void pipelineOnTabOne()
    {
        WorkingTables expected;
        db::Connection connection;
        QVERIFY(db::OpenDefaultDatabase(connection, ProgramFolder().toStdU16String()).ok());
        db::Query query(connection);
        auto records = db::LoadRecords(query, db::MethodOneSpec(), db::GridColumns::AllFields, expected);
        QVERIFY(records.ok());
        QVERIFY(expected.YunArray.size() >= 8);

        Find<QPushButton>("CnnBtn")->click();
        QCOMPARE(messages_, QStringList{kLoaded});
        auto* grid = Find<QTableView>("DBGrid1");
        QCOMPARE(grid->model()->rowCount(), int(expected.YunArray.size()));
        QCOMPARE(grid->model()->columnCount(), int(records->fieldNames.size()));
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID"));
        QCOMPARE(grid->columnWidth(0), 66);
        QCOMPARE(grid->columnWidth(1), 100);

        Find<QPushButton>("AnalysisSYD_Btn")->click();
        const auto inventory = AnalyseSYD(expected);
        QVERIFY(inventory.has_value());
        QCOMPARE(PaneText("pxshengEdt"), ui::ToQString(inventory->sheng));
        QCOMPARE(PaneText("pxyunEdt"), ui::ToQString(inventory->yun));
        QCOMPARE(PaneText("pxdiaoEdt"), ui::ToQString(inventory->diao));
        QCOMPARE(PaneText("pxyunEdt2"), QString());

        // The user reverses the tones, across two lines, and picks mode 4.
        QStringList tones = PaneText("pxdiaoEdt").split(' ', Qt::SkipEmptyParts);
        std::reverse(tones.begin(), tones.end());
        const QString edited = tones.mid(0, 1).join("  ") + " \n " + tones.mid(1).join(QChar(0x3000));
        Find<QPlainTextEdit>("pxdiaoEdt")->setPlainText(edited);
        Find<QComboBox>("PXSYDcbbox")->setCurrentIndex(4);
        messages_.clear();
        Find<QPushButton>("ReadSortArray_Btn")->click();
        const OrderCounts counts = ReadSortOrders(expected, inventory->sheng, inventory->yun, ui::ToU16(edited));
        QCOMPARE(messages_, QStringList{ui::Texts::OrderReport(counts, QStringLiteral("调－韵－声"))});
        QCOMPARE(Tables.pxDiaoArray.size(), size_t(tones.size()));
        QCOMPARE(ui::ToQString(Tables.pxDiaoArray[0]), tones.front());

        messages_.clear();
        Find<QPushButton>("Sort_Btn")->click();
        const int count = BuildSortedTable(expected, 4);
        QVERIFY(count > 0);
        QCOMPARE(messages_, QStringList{QStringLiteral("排序成功，字表共包含字目的个数为：%1").arg(count)});
        QCOMPARE(PaneText("RichEdit1"), ui::ToPaneText(FormatSortedTable(expected)));

        messages_.clear();
        Find<QPushButton>("Generation_spbBtn")->click();
        QVERIFY(messages_.isEmpty());
        QCOMPARE(PaneText("RichEdit1"), ui::ToPaneText(FormatVerticalTable(expected, 4)));
        QCOMPARE(PaneText("RichEdit2"), QString());
        QCOMPARE(Find<QComboBox>("PXSYDcbbox2")->currentIndex(), 0);
        QCOMPARE(ButtonStates(), QList<bool>(10, true));
    }

    // Steps 1 to 5 on tab 2 with a database chosen through the file dialog;
    // the expected syllabary is written out by hand.
    void pipelineOnTabTwo()
    {
        Find<QTabWidget>("AdvPageControl1")->setCurrentIndex(1);
        ChooseDatabase(readingsDb_);
        QCOMPARE(messages_, QStringList{kConnected});
        QCOMPARE(Find<QLineEdit>("pathEdt")->text(), readingsDb_);
        auto* tables = Find<QComboBox>("biaobox");
        QStringList listed;
        for (int i = 0; i < tables->count(); ++i)
            listed << tables->itemText(i);
        // The four system tables never offered are left out; any other system
        // table the file holds is listed, in the catalog's order.
        QCOMPARE(listed, (QStringList{"MSysAccessObjects", "字音表", "七条", "一条"}));
        QCOMPARE(tables->currentIndex(), -1);

        ChooseTable("字音表");
        // Each box starts on the field its name gives; the notes box on 备注.
        const std::pair<const char*, const char*> guessed[] = {{"IDbox", "编号"},   {"ZMbox", "字"},     {"Shengbox", "声母"},
                                                               {"Yunbox", "韵母"}, {"diaobox", "声调"}, {"NoteBox", "备注"}};
        for (const auto& [box, field] : guessed) {
            QCOMPARE(Find<QComboBox>(box)->count(), QByteArray(box) == "NoteBox" ? 7 : 6);
            QCOMPARE(Find<QComboBox>(box)->currentText(), QString::fromUtf8(field));
        }
        MapFields({"编号", "字", "声母", "韵母", "声调"});
        messages_.clear();
        Find<QPushButton>("CnnBtn2")->click();
        QCOMPARE(messages_, QStringList{kLoaded});
        auto* grid = Find<QTableView>("DBGrid2");
        QCOMPARE(grid->model()->columnCount(), 5);
        QCOMPARE(grid->model()->rowCount(), 9);
        QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("韵母"));
        QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("巴"));

        Find<QPushButton>("AnalysisSYD_Btn2")->click();
        QCOMPARE(PaneText("pxshengEdt2"), QStringLiteral(" p t k"));
        QCOMPARE(PaneText("pxyunEdt2"), QStringLiteral(" a o"));
        QCOMPARE(PaneText("pxdiaoEdt2"), QStringLiteral(" 33 55 21"));

        messages_.clear();
        Find<QPushButton>("ReadSortArray_Btn2")->click();
        QCOMPARE(messages_, QStringList{Report(3, 2, 3, "韵－声－调")});

        messages_.clear();
        Find<QPushButton>("Sort_Btn2")->click();
        QCOMPARE(messages_, QStringList{"排序成功，字表共包含字目的个数为：9"});
        QCOMPARE(PaneText("RichEdit2"), QStringLiteral("ID,字目,声,韵,调\n1,巴,p,a,33\n2,疤,p,a,33\n3,把,p,a,55\n"
                                                        "4,爸,p,a,21\n5,打,t,a,55\n6,波,p,o,33\n7,玻,p,o,33\n"
                                                        "8,簸,p,o,55\n9,哥,k,o,33"));

        messages_.clear();
        Find<QPushButton>("Generation_spbBtn2")->click();
        QVERIFY(messages_.isEmpty());
        QCOMPARE(PaneText("RichEdit2"),
                 QStringLiteral("a\n\np[33]巴疤[55]把[21]爸\nt[55]打\n\no\n\np[33]波玻[55]簸\nk[33]哥"));

        // Another mode read at the click, without a new step 3.
        Find<QComboBox>("PXSYDcbbox2")->setCurrentIndex(1);
        Find<QPushButton>("Sort_Btn2")->click();
        Find<QPushButton>("Generation_spbBtn2")->click();
        QCOMPARE(PaneText("RichEdit2"),
                 QStringLiteral("a\n\n33[p]巴疤\n55[p]把[t]打\n21[p]爸\n\no\n\n33[p]波玻[k]哥\n55[p]簸"));
        QCOMPARE(Find<QComboBox>("PXSYDcbbox")->currentIndex(), 0);
        QCOMPARE(PaneText("RichEdit1"), QString());
    }

    // While any step's message is up all ten step buttons are off; after it
    // they are all on. Method two's empty-path refusal comes before the guard.
    void busyGuard_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("guarded");
        QTest::newRow("load, tab 1") << "CnnBtn" << kLoaded << true;
        QTest::newRow("orders, tab 1") << "ReadSortArray_Btn" << Report(0, 0, 0, "韵－声－调") << true;
        QTest::newRow("orders, tab 2") << "ReadSortArray_Btn2" << Report(0, 0, 0, "韵－声－调") << true;
        QTest::newRow("sort, tab 1") << "Sort_Btn" << kNotGenerated << true;
        QTest::newRow("sort, tab 2") << "Sort_Btn2" << kNotGenerated << true;
        QTest::newRow("vertical table, tab 1") << "Generation_spbBtn" << kNotSorted << true;
        QTest::newRow("vertical table, tab 2") << "Generation_spbBtn2" << kNotSorted << true;
        QTest::newRow("load, tab 2, no path") << "CnnBtn2" << QStringLiteral("请选择数据库！") << false;
        QTest::newRow("load, tab 2, path typed, nothing connected") << "CnnBtn2" << QStringLiteral("表名为空") << true;
        QTest::newRow("load, tab 2, database chosen") << "CnnBtn2" << kLoaded << true;
    }

    void busyGuard()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        QFETCH(bool, guarded);
        if (QString(QTest::currentDataTag()).contains("typed")) {
            Find<QLineEdit>("pathEdt")->setText(readingsDb_);
        } else if (QString(QTest::currentDataTag()).contains("chosen")) {
            ChooseDatabase(readingsDb_);
            ChooseTable("字音表");
            MapFields({"编号", "字", "声母", "韵母", "声调"});
            messages_.clear();
        }
        QList<QList<bool>> statesDuringMessages;
        duringMessage_ = [&] { statesDuringMessages << ButtonStates(); };
        Find<QPushButton>(qPrintable(button))->click();
        QCOMPARE(messages_, QStringList{message});
        QCOMPARE(statesDuringMessages, QList<QList<bool>>{QList<bool>(10, !guarded)});
        QCOMPARE(ButtonStates(), QList<bool>(10, true));
    }

    // An error that a step does not catch itself (here thrown by the first
    // message box) ends the step with its text in a box; the program goes on
    // and the ten step buttons are usable again.
    void uncaughtErrorEndsOnlyTheStep_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("firstMessage");
        QTest::newRow("load, tab 1") << "CnnBtn" << kLoaded;
        QTest::newRow("orders, tab 2") << "ReadSortArray_Btn2" << Report(0, 0, 0, "韵－声－调");
        QTest::newRow("sort, tab 1") << "Sort_Btn" << kNotGenerated;
        QTest::newRow("vertical table, tab 2") << "Generation_spbBtn2" << kNotSorted;
        QTest::newRow("load, tab 2, no path") << "CnnBtn2" << QStringLiteral("请选择数据库！");
    }

    void uncaughtErrorEndsOnlyTheStep()
    {
        QFETCH(QString, button);
        QFETCH(QString, firstMessage);
        bool thrown = false;
        duringMessage_ = [&] {
            if (!thrown) {
                thrown = true;
                throw std::runtime_error("磁盘出错");
            }
        };
        Find<QPushButton>(qPrintable(button))->click();
        QCOMPARE(messages_, (QStringList{firstMessage, QStringLiteral("这一步出错，没有完成：\n磁盘出错")}));
        QCOMPARE(ButtonStates(), QList<bool>(10, true));

        duringMessage_ = nullptr;
        messages_.clear();
        Find<QPushButton>("ReadSortArray_Btn")->click();
        QCOMPARE(messages_.size(), 1);
    }

    // Step 3 reads what the user typed into the order panes: a line break
    // joins (the pane's own separators reach the split as line breaks, not
    // as characters of an item), spaces of either width separate.
    void readOrdersTakesTypedPanes()
    {
        auto type = [](const char* name, const QString& text) {
            auto* pane = Find<QPlainTextEdit>(name);
            for (const QChar ch : text) {
                if (ch == '\n') {
                    QTest::keyClick(pane, Qt::Key_Return);
                } else {
                    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                    QApplication::sendEvent(pane, &key);
                }
            }
        };
        type("pxshengEdt2", "p\nh");
        type("pxyunEdt2", "a\n o\u3000ɐŋ");
        type("pxdiaoEdt2", "33 \n\n55");
        Find<QComboBox>("PXSYDcbbox2")->setCurrentIndex(5);
        Find<QPushButton>("ReadSortArray_Btn2")->click();
        QCOMPARE(messages_, QStringList{Report(2, 3, 2, "调－声－韵")});
        QCOMPARE(Tables.pxShengArray, (Column{u"p", u"h"})); // a line break separates items
        QCOMPARE(Tables.pxYunArray, (Column{u"a", u"o", u"ɐŋ"}));
        QCOMPARE(Tables.pxDiaoArray, (Column{u"33", u"55"}));
        QCOMPARE(PaneText("pxyunEdt2"), QStringLiteral("a\n o\u3000ɐŋ")); // the panes keep their text
    }

    // Steps 2, 4 and 5 refuse too small an input and leave the panes alone.
    void refusals()
    {
        Find<QPlainTextEdit>("pxyunEdt2")->setPlainText("手写的韵母");
        Find<QPushButton>("AnalysisSYD_Btn2")->click();
        QVERIFY(messages_.isEmpty());
        QCOMPARE(PaneText("pxyunEdt2"), QStringLiteral("手写的韵母"));

        // Seven records are too few to analyse, and step 2 says nothing.
        LoadReadings("七条");
        QCOMPARE(Tables.YunArray.size(), size_t(7));
        Find<QPushButton>("AnalysisSYD_Btn2")->click();
        QVERIFY(messages_.isEmpty());
        QCOMPARE(PaneText("pxyunEdt2"), QStringLiteral("手写的韵母"));

        // Orders matching nothing: step 4 takes no entry, step 5 refuses.
        Find<QPushButton>("ReadSortArray_Btn2")->click();
        messages_.clear();
        Find<QPushButton>("Sort_Btn2")->click();
        QCOMPARE(messages_, QStringList{"排序成功，字表共包含字目的个数为：0"});
        QCOMPARE(PaneText("RichEdit2"), QStringLiteral("ID,字目,声,韵,调"));
        messages_.clear();
        Find<QPushButton>("Generation_spbBtn2")->click();
        QCOMPARE(messages_, QStringList{kNotSorted});
        QCOMPARE(PaneText("RichEdit2"), QStringLiteral("ID,字目,声,韵,调"));

        // One record is too few to sort; the pane keeps its text.
        LoadReadings("一条");
        Find<QPushButton>("Sort_Btn2")->click();
        QCOMPARE(messages_, QStringList{kNotGenerated});
        QCOMPARE(PaneText("RichEdit2"), QStringLiteral("ID,字目,声,韵,调"));
    }

    // Both tabs work on one set of tables: a load on tab 1 is analysed on
    // tab 2, and orders read on tab 2 sort on tab 1.
    void tabsShareTheTables()
    {
        Find<QPushButton>("CnnBtn")->click();
        const size_t loaded = Tables.YunArray.size();
        QVERIFY(loaded >= 8);
        Find<QPushButton>("AnalysisSYD_Btn2")->click();
        QVERIFY(!PaneText("pxyunEdt2").isEmpty());
        QCOMPARE(PaneText("pxyunEdt"), QString());

        Find<QPushButton>("ReadSortArray_Btn2")->click();
        messages_.clear();
        Find<QPushButton>("Sort_Btn")->click();
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_[0].startsWith("排序成功，字表共包含字目的个数为："));
        const int count = messages_[0].mid(messages_[0].indexOf("：") + 1).toInt();
        QVERIFY(count > 0);
        QCOMPARE(PaneText("RichEdit1").count('\n'), count);
        QCOMPARE(PaneText("RichEdit2"), QString());
    }

    // A load that fails shows the database layer's reason and keeps the
    // last good load in the tables and the grid.
    void failingLoadKeepsTheTables()
    {
        const QString copy = dir_.filePath("vanishing.mdb");
        QFile::remove(copy);
        QVERIFY(QFile::copy(readingsDb_, copy));
        ChooseDatabase(copy);
        ChooseTable("字音表");
        MapFields({"编号", "字", "声母", "韵母", "声调"});
        Find<QPushButton>("CnnBtn2")->click();
        const WorkingTables before = Tables;
        QCOMPARE(before.ZimuArray.size(), size_t(9));

        QVERIFY(QFile::remove(copy));
        messages_.clear();
        Find<QPushButton>("CnnBtn2")->click();
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_[0] != kLoaded);
        QVERIFY(!messages_[0].isEmpty());
        QCOMPARE(Tables.ZimuArray, before.ZimuArray);
        QCOMPARE(Tables.YunCopy, before.YunCopy);
        QCOMPARE(Find<QTableView>("DBGrid2")->model()->rowCount(), 9);
        QCOMPARE(ButtonStates(), QList<bool>(10, true));
    }

    // A chosen file that is missing or cannot be opened leaves tab 2 as it
    // was and the program running; a new database empties the old names.
    void choosingDatabases()
    {
        ChooseDatabase(readingsDb_);
        ChooseTable("七条");
        ChooseTable("字音表"); // the field boxes hold one table's fields, not two
        const QString path = Find<QLineEdit>("pathEdt")->text();
        auto* tables = Find<QComboBox>("biaobox");
        auto* idBox = Find<QComboBox>("IDbox");
        QCOMPARE(idBox->count(), 6);

        ui::FileDialog::setNextFileName(QString()); // cancelled
        Find<QPushButton>("PathBtn")->click();
        messages_.clear();
        QCOMPARE(Find<QLineEdit>("pathEdt")->text(), path);

        const QString missing = dir_.filePath("不存在.mdb");
        ChooseDatabase(missing);
        QCOMPARE(messages_, QStringList{QStringLiteral("数据库不存在，请重新选择！")});
        QCOMPARE(Find<QLineEdit>("pathEdt")->text(), missing);
        QCOMPARE(tables->count(), 4);

        const QString broken = dir_.filePath("broken.mdb");
        {
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(8192, 'x'));
        }
        messages_.clear();
        ChooseDatabase(broken);
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_[0].startsWith(QStringLiteral("数据库连接失败！\n")));
        QCOMPARE(Find<QLineEdit>("pathEdt")->text(), missing);
        QCOMPARE(tables->count(), 4);
        QCOMPARE(idBox->count(), 6);

        // The connection is still on the readings database: it loads.
        Find<QLineEdit>("pathEdt")->setText(path);
        MapFields({"编号", "字", "声母", "韵母", "声调"});
        messages_.clear();
        Find<QPushButton>("CnnBtn2")->click();
        QCOMPARE(messages_, QStringList{kLoaded});

        // Another database: its tables only, and no field of the old one.
        ChooseDatabase(otherDb_);
        QCOMPARE(tables->count(), 2);
        QCOMPARE(tables->itemText(1), QStringLiteral("Other"));
        QCOMPARE(idBox->count(), 0);
        ChooseTable("Other");
        QCOMPARE(idBox->count(), 2);
        QCOMPARE(Find<QComboBox>("diaobox")->currentText(), QStringLiteral("Key"));
    }

    // A chosen file that cannot be opened, whatever its fault, gives the
    // message with the reason on its second line and ends nothing.
    void unopenableDatabase_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("not an Access file") << "text";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("catalog that crashes libmdb") << QStringLiteral(QUVELIN_SOURCE_DIR "/../shared/mdb-samples/damaged/segv-catalog-map.mdb");
        QTest::newRow("catalog that never ends") << QStringLiteral(QUVELIN_SOURCE_DIR "/../shared/mdb-samples/damaged/hang-truncated.mdb");
    }

    void unopenableDatabase()
    {
        QFETCH(QString, file);
        if (file == "text" || file == "empty") {
            const QString path = dir_.filePath(file + ".mdb");
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            if (file == "text")
                out.write(QByteArray("ID,zimu,sheng,yun,diao\n1,巴,p,a,33\n").repeated(200));
            file = path;
        } else if (!QFile::exists(file)) {
            QSKIP("the damaged .mdb samples are not on this machine");
        }
        ChooseDatabase(readingsDb_);
        Find<ui::LineView>("RichEdit2")->setPlainText("用户的结果");
        messages_.clear();

        ChooseDatabase(file);
        QCOMPARE(messages_.size(), 1);
        const QStringList lines = messages_[0].split('\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("数据库连接失败！"));
        QVERIFY(!lines[1].trimmed().isEmpty());
        QCOMPARE(Find<QLineEdit>("pathEdt")->text(), readingsDb_);
        QCOMPARE(Find<QComboBox>("biaobox")->count(), 4);
        QCOMPARE(PaneText("RichEdit2"), QStringLiteral("用户的结果"));
        QVERIFY(FrmMain->isVisible());
    }

    // Cut, copy and paste act on the focused pane once the handler has
    // returned; a grid is no pane, so copy there does nothing.
    void clipboardCommands()
    {
        FrmMain->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FrmMain));
        QClipboard* clipboard = QApplication::clipboard();
        clipboard->setText("剪贴板原有的字");

        auto* result = Find<ui::LineView>("RichEdit1");
        result->setPlainText("a\n\np[33]巴疤\n𠀀[55]把");
        result->setFocus();
        QTRY_VERIFY(result->hasFocus());
        Action("SelectAllMei")->trigger();
        QCOMPARE(result->selectedText(), result->toPlainText());
        Action("CopyMei")->trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("剪贴板原有的字")); // not yet: the keys are queued
        QTRY_COMPARE(clipboard->text(), QStringLiteral("a\n\np[33]巴疤\n𠀀[55]把"));

        auto* yun = Find<QPlainTextEdit>("pxyunEdt");
        yun->setPlainText(" a");
        yun->setFocus();
        yun->moveCursor(QTextCursor::End);
        QTRY_VERIFY(yun->hasFocus());
        Action("PasteMei")->trigger();
        QTRY_COMPARE(yun->toPlainText(), QStringLiteral(" aa\n\np[33]巴疤\n𠀀[55]把"));

        result->setFocus();
        QTRY_VERIFY(result->hasFocus());
        Action("SelectAllMei")->trigger();
        Action("CutMei")->trigger();
        QTRY_COMPARE(result->toPlainText(), QString());

        clipboard->setText("未动");
        auto* grid = Find<QTableView>("DBGrid1");
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        Action("CopyMei")->trigger();
        Action("SelectAllMei")->trigger();
        QTest::qWait(50);
        QCOMPARE(clipboard->text(), QStringLiteral("未动"));
    }

    // As a user works it: a right click on a result pane opens the menu,
    // 全选 then 复制 chosen in it put the pane's whole text on the clipboard,
    // and 粘贴 in an order pane inserts it there.
    void commandsChosenInTheOpenedMenu()
    {
        FrmMain->AdvPageControl1->setCurrentIndex(1);
        FrmMain->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FrmMain));
        QApplication::clipboard()->setText("旧");
        auto* menu = Find<QMenu>("PopupMenu1");
        auto choose = [&](QAbstractScrollArea* control, const char* item) {
            // A closed popup leaves the offscreen platform without an active
            // window, which a desktop's window manager never does.
            FrmMain->activateWindow();
            QTRY_VERIFY(FrmMain->isActiveWindow());
            // A right click gives the control the focus, then asks for its menu.
            control->setFocus(Qt::MouseFocusReason);
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), control->viewport()->mapToGlobal(QPoint(20, 20)));
            QApplication::sendEvent(control->viewport(), &event);
            QTRY_VERIFY(menu->isVisible());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(Action(item)).center());
            QTRY_VERIFY(!menu->isVisible());
        };
        auto* result = Find<ui::LineView>("RichEdit2");
        result->setPlainText("ID,字目,声,韵,调\n1,巴,p,a,33");
        choose(result, "SelectAllMei");
        QCOMPARE(result->selectedText(), QStringLiteral("ID,字目,声,韵,调\n1,巴,p,a,33"));
        choose(result, "CopyMei");
        QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("ID,字目,声,韵,调\n1,巴,p,a,33"));

        auto* sheng = Find<QPlainTextEdit>("pxshengEdt2");
        choose(sheng, "PasteMei");
        QTRY_COMPARE(sheng->toPlainText(), QStringLiteral("ID,字目,声,韵,调\n1,巴,p,a,33"));
    }

    // The font command changes the typeface of all ten controls on both
    // tabs and nothing else; the dialog remembers its last choice.
    void fontCommand()
    {
        QList<QFont> offered;
        std::optional<QFont> answer = QFont("DejaVu Sans", 20, QFont::Bold);
        ui::FontDialog::setHook([&](const QFont& initial) {
            offered << initial;
            return answer;
        });
        const QString headerFamily = Find<QTableView>("DBGrid2")->horizontalHeader()->font().family();
        Action("FontMei")->trigger();
        const char* controls[] = {"DBGrid1",     "DBGrid2",   "pxshengEdt", "pxyunEdt",  "pxdiaoEdt",
                                  "pxshengEdt2", "pxyunEdt2", "pxdiaoEdt2", "RichEdit1", "RichEdit2"};
        for (const char* name : controls) {
            const QFont font = Find<QWidget>(name)->font();
            QCOMPARE(font.family(), QStringLiteral("DejaVu Sans"));
            QCOMPARE(font.pixelSize(), 16);
            QCOMPARE(font.weight(), QFont::Normal);
        }
        QCOMPARE(Find<QTableView>("DBGrid2")->horizontalHeader()->font().family(), headerFamily);
        QCOMPARE(offered.size(), 1);
        QCOMPARE(offered[0].family(), QStringLiteral("Tahoma"));

        answer.reset(); // cancelled: nothing changes, and the dialog still offers the last choice
        Action("FontMei")->trigger();
        QCOMPARE(offered.size(), 2);
        QCOMPARE(offered[1].family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(offered[1].pointSize(), 20);
        QCOMPARE(Find<QWidget>("RichEdit2")->font().family(), QStringLiteral("DejaVu Sans"));
        QVERIFY(messages_.isEmpty());
    }

    // The context menu, its five items in order, opens on each of the ten
    // controls that carry it.
    void popupMenuOnTheTenControls()
    {
        auto* menu = Find<QMenu>("PopupMenu1");
        QStringList items;
        for (QAction* action : menu->actions())
            items << action->text();
        QCOMPARE(items, (QStringList{"字体", "复制", "粘贴", "剪切", "全选"}));
        for (const char* name : {"DBGrid1", "DBGrid2", "pxshengEdt", "pxyunEdt", "pxdiaoEdt", "pxshengEdt2",
                                 "pxyunEdt2", "pxdiaoEdt2", "RichEdit1", "RichEdit2"}) {
            auto* control = Find<QAbstractScrollArea>(name);
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), control->viewport()->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(control->viewport(), &event);
            QVERIFY2(menu->isVisible(), name);
            menu->hide();
        }
    }

    // Step 2 replaces the arranged orders as one edit: Ctrl+Z, or 撤销 in
    // the pane's menu, brings the user's arrangement back.
    void analysisIsUndoable()
    {
        LoadReadings("字音表");
        auto* yun = Find<QPlainTextEdit>("pxyunEdt2");
        auto* sheng = Find<QPlainTextEdit>("pxshengEdt2");
        yun->setPlainText("o a");
        sheng->setPlainText("k t p");
        Find<QPushButton>("AnalysisSYD_Btn2")->click();
        QCOMPARE(PaneText("pxyunEdt2"), QStringLiteral(" a o"));

        yun->setFocus();
        QTest::keyClick(yun, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(PaneText("pxyunEdt2"), QStringLiteral("o a"));

        auto* menu = Find<QMenu>("PopupMenu1");
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), sheng->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(sheng->viewport(), &event);
        QMenu* opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(opened && opened != menu);
        QAction* undo = opened->findChild<QAction*>("UndoMei");
        QVERIFY(undo);
        QCOMPARE(undo->text(), QStringLiteral("撤销"));
        QCOMPARE(opened->actions().mid(2), menu->actions()); // the five commands follow
        undo->trigger();
        opened->close();
        QCOMPARE(PaneText("pxshengEdt2"), QStringLiteral("k t p"));
        // Without anything to undo, the plain menu opens.
        auto* result = Find<ui::LineView>("RichEdit2");
        QContextMenuEvent plain(QContextMenuEvent::Mouse, QPoint(5, 5), result->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(result->viewport(), &plain);
        QCOMPARE(QApplication::activePopupWidget(), menu);
        menu->hide();
    }

    // A path typed into pathEdt that is not the connected database is
    // connected before step 1 loads, keeping the table and fields chosen
    // where the typed database has them.
    void typedPathIsConnectedFirst_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected"); // messages
        QTest::addColumn<int>("rows");             // in the grid afterwards
        QTest::newRow("same make, fewer records") << "village.mdb" << QStringList{kLoaded} << 7;
        QTest::newRow("other make") << "other" << QStringList{QStringLiteral("表名为空")} << 9;
        QTest::newRow("missing file") << "nowhere.mdb" << QStringList{QStringLiteral("数据库不存在，请重新选择！")} << 9;
    }

    void typedPathIsConnectedFirst()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        QFETCH(int, rows);
        LoadReadings("字音表");
        QCOMPARE(Find<QTableView>("DBGrid2")->model()->rowCount(), 9);
        QString path = typed == "other" ? otherDb_ : dir_.filePath(typed);
        if (typed == "village.mdb") {
            mw::DatabaseDef village;
            village.tables.push_back(ReadingTable(u"字音表", {{1, u"巴", u"p", u"a", u"33"},
                                                             {2, u"疤", u"p", u"a", u"33"},
                                                             {3, u"把", u"p", u"a", u"55"},
                                                             {4, u"爸", u"p", u"a", u"21"},
                                                             {5, u"打", u"t", u"a", u"55"},
                                                             {6, u"波", u"p", u"o", u"33"},
                                                             {7, u"玻", u"p", u"o", u"33"}}));
            mw::WriteDatabase(village, path.toStdU16String());
        }
        Find<QLineEdit>("pathEdt")->setText(path);
        Find<QPushButton>("CnnBtn2")->click();
        QCOMPARE(messages_, expected);
        QCOMPARE(Find<QTableView>("DBGrid2")->model()->rowCount(), rows);
        QCOMPARE(int(Tables.ZimuArray.size()), rows);
        QCOMPARE(ButtonStates(), QList<bool>(10, true));
    }

    // Choosing a database reads its catalog once: the tables listed are
    // those read when the file was opened.
    void choosingADatabaseReadsItOnce()
    {
        const QString log = dir_.filePath("reader-runs.log");
        QFile::remove(log);
        WrappedReader counting(dir_.path(), ProgramFolder(), QStringLiteral("echo run >> '%1'").arg(log));
        counting.Start();
        ChooseDatabase(readingsDb_);
        QCOMPARE(messages_, QStringList{kConnected});
        QCOMPARE(Find<QComboBox>("biaobox")->count(), 4);
        QFile runs(log);
        QVERIFY(runs.open(QIODevice::ReadOnly));
        QCOMPARE(runs.readAll().count("run"), 1);
    }

    // The file dialog opens in the folder of the path in pathEdt, else
    // beside the program.
    void fileDialogStartFolder()
    {
        QStringList folders;
        QString answer;
        ui::FileDialog::Hook::Set([&](const QString& folder) {
            folders << folder;
            return answer;
        });
        Find<QPushButton>("PathBtn")->click();
        answer = readingsDb_;
        Find<QPushButton>("PathBtn")->click();
        answer.clear();
        Find<QPushButton>("PathBtn")->click();
        Find<QLineEdit>("pathEdt")->setText("relative.mdb"); // a bare name says no folder
        Find<QPushButton>("PathBtn")->click();
        ui::FileDialog::Hook::Set({});
        QCOMPARE(folders, (QStringList{ProgramFolder(), ProgramFolder(), dir_.path(), ProgramFolder()}));
    }

    // What a pane copies is plain text, every character as it stands,
    // line breaks as LF; no rich-text rendering of it is made.
    void paneCopiesPlainTextOnly_data()
    {
        QTest::addColumn<QString>("pane");
        QTest::newRow("result pane") << "RichEdit1";
        QTest::newRow("order pane") << "pxyunEdt2";
    }

    void paneCopiesPlainTextOnly()
    {
        QFETCH(QString, pane);
        QWidget* widget = Find<QWidget>(qPrintable(pane));
        const QString text = QStringLiteral("a\u00A0b<i>\n𠮶[33]巴\n\n  c");
        widget->setProperty("plainText", text);
        QMetaObject::invokeMethod(widget, "selectAll");
        QMetaObject::invokeMethod(widget, "copy");
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(data->formats(), QStringList{"text/plain"});
        QCOMPARE(data->text(), text);
    }

    // In a grid, 全选 selects every cell and 复制 copies the selected cells
    // as tab-separated lines, as a spreadsheet pastes them.
    void gridCopiesCellsAsTabSeparatedText()
    {
        LoadReadings("字音表");
        auto* grid = Find<QTableView>("DBGrid2");
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        QApplication::clipboard()->setText("旧");
        Action("SelectAllMei")->trigger();
        Action("CopyMei")->trigger();
        const QStringList lines = QApplication::clipboard()->text().split('\n');
        QCOMPARE(lines.size(), 10); // nine records and the empty rest after the last LF
        QCOMPARE(lines[0], QStringLiteral("1\t巴\tp\ta\t33"));
        QCOMPARE(lines[8], QStringLiteral("9\t哥\tk\to\t33"));

        // A block of cells, selected in any order, comes out row by row.
        auto* model = grid->model();
        grid->selectionModel()->clear();
        for (const auto& [row, column] : {std::pair{2, 3}, {1, 1}, {2, 1}, {1, 3}})
            grid->selectionModel()->select(model->index(row, column), QItemSelectionModel::Select);
        Action("CopyMei")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("疤\t\ta\n把\t\ta\n"));
    }

    // Reads run off the GUI thread: while a slow read works the window
    // handles events with all step buttons off, a progress dialog with 取消
    // comes up after half a second, and cancelling kills the reader and
    // keeps the working tables.
    void slowReadStaysResponsiveAndCancels_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("finishes") << false;
        QTest::newRow("cancelled") << true;
    }

    void slowReadStaysResponsiveAndCancels()
    {
        QFETCH(bool, cancel);
        LoadReadings("七条");
        const WorkingTables before = Tables;
        SlowReader slow(dir_.path(), ProgramFolder());
        Find<QLineEdit>("pathEdt")->setText(readingsDb_);
        ChooseTable("字音表");
        slow.Start();
        MapFields({"编号", "字", "声母", "韵母", "声调"});

        int ticks = 0;
        QList<bool> statesSeen;
        QStringList progressTexts; // label and button of the progress dialog once up
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] {
            ++ticks;
            statesSeen = ButtonStates();
            // No menu command may start on the tables meanwhile.
            statesSeen << Find<QWidget>("MainMenu1")->isEnabled() << Find<QWidget>("GroupBox3")->isEnabled();
            for (auto* dialog : FrmMain->findChildren<QProgressDialog*>()) {
                if (!dialog->isVisible() || !progressTexts.isEmpty())
                    continue;
                progressTexts << dialog->labelText() << dialog->findChild<QPushButton*>()->text();
                if (cancel)
                    QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            }
        });
        ticker.start(20);
        messages_.clear();
        Find<QPushButton>("CnnBtn2")->click();
        ticker.stop();
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks))); // the GUI thread ran during the read
        QCOMPARE(statesSeen, QList<bool>(12, false));
        QCOMPARE(progressTexts, (QStringList{"正在读取数据库……", "取消"}));
        for (auto* dialog : FrmMain->findChildren<QProgressDialog*>())
            QVERIFY(!dialog->isVisible());
        if (cancel) {
            QCOMPARE(messages_, QStringList{QStringLiteral("读取已取消")});
            QCOMPARE(Tables.ZimuArray, before.ZimuArray);
            QCOMPARE(Find<QTableView>("DBGrid2")->model()->rowCount(), 7);
        } else {
            QCOMPARE(messages_, QStringList{kLoaded});
            QCOMPARE(Tables.ZimuArray.size(), size_t(9));
        }
        QCOMPARE(ButtonStates(), QList<bool>(10, true));
    }

    // Closing the window while a read is under way cancels it; the window
    // closes once the step has ended, and nothing is left running.
    void closingDuringAReadIsSafe()
    {
        SlowReader slow(dir_.path(), ProgramFolder());
        slow.Start();
        bool closedDuringStep = false;
        QTimer::singleShot(200, FrmMain, [&] { closedDuringStep = !FrmMain->close(); });
        QElapsedTimer clock;
        clock.start();
        Find<QPushButton>("CnnBtn")->click();
        QVERIFY(closedDuringStep); // refused while busy ...
        QVERIFY(clock.elapsed() < 1500); // ... and the read was cut short
        QTRY_VERIFY(!FrmMain->isVisible()); // ... then closed
        QCOMPARE(messages_, QStringList{QStringLiteral("读取已取消")});
    }

    void aboutWindowIsOne()
    {
        Action("aboutMei")->trigger();
        Action("aboutMei")->trigger();
        QList<TFrmsm*> forms;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TFrmsm*>(widget))
                forms << form;
        QCOMPARE(forms.size(), 1);
        QCOMPARE(forms[0], Frmsm);
        QVERIFY(Frmsm->isVisible());
        QVERIFY(!Frmsm->isModal());
        QCOMPARE(Frmsm->size(), QSize(665, 310));
        QCOMPARE(Frmsm->windowTitle(), QStringLiteral("作者及软件相关介绍"));
        QVERIFY(FrmMain->isEnabled());

        // A fixed border with a close box only, and the colours of panel and label.
        QCOMPARE(Frmsm->minimumSize(), QSize(665, 310));
        QCOMPARE(Frmsm->maximumSize(), QSize(665, 310));
        const Qt::WindowFlags flags = Frmsm->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        auto* label = Frmsm->findChild<QLabel*>("Label1");
        QVERIFY(label && label->wordWrap());
        QVERIFY(label->text().contains("Qt") && label->text().contains("mdbtools"));
        QCOMPARE(label->font().families().value(0), QStringLiteral("华文隶书"));
        QCOMPARE(label->font().pixelSize(), 24);
        const QImage picture = Frmsm->grab().toImage();
        QCOMPARE(picture.pixelColor(1, 1), QColor(0xDF, 0xDF, 0xC1));
        QCOMPARE(picture.pixelColor(label->mapTo(Frmsm, QPoint(2, 2))), QColor(0xC0, 0xC0, 0xC0));

        // A tool window of the main window, so it stays above it; Escape closes it.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QCOMPARE(Frmsm->parentWidget(), FrmMain);
        Frmsm->activateWindow();
        QTRY_VERIFY(Frmsm->isActiveWindow());
        QTest::keyClick(Frmsm, Qt::Key_Escape);
        QVERIFY(!Frmsm->isVisible());
        Action("aboutMei")->trigger();
        Frmsm->close();
        QVERIFY(!Frmsm->isVisible());
        Action("aboutMei")->trigger();
        QVERIFY(Frmsm->isVisible());

        // Minimised, the command restores it.
        Frmsm->showMinimized();
        QTRY_VERIFY(Frmsm->isMinimized());
        Action("aboutMei")->trigger();
        QTRY_VERIFY(!Frmsm->isMinimized());
        QVERIFY(Frmsm->isVisible());
    }

    // Closing the main window ends the event loop even with the About window
    // open. Runs last: it runs and ends the application's own loop.
    void closingMainWindowEndsProgram()
    {
        bool stillRunning = false;
        QTimer::singleShot(0, FrmMain, [] {
            Action("aboutMei")->trigger();
            FrmMain->close();
        });
        QTimer::singleShot(5000, qApp, [&] {
            stillRunning = true;
            QCoreApplication::quit();
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!stillRunning);
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_MainWindow.moc"
