// Keeping the user's work: project files saved and opened through the 文件
// menu, a source that moved, a damaged project, the question before closing
// with unsaved orders, and the session brought back after a restart.

#include "FindControl.h"
#include "project/Project.h"
#include "tests/db/ReadingsTable.h"
#include "tools/mdbwriter/MdbWriter.h"
#include "ui/DatabaseChoice.h"
#include "ui/FileDialog.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/MethodTab.h"
#include "ui/PresetButtons.h"
#include "ui/ProjectCommands.h"
#include "ui/Startup.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace quvelin;
namespace mw = quvelin::mdbwriter;
using Answer = ui::MessageBox::SaveAnswer;

namespace {

// Readings builds the only table the test database holds: nine rows with initials p, t and k,
// finals a and o, and tones 33, 55 and 21, numbered by AddNumberedReadings. The orders typed in
// ArrangeTabTwo cover exactly these values, and the grid check after opening expects these nine
// rows.
mw::TableDef Readings()
{
    mw::TableDef table = testing::EmptyReadingsTable(u"字音表", testing::kChineseFields);
    const char16_t* rows[][4] = {{u"巴", u"p", u"a", u"33"}, {u"疤", u"p", u"a", u"33"}, {u"把", u"p", u"a", u"55"},
                                 {u"爸", u"p", u"a", u"21"}, {u"打", u"t", u"a", u"55"}, {u"波", u"p", u"o", u"33"},
                                 {u"玻", u"p", u"o", u"33"}, {u"簸", u"p", u"o", u"55"}, {u"𠮶", u"k", u"o", u"55"}};
    testing::AddNumberedReadings(table, rows);
    return table;
}

// Pane returns the plain text of the order pane with the given object name, found through Find.
QString Pane(const char* name) { return Find<QPlainTextEdit>(name)->toPlainText(); }

} // namespace

// Runs the 文件-menu project tests against one window per test, with every message box, save
// question and save dialog answered by hooks instead of the user.
class ProjectsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // database_ is the .mdb written once in initTestCase under the folder 点, beside the projects
    // saved there.
    QString database_;
    // messages_ receives the text of every message box shown through ui::MessageBox.
    QStringList messages_;
    // asked_ receives one entry per save question, so its size counts how often closing or a new
    // project asked.
    QList<QString> asked_;
    // answer_ is what each save question returns; it starts as Cancel.
    Answer answer_ = Answer::Cancel;
    // saveAs_ is what the save dialog returns; an empty string acts as a cancelled dialog, which
    // closingWithUnsavedOrdersAsks relies on.
    QString saveAs_;

    QString ProgramFolder() const { return QCoreApplication::applicationDirPath(); }

    // A QVERIFY failure inside this helper returns only from the helper; the test is marked failed
    // but the caller keeps running.
    void StartWindow()
    {
        QVERIFY(ui::CreateForms(ProgramFolder().toStdU16String()));
        ui::ShowMainWindow();
    }

    // Method two set up as a user sets it up: the database, its table, the
    // fields, three orders typed, a mode.
    void ArrangeTabTwo()
    {
        // Page index 1 is method two; Open is later expected to switch back to this index.
        FrmMain->AdvPageControl1->setCurrentIndex(1);
        ui::MethodTab& tab = FrmMain->Tab(1);
        // The five fields are given in the order ID, character, initial, final, tone, which is the
        // order the saved project must keep.
        QVERIFY(tab.Choice()->SetState(database_, QStringLiteral("字音表"), {"编号", "字", "声母", "韵母", "声调"}));
        // The separators differ on purpose: a newline in the finals and a tab in the tones must
        // survive saving and opening verbatim.
        tab.SetOrderTexts({QStringLiteral("k p t"), QStringLiteral("o\na"), QStringLiteral("55\t33 21")});
        // Mode 2 is what PXSYDcbbox2 shows as its current index after the project is opened again.
        tab.SetMode(2);
    }

