// The checker's pieces in the main window, driven as a user drives them: the
// menu 工具 with 数据检查… (a finding double-clicked shows its record in the
// grid of the tab that loaded it), 规范化… and its undo (the working copy and
// the order panes change, the file never), the 按音理排序 buttons of both
// tabs, and the link after step 4 to the entries it left out.

#include "FindControl.h"
#include "FileState.h"
#include "check/Check.h"
#include "tests/db/ReadingsTable.h"
#include "tools/mdbwriter/MdbWriter.h"
#include "ui/CheckWindow.h"
#include "ui/FileDialog.h"
#include "ui/LeftOutLink.h"
#include "ui/LeftOutList.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/MethodTab.h"
#include "ui/NormaliseDialog.h"
#include "ui/ProjectCommands.h"
#include "ui/QtText.h"
#include "ui/Startup.h"
#include "ui/Texts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <sys/stat.h>

using namespace quvelin;
using namespace quvelin::ui;
namespace mw = quvelin::mdbwriter;

namespace {

QAction* Action(const char* name) { return Find<QAction>(QString::fromLatin1(name)); }

QPushButton* Button(const QString& name) { return Find<QPushButton>(name); }

QPlainTextEdit* Pane(const QString& name) { return Find<QPlainTextEdit>(name); }

// The visible top-level widget of type T, or nullptr.
template <class T>
T* Shown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// Waits for the next top-level widget of type T to show (a modal dialog's
// event loop), then runs `act` on it.
template <class T>
void WhenShown(std::function<void(T*)> act)
{
    QTimer::singleShot(0, [act] {
        if (T* t = Shown<T>()) {
            act(t);
            return;
        }
        WhenShown<T>(act);
    });
}

void DoubleClickRow(QTableView* view, int row)
{
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

int SelectedRow(QTableView* view)
{
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.first().row() : -1;
}

struct Reading {
    int32_t id;
    const char16_t *zi, *sheng, *yun, *diao;
};

// A field table with what the normaliser mends by default (a trailing
// ideographic space, a zero-width space, full-width digits), a look-alike
// (th beside tʰ) and the ID 9 twice.
const Reading kMessy[] = {
    {1, u"巴", u"p", u"a", u"55"},      {2, u"疤", u"p", u"a\u3000", u"55"}, {3, u"把", u"p\u200B", u"a", u"33"},
    {4, u"爸", u"p", u"a", u"５５"},    {5, u"打", u"t", u"a", u"55"},       {6, u"他", u"th", u"a", u"55"},
    {7, u"拖", u"tʰ", u"a", u"33"},     {8, u"波", u"p", u"o", u"33"},       {9, u"玻", u"p", u"o", u"21"},
    {9, u"坡", u"pʰ", u"o", u"33"},     {10, u"多", u"t", u"o", u"55"},
};

QString WriteMessyDatabase(const QString& folder)
{
    mw::TableDef table = testing::EmptyReadingsTable(u"字音表", testing::kChineseFields);
    for (const Reading& r : kMessy)
        testing::AddReading(table, r.id, r.zi, r.sheng, r.yun, r.diao);
    mw::DatabaseDef db;
    db.tables.push_back(std::move(table));
    const QString path = folder + "/messy.mdb";
    mw::WriteDatabase(db, path.toStdU16String());
    return path;
}

std::vector<std::u16string> Values(const Column& column)
{
    return {column.begin(), column.end()};
}

} // namespace

class CheckWiringTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString messyDb_;
    QStringList messages_;

    QString ProgramFolder() const { return QCoreApplication::applicationDirPath(); }

    // Method two's step 1 on the messy table, brought to the front.
    void LoadMessy()
    {
        Find<QTabWidget>("AdvPageControl1")->setCurrentIndex(1);
        FileDialog::setNextFileName(messyDb_);
        Button("PathBtn")->click();
        auto* table = Find<QComboBox>("biaobox");
        const int index = table->findText("字音表");
        QVERIFY(index >= 0);
        table->setCurrentIndex(index);
        emit table->activated(index);
        const char* boxes[] = {"IDbox", "ZMbox", "Shengbox", "Yunbox", "diaobox"};
        const char* fields[] = {"编号", "字", "声母", "韵母", "声调"};
        for (int i = 0; i < 5; ++i) {
            auto* box = Find<QComboBox>(boxes[i]);
            box->setCurrentIndex(box->findText(fields[i]));
        }
        messages_.clear();
        Button("CnnBtn2")->click();
        QCOMPARE(messages_, QStringList{Texts::LoadSucceeded()});
        QCOMPARE(Tables.IDArray.size(), std::size(kMessy));
        messages_.clear();
    }