private slots:
    // Settings are cleared first so that recent projects and the session start empty. The folder 点
    // is created before WriteDatabase because the database lives in it.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QSettings().clear();
        mw::DatabaseDef def;
        def.tables = {Readings()};
        database_ = dir_.filePath(QStringLiteral("点/读音.mdb"));
        QVERIFY(QDir().mkpath(dir_.filePath(QStringLiteral("点"))));
        mw::WriteDatabase(def, database_.toStdU16String());
    }

    void init()
    {
        messages_.clear();
        asked_.clear();
        // Hooks replace the modal boxes and dialogs, so no test blocks on user input.
        ui::MessageBox::setHook([this](const QString& text) { messages_ << text; });
        ui::MessageBox::SaveHook::Set([this](const QString& text) {
            asked_ << text;
            return answer_;
        });
        ui::FileDialog::SaveHook::Set([this](const QString&) { return saveAs_; });
        StartWindow();
    }

    // Settings are cleared again so that recent projects and the kept session never carry over
    // into the next test.
    void cleanup()
    {
        ui::DestroyForms();
        ui::MessageBox::setHook({});
        ui::MessageBox::SaveHook::Set({});
        ui::FileDialog::SaveHook::Set({});
        QSettings().clear();
    }

    void saveThenOpenBringsTheTabBackAndLoads()
    {
        ArrangeTabTwo();
        const QString file = dir_.filePath(QStringLiteral("点/方言点"));
        saveAs_ = file; // no suffix: .quvelin is added
        Find<QAction>("saveProjectMei")->trigger();
        // The saved name is the chosen name with .quvelin appended, and CurrentFile reports it as
        // an absolute path.
        const QString saved = file + QStringLiteral(".quvelin");
        QVERIFY(QFile::exists(saved));
        QCOMPARE(FrmMain->Projects().CurrentFile(), QFileInfo(saved).absoluteFilePath());

        // What was written, read by the project reader: everything, the source relative on disk.
        auto read = project::ReadProject(saved);
        QVERIFY(read.ok());
        // The reader returns the source as an absolute path, although the file on disk stores it
        // relative.
        QCOMPARE(read->tab.source, QFileInfo(database_).absoluteFilePath());
        QCOMPARE(read->tab.table, QStringLiteral("字音表"));
        QCOMPARE(read->tab.fields, (QStringList{"编号", "字", "声母", "韵母", "声调"}));
        QCOMPARE(read->tab.finals, QStringLiteral("o\na"));
        QCOMPARE(read->tab.mode, 2);
        QFile raw(saved);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // The raw bytes must hold just the quoted file name, because the database lies in the same
        // folder 点 as the project.
        QVERIFY2(raw.readAll().contains("\"读音.mdb\""), "the source beside the project is kept relative");

        // A new project empties the tab (nothing unsaved: no question).
        Find<QAction>("newProjectMei")->trigger();
        // Right after saving nothing is unsaved, so a new project clears the tab without a save
        // question.
        QVERIFY(asked_.isEmpty());
        QCOMPARE(Pane("pxyunEdt2"), QString());

        // Opening fills the tab and runs step 1: the grid holds the nine readings.
        QVERIFY(FrmMain->Projects().Open(saved));
        QCOMPARE(FrmMain->AdvPageControl1->currentIndex(), 1);
        QCOMPARE(Pane("pxshengEdt2"), QStringLiteral("k p t"));
        QCOMPARE(Pane("pxdiaoEdt2"), QStringLiteral("55\t33 21"));
        QCOMPARE(Find<QComboBox>("PXSYDcbbox2")->currentIndex(), 2);
        QCOMPARE(Find<QComboBox>("biaobox")->currentText(), QStringLiteral("字音表"));
        QCOMPARE(Find<QTableView>("DBGrid2")->model()->rowCount(), 9);
        QCOMPARE(messages_, QStringList{QStringLiteral("恭喜您！数据库连接成功！")});

        // The recent projects remember it.
        QCOMPARE(QSettings().value("recentProjects").toStringList().value(0), QFileInfo(saved).absoluteFilePath());
    }

    // Tests two things: a project whose source no longer exists prompts for a replacement file,
    // and an unreadable project leaves the current state alone.
    void aMovedSourceIsAskedForAndADamagedProjectChangesNothing()
    {
        // The source points into gone, a folder that is never created, so Open must ask for the
        // file.
        project::Project p;
        p.tab = {dir_.filePath(QStringLiteral("gone/读音.mdb")), QStringLiteral("字音表"),
                 {"编号", "字", "声母", "韵母", "声调"}, {}, QStringLiteral("p"), QStringLiteral("a o"),
                 QStringLiteral("33 55 21"), 1};
        const QString moved = dir_.filePath(QStringLiteral("moved.quvelin"));
        // WriteProject is called directly to produce a project file without going through the
        // window.
        QVERIFY(project::WriteProject(p, moved).ok());

        // Cancelled: nothing opened.
        ui::FileDialog::setNextFileName(QString());
        // An empty name from the file dialog counts as cancelling. Open returns false after one
        // message naming the missing source, and no project becomes current.
        QVERIFY(!FrmMain->Projects().Open(moved));
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_[0].contains(p.tab.source), qPrintable(messages_[0]));
        QCOMPARE(Pane("pxyunEdt2"), QString());
        QVERIFY(FrmMain->Projects().CurrentFile().isEmpty());

        // Found: the project opens on the file the user points to.
        messages_.clear();
        ui::FileDialog::setNextFileName(database_);
        // The file the user points to replaces the source: pathEdt shows it, and step 1 loads the
        // nine readings from it.
        QVERIFY(FrmMain->Projects().Open(moved));
        QCOMPARE(Find<QLineEdit>("pathEdt")->text(), database_);
        QCOMPARE(Pane("pxyunEdt2"), QStringLiteral("a o"));
        QCOMPARE(Find<QTableView>("DBGrid2")->model()->rowCount(), 9);

        // A damaged project: its reason shown, the tab and the open project unchanged.
        const QString damaged = dir_.filePath(QStringLiteral("damaged.quvelin"));
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The JSON breaks off right after the opening bracket of tab, so ReadProject fails.
        file.write("{\"format\": \"quvelin-project\", \"version\": 1, \"tab\": [");
        file.close();
        messages_.clear();
        // The failed open shows one message naming the damaged file. The tab keeps "a o" and the
        // current file stays the moved project.
        QVERIFY(!FrmMain->Projects().Open(damaged));
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_[0].contains(damaged), qPrintable(messages_[0]));
        QCOMPARE(Pane("pxyunEdt2"), QStringLiteral("a o"));
        QCOMPARE(FrmMain->Projects().CurrentFile(), QFileInfo(moved).absoluteFilePath());
    }

    void closingWithUnsavedOrdersAsks()
    {
        // Nothing arranged: the window closes without a question.
        QVERIFY(FrmMain->close());
        QVERIFY(asked_.isEmpty());
        // The closed window is destroyed so that StartWindow can build a fresh one.
        ui::DestroyForms();

        StartWindow();
        ArrangeTabTwo();
        answer_ = Answer::Cancel;
        // Cancel refuses the close after exactly one question, and the window stays visible.
        QVERIFY(!FrmMain->close());
        QCOMPARE(asked_.size(), 1);
        QVERIFY(FrmMain->isVisible());

        // 保存, the file dialog cancelled: the window stays.
        answer_ = Answer::Save;
        // With Save chosen but an empty save name, the save fails and the close is refused.
        saveAs_.clear();
        QVERIFY(!FrmMain->close());

        // 保存 into a file: written, closed.
        saveAs_ = dir_.filePath(QStringLiteral("closing.quvelin"));
        // With a file name the project is written and the close goes through.
        QVERIFY(FrmMain->close());
        QVERIFY(QFile::exists(saveAs_));

        // Saved and unchanged since: no question; changed again: asked.
        ui::DestroyForms();
        StartWindow();
        QVERIFY(FrmMain->Projects().Open(saveAs_));
        // asked_ is cleared so that only the question caused by this close is counted.
        asked_.clear();
        // Mode 4 differs from the saved mode 2, which makes the opened project unsaved again.
        FrmMain->Tab(1).SetMode(4);
        answer_ = Answer::Discard;
        QVERIFY(FrmMain->close());
        QCOMPARE(asked_.size(), 1);
        auto read = project::ReadProject(saveAs_);
        QVERIFY(read.ok());
        QCOMPARE(read->tab.mode, 2); // 不保存 left the file alone
    }

    // Checks that KeepSession followed by RestoreSession brings back both tabs in a new window.
    void theSessionComesBackAfterARestart()
    {
        FrmMain->Tab(0).SetOrderTexts({QStringLiteral("p t"), QStringLiteral("a"), QStringLiteral("33")});
        FrmMain->Tab(0).SetMode(5);
        ArrangeTabTwo();
        // KeepSession stores both tabs' state. That state is taken back only by RestoreSession,
        // not by building the window.
        FrmMain->Projects().KeepSession();
        ui::DestroyForms();

        StartWindow();
        // A fresh window starts with empty panes; StartWindow alone restores nothing.
        QCOMPARE(Pane("pxshengEdt"), QString());
        FrmMain->Projects().RestoreSession();
        QCOMPARE(Pane("pxshengEdt"), QStringLiteral("p t"));
        QCOMPARE(Find<QComboBox>("PXSYDcbbox")->currentIndex(), 5);
        QCOMPARE(Pane("pxyunEdt2"), QStringLiteral("o\na"));
        QCOMPARE(Find<QComboBox>("PXSYDcbbox2")->currentIndex(), 2);
        QCOMPARE(Find<QLineEdit>("pathEdt")->text(), database_);
        QCOMPARE(Find<QComboBox>("biaobox")->currentText(), QStringLiteral("字音表"));
        QCOMPARE(Find<QComboBox>("Yunbox")->currentText(), QStringLiteral("韵母"));
        // Method one still starts on its own tab and database.
        QCOMPARE(FrmMain->AdvPageControl1->currentIndex(), 0);
        // Restoring the session shows no message box, unlike opening a project.
        QVERIFY(messages_.isEmpty());
    }

    void presetsFitAnotherTable()
    {
        FrmMain->Tab(0).SetOrderTexts({QStringLiteral("p t k"), QStringLiteral("a o"), QStringLiteral("33\t55 21")});
        auto* savePreset = FrmMain->Tab(0).findChild<ui::PresetButtons*>();
        QVERIFY(savePreset);
        QStringList offered;
        // The name hook receives the existing preset names. The name it returns has surrounding
        // spaces, which the stored name lacks.
        ui::PresetButtons::NameHook::Set([&](const QStringList& existing) {
            offered = existing;
            return QStringLiteral(" 粤方言 ");
        });
        savePreset->SaveAsPreset();
        // On the second save the hook is offered just one name, 粤方言, so the first save was stored
        // trimmed and the repeat did not add a second entry.
        savePreset->SaveAsPreset(); // the same name again replaces it
        ui::PresetButtons::NameHook::Set({});
        QCOMPARE(offered, QStringList{QStringLiteral("粤方言")});

        // Another table: no t, an m the preset lacks, one final fewer, the same tones.
        LoadedColumns load;
        // The second table has initials m, k, p and m, only the final o, and tones 21, 33 and 55.
        const char16_t* rows[][3] = {{u"m", u"o", u"21"}, {u"k", u"o", u"33"}, {u"p", u"o", u"55"}, {u"m", u"o", u"33"}};
        int id = 1;
        for (auto& r : rows) {
            load.IDArray.push_back(QString::number(id++).toStdU16String());
            load.ZimuArray.push_back(u"字");
            load.ShengArray.push_back(r[0]);
            load.YunArray.push_back(r[1]);
            load.DiaoArray.push_back(r[2]);
        }
        // InstallLoad puts these columns straight into Tables, standing in for a loaded database.
        Tables.InstallLoad(std::move(load));
        auto* applyPreset = FrmMain->Tab(1).findChild<ui::PresetButtons*>();
        // x, y and z fill the panes so that the undo below has something to give back.
        FrmMain->Tab(1).SetOrderTexts({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
        QVERIFY(applyPreset->ApplyPreset(QStringLiteral("粤方言")));
        // Preset order p t k: t is absent and dropped, p and k keep preset order, and m is
        // appended, giving " p k m".
        QCOMPARE(Pane("pxshengEdt2"), QStringLiteral(" p k m"));
        // Of the preset finals a o only o occurs in the table, so a is dropped.
        QCOMPARE(Pane("pxyunEdt2"), QStringLiteral(" o"));
        // All three tones occur, so the preset order 33 55 21 is kept; the preset's tab becomes a
        // space.
        QCOMPARE(Pane("pxdiaoEdt2"), QStringLiteral(" 33 55 21"));
        QCOMPARE(messages_.size(), 1);
        const QString report = messages_[0];
        QVERIFY2(report.contains(QStringLiteral("声母：按预设排 2 个；本表没有而略去 1 个：t；预设没有而补在末尾 1 个：m")),
                 qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("韵母：按预设排 1 个；本表没有而略去 1 个：a")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("声调：按预设排 3 个\n")) || report.endsWith(QStringLiteral("声调：按预设排 3 个")),
                 qPrintable(report));

        // One undo in a pane gives back what it held.
        Find<QPlainTextEdit>("pxshengEdt2")->undo();
        // A single undo gives back x, so applying a preset counts as one undo step in each pane.
        QCOMPARE(Pane("pxshengEdt2"), QStringLiteral("x"));
        // A name with no stored preset makes ApplyPreset return false.
        QVERIFY(!applyPreset->ApplyPreset(QStringLiteral("没有这个")));
        // Tables is reset so the installed columns do not stay loaded after this test.
        Tables = WorkingTables{};
    }
};

QTEST_MAIN(ProjectsTest)
#include "tst_Projects.moc"