    // The load's row of the record with this ID and character.
    static int RowOf(std::u16string_view id, std::u16string_view zi)
    {
        for (size_t r = 0; r < Tables.IDArray.size(); ++r)
            if (Tables.IDArray[r] == id && Tables.ZimuArray[r] == zi)
                return static_cast<int>(r);
        return -1;
    }

    void RunNormaliser()
    {
        bool shown = false;
        WhenShown<NormaliseDialog>([&](NormaliseDialog* dialog) {
            shown = true;
            dialog->findChild<QPushButton*>(QStringLiteral("applyBtn"))->click();
        });
        Action("normaliseMei")->trigger();
        QVERIFY(shown);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY2(QFile::exists(ProgramFolder() + "/fangyan.mdb"), "the demo database is built beside the test");
        messyDb_ = WriteMessyDatabase(dir_.path());
    }

    void init()
    {
        Tables = WorkingTables{};
        messages_.clear();
        MessageBox::setHook([this](const QString& text) { messages_ << text; });
        QVERIFY(CreateForms(ProgramFolder().toStdU16String()));
        ShowMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(FrmMain));
    }

    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<CheckWindow*>(w) || qobject_cast<LeftOutList*>(w))
                delete w;
        DestroyForms();
        MessageBox::setHook({});
    }

    // 工具 stands right after 文件 and before 帮助; with nothing loaded the
    // checker says so and opens nothing, and there is nothing to undo.
    void toolsMenuBesideFile()
    {
        QStringList titles;
        for (QAction* action : FrmMain->menuBar()->actions())
            titles << action->text();
        const auto file = titles.indexOf("文件"), tools = titles.indexOf("工具"), help = titles.indexOf("帮助");
        QVERIFY2(file >= 0 && tools == file + 1 && help > tools, qPrintable(titles.join(' ')));
        QCOMPARE(Find<QMenu>("toolsMei")->title(), QStringLiteral("工具"));
        QCOMPARE(Action("checkMei")->text(), QStringLiteral("数据检查…"));
        QCOMPARE(Action("normaliseMei")->text(), QStringLiteral("规范化…"));
        QCOMPARE(Action("undoNormaliseMei")->text(), QStringLiteral("撤销规范化"));
        QVERIFY(!Action("undoNormaliseMei")->isEnabled());

        for (const char* command : {"checkMei", "normaliseMei"}) {
            messages_.clear();
            Action(command)->trigger();
            QCOMPARE(messages_, QStringList{Texts::NothingToCheck()});
            QVERIFY(!Shown<CheckWindow>() && !Shown<NormaliseDialog>());
        }
    }

    // The report is of the load; double-clicking the duplicate ID brings the
    // loading tab to the front and selects one record, then the other. A
    // report of an earlier load selects nothing.
    void checkWindowShowsRecordsInTheLoadingTab()
    {
        LoadMessy();
        auto* pages = Find<QTabWidget>("AdvPageControl1");
        pages->setCurrentIndex(0); // the user looks at method one meanwhile
        Action("checkMei")->trigger();
        CheckWindow* window = Shown<CheckWindow>();
        QVERIFY(window);
        QCOMPARE(window->report().findings, check::RunChecks(Tables).findings);

        auto* findings = window->findChild<QTableView*>(QStringLiteral("findingsView"));
        const std::vector<Finding>& report = window->report().findings;
        const auto duplicate = std::find_if(report.begin(), report.end(),
                                            [](const Finding& f) { return f.kind == FindingKind::DuplicateID; });
        QVERIFY(duplicate != report.end());
        QCOMPARE(duplicate->value, std::u16string(u"9"));
        const int findingRow = static_cast<int>(duplicate - report.begin());

        auto* grid = Find<QTableView>("DBGrid2");
        std::vector<int> rows(duplicate->rows.begin(), duplicate->rows.end());
        std::sort(rows.begin(), rows.end());
        std::vector<int> expected = {RowOf(u"9", u"玻"), RowOf(u"9", u"坡")};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(rows, expected);
        for (uint32_t row : duplicate->rows) {
            DoubleClickRow(findings, findingRow);
            QCOMPARE(pages->currentWidget(), Find<QWidget>("AdvTabSheet2"));
            QCOMPARE(SelectedRow(grid), int(row));
            QCOMPARE(grid->model()->index(int(row), 0).data().toString(), QStringLiteral("9"));
        }

        // Its 规范化… opens the normaliser on the same load; cancelled, nothing changes.
        const std::vector<std::u16string> finals = Values(Tables.YunArray);
        bool asked = false;
        WhenShown<NormaliseDialog>([&](NormaliseDialog* dialog) {
            asked = !dialog->changes().empty();
            dialog->findChild<QPushButton*>(QStringLiteral("cancelBtn"))->click();
        });
        window->findChild<QPushButton*>(QStringLiteral("normaliseBtn"))->click();
        QVERIFY(asked);
        QCOMPARE(Values(Tables.YunArray), finals);
        QVERIFY(!Action("undoNormaliseMei")->isEnabled());

        // Step 1 again: the old report's rows are no longer the grid's.
        Button("CnnBtn2")->click();
        grid->selectRow(0);
        DoubleClickRow(findings, findingRow);
        QCOMPARE(SelectedRow(grid), 0);
    }

    // 规范化 with its default kinds: the working copy changes, the panes and
    // the orders read follow, the file stays byte for byte and time for time;
    // 撤销规范化 puts everything back, and step 1 reloads the file's data.
    void normaliseChangesTheWorkingCopyOnlyAndUndoes()
    {
        LoadMessy();
        Button("AnalysisSYD_Btn2")->click();
        Button("ReadSortArray_Btn2")->click();
        const auto panes = std::array{Pane("pxshengEdt2"), Pane("pxyunEdt2"), Pane("pxdiaoEdt2")};
        const QStringList panesBefore = {panes[0]->toPlainText(), panes[1]->toPlainText(), panes[2]->toPlainText()};
        QCOMPARE(panesBefore[0], QStringLiteral(" p p\u200B t th tʰ pʰ"));
        const FileState file = FileState::Of(messyDb_);
        const WorkingTables before = Tables;

        RunNormaliser();
        QVERIFY(Action("undoNormaliseMei")->isEnabled());
        QCOMPARE(Tables.YunArray[size_t(RowOf(u"2", u"疤"))], std::u16string_view(u"a"));
        QCOMPARE(Tables.ShengArray[size_t(RowOf(u"3", u"把"))], std::u16string_view(u"p"));
        QCOMPARE(Tables.DiaoArray[size_t(RowOf(u"4", u"爸"))], std::u16string_view(u"55"));
        QCOMPARE(Tables.ShengArray[size_t(RowOf(u"6", u"他"))], std::u16string_view(u"th")); // look-alikes are not ticked at first
        QVERIFY(Tables.ZimuArray == before.ZimuArray && Tables.IDArray == before.IDArray);
        QVERIFY(FileState::Of(messyDb_) == file);
        // The user's order kept, the renamed items merged into their first place.
        QCOMPARE(panes[0]->toPlainText(), QStringLiteral(" p t th tʰ pʰ"));
        QCOMPARE(panes[1]->toPlainText(), QStringLiteral(" a o"));
        QCOMPARE(panes[2]->toPlainText(), QStringLiteral(" 55 33 21"));
        QCOMPARE(Values(Tables.pxShengArray), (std::vector<std::u16string>{u"p", u"t", u"th", u"tʰ", u"pʰ"}));
        QCOMPARE(Values(Tables.pxDiaoArray), (std::vector<std::u16string>{u"55", u"33", u"21"}));
        // A new check of the working copy finds nothing more to mend by default.
        for (const Finding& f : check::RunChecks(Tables).findings)
            QVERIFY(f.kind != FindingKind::StraySpace && f.kind != FindingKind::InvisibleCharacter &&
                    f.kind != FindingKind::FullWidth);

        Action("undoNormaliseMei")->trigger();
        QVERIFY(!Action("undoNormaliseMei")->isEnabled());
        for (auto [now, then] : {std::pair{&Tables.ShengArray, &before.ShengArray}, {&Tables.YunArray, &before.YunArray},
                                 {&Tables.DiaoArray, &before.DiaoArray}, {&Tables.pxShengArray, &before.pxShengArray},
                                 {&Tables.pxDiaoArray, &before.pxDiaoArray}})
            QCOMPARE(Values(*now), Values(*then));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(panes[size_t(i)]->toPlainText(), panesBefore[i]);

        // Normalised again, then step 1: the file's data, and no undo left.
        RunNormaliser();
        Button("CnnBtn2")->click();
        QVERIFY(!Action("undoNormaliseMei")->isEnabled());
        QCOMPARE(Values(Tables.YunArray), Values(before.YunArray));
        QCOMPARE(Values(Tables.DiaoArray), Values(before.DiaoArray));
        QVERIFY(FileState::Of(messyDb_) == file);
    }

    // Each tab's buttons order their pane as one edit that one Ctrl+Z takes
    // back; tones go by the open project's tone table when it has one, by
    // pitch otherwise.
    void phoneticButtonsOnBothTabs()
    {
        struct Case {
            const char* pane;
            const char* button;
            QString typed, ordered;
            std::vector<project::ToneCategory> toneTable;
        };
        const std::vector<project::ToneCategory> categories = {{"55", 1, "阴平"}, {"21", 2, "阳平"}, {"33", 3, "阴去"}};
        const Case cases[] = {
            {"pxshengEdt", "phoneticShengBtn", " k ∅ tʰ p t m", " p m t tʰ k ∅", {}},
            {"pxdiaoEdt", "phoneticDiaoBtn", " 33 21 55", " 55 33 21", {}},
            {"pxdiaoEdt", "phoneticDiaoBtn", " 33 21 55", " 55 21 33", categories},
        };
        for (const QString suffix : {"", "2"}) {
            Find<QTabWidget>("AdvPageControl1")->setCurrentIndex(suffix.isEmpty() ? 0 : 1);
            for (const Case& c : cases) {
                const QString name = QString::fromLatin1(c.pane) + suffix;
                FrmMain->Projects().Current().toneTable = c.toneTable;
                QPlainTextEdit* pane = Pane(name);
                pane->setPlainText(c.typed);
                QTest::mouseClick(Button(QString::fromLatin1(c.button) + suffix), Qt::LeftButton);
                QCOMPARE(pane->toPlainText(), c.ordered);
                QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
                QCOMPARE(pane->toPlainText(), c.typed);
            }
        }
        FrmMain->Projects().Current().toneTable.clear();
    }

    // The buttons sit on their labels' line at 1024 x 600: inside the order
    // panel, over neither the label nor the pane.
    void phoneticButtonsFitBesideTheirLabels()
    {
        FrmMain->setWindowState(Qt::WindowNoState);
        FrmMain->resize(1024, 600);
        for (int tab = 0; tab < 2; ++tab) {
            Find<QTabWidget>("AdvPageControl1")->setCurrentIndex(tab);
            QApplication::processEvents();
            const QString suffix = tab ? "2" : "";
            for (const char* name : {"phoneticShengBtn", "phoneticYunBtn", "phoneticDiaoBtn"}) {
                QPushButton* button = Button(QString::fromLatin1(name) + suffix);
                QVERIFY(button->isVisible());
                const QWidget* panel = Find<QWidget>(tab ? "RzPanel3" : "RzPanel4");
                const QRect inPanel(button->mapTo(panel, QPoint(0, 0)), button->size());
                QVERIFY2(panel->rect().contains(inPanel), name);
                QVERIFY2(button->width() >= button->sizeHint().width() - 8, name); // the caption not cut
                for (QWidget* other : button->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (other == button || !other->isVisible())
                        continue;
                    QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
                }
            }
        }
    }

    // After step 4 the link shows only when entries were left out (here the
    // final with a trailing ideographic space, which step 3 reads as a), the
    // step's message keeps its words, and the link lists them; a
    // double-click selects the record. Step 3 hides the link; once the
    // normaliser has mended the final, step 4 leaves nothing out.
    void leftOutLinkOnlyWhenSomethingWasLeftOut()
    {
        LoadMessy();
        Button("AnalysisSYD_Btn2")->click();
        Button("ReadSortArray_Btn2")->click();
        LeftOutLink* link = Find<LeftOutLink>("leftOutLink2");
        QVERIFY(!link->isVisible());
        messages_.clear();
        Button("Sort_Btn2")->click();
        QCOMPARE(messages_, QStringList{Texts::SortReport(int(std::size(kMessy)) - 1)});
        QVERIFY(link->isVisible());
        QCOMPARE(link->text(), Texts::LeftOutLink(1));
        QVERIFY(!Find<LeftOutLink>("leftOutLink")->isVisible());

        link->click();
        LeftOutList* list = Shown<LeftOutList>();
        QVERIFY(list);
        QCOMPARE(list->count(), 1);
        auto* grid = Find<QTableView>("DBGrid2");
        grid->selectRow(0);
        DoubleClickRow(list->findChild<QTableView*>(QStringLiteral("leftOutView")), 0);
        QCOMPARE(SelectedRow(grid), RowOf(u"2", u"疤"));

        Button("ReadSortArray_Btn2")->click();
        QVERIFY(!link->isVisible());
        Button("Sort_Btn2")->click();
        QVERIFY(link->isVisible());

        RunNormaliser();
        QVERIFY(!link->isVisible());
        Button("ReadSortArray_Btn2")->click();
        messages_.clear();
        Button("Sort_Btn2")->click();
        QCOMPARE(messages_, QStringList{Texts::SortReport(int(std::size(kMessy)))});
        QVERIFY(!link->isVisible());
    }
};

QTEST_MAIN(CheckWiringTest)
#include "tst_CheckWiring.moc"
