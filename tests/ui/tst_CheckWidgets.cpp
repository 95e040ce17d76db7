// The checker's window pieces, driven as a user drives them on Qt's offscreen
// platform: the report's tables sorted by their headers, double-clicks that
// ask for records, exports read back by an independent reader (openpyxl),
// normalising a loaded Access file, the phonetic order of a pane undone with
// one Ctrl+Z, and the list of the entries the sort leaves out.

#include "FileState.h"
#include "check/Check.h"
#include "check/ReportCsv.h"
#include "core/Normalise.h"
#include "core/ReportTable.h"
#include "core/SortOrders.h"
#include "db/Load.h"
#include "tests/core/CoreFixtures.h"
#include "tests/db/ReadingsTable.h"
#include "tools/mdbwriter/MdbWriter.h"
#include "ui/CheckWindow.h"
#include "ui/LeftOutList.h"
#include "ui/MessageBox.h"
#include "ui/NormaliseDialog.h"
#include "ui/PhoneticOrderButton.h"
#include "ui/PlainTableModel.h"
#include "ui/QtText.h"
#include "ui/FileDialog.h"
#include "ui/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QKeyEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <array>
#include <filesystem>

#include <sys/stat.h>

using namespace quvelin;
using namespace quvelin::ui;
namespace mw = quvelin::mdbwriter;

namespace {

// A load with findings of different sizes: ten finals with a trailing
// ideographic space, two full-width tones, one private-use final, the ID 7
// twice (rows 3 and 12), and values a spreadsheet or its file format would
// alter: the ID 015, the tone 55.0, a control character, a literal _x0041_,
// a formula, a character beyond the BMP, a lone surrogate, a carriage
// return and a noncharacter (which XML cannot hold as they stand).
WorkingTables MessyTables()
{
    std::vector<test::Record> records;
    for (int i = 0; i < 10; ++i)
        records.push_back({i == 3 ? u"7" : QString::number(100 + i).toStdU16String(), u"巴", u"p", u"a\u3000", u"55"});
    records.push_back({u"015", u"怕", u"p", u"a", u"５５"});
    records.push_back({u"016", u"爬", u"p", u"a", u"５５"});
    records.push_back({u"7", u"𠮶", u"k", u"\uE000", u"55"});
    records.push_back({u"017", u"妈", u"m", u"a", u"55.0"});
    records.push_back({u"018", u"哥", u"k\u0001", u"o", u"33"});
    records.push_back({u"019", u"可", u"_x0041_", u"=1+1", u"33"});
    records.push_back({u"020", u"个", u"k", u"o\xD800", u"33"});
    records.push_back({u"021", u"歌", u"k", u"e\uFFFF", u"33"});
    records.push_back({u"022", u"科", u"k\r", u"o", u"33"});
    return test::Loaded(records);
}

// The view's texts in one column, top to bottom as shown.
QStringList ColumnTexts(QTableView* view, int column)
{
    QStringList texts;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        texts << view->model()->index(r, column).data().toString();
    return texts;
}

void ClickHeader(QTableView* view, int column)
{
    QHeaderView* header = view->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

void DoubleClickRow(QTableView* view, int row)
{
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    // A double-click is a press, release, press and double-click event.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

// Types `text` into `widget` one character at a time, as a keyboard with
// an input method would (QTest's key clicks take Latin-1 only).
void Type(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = text.at(i).isHighSurrogate() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, units));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text.mid(i, units));
        QApplication::sendEvent(widget, &release);
        i += units;
    }
}

int RowOf(QTableView* view, int column, const QString& text)
{
    const QStringList texts = ColumnTexts(view, column);
    return static_cast<int>(texts.indexOf(text));
}

// Every sheet of an .xlsx file as openpyxl reads it: {sheet: [[[value, type], ...], ...]}.
QJsonObject ReadXlsx(const QString& path)
{
    static const char* const kScript = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = {}
for sheet in book.worksheets:
    out[sheet.title] = [[[c.value, c.data_type] for c in row] for row in sheet.iter_rows()]
sys.stdout.write(json.dumps(out, ensure_ascii=True))
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kScript), path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        qWarning("openpyxl failed: %s", python.readAllStandardError().constData());
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// A text as openpyxl (3.0) shows it: it reads _xHHHH_ escapes of the
// characters XML cannot hold as they stand, and a lone surrogate, which
// UTF-8 cannot carry, arrives as U+FFFD.
QString AsOpenpyxlReads(const std::u16string& text)
{
    QString out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
        if ((c < 0x20 && c != u'\t' && c != u'\n') || c == 0xFFFE || c == 0xFFFF)
            out += QStringLiteral("_x%1_").arg(QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0')));
        else if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            out += QChar(c);
            out += QChar(text[++i]);
        } else if (high || low)
            out += QChar(0xFFFD);
        else
            out += QChar(c);
    }
    return out;
}

// The sheet holds the table cell for cell: texts as texts, the counts as numbers.
void CompareSheet(const QJsonArray& sheet, const PlainTable& table, int countColumn)
{
    QCOMPARE(sheet.size(), qsizetype(table.rows.size() + 1));
    for (size_t r = 0; r <= table.rows.size(); ++r) {
        const auto& expected = r == 0 ? table.header : table.rows[r - 1];
        const QJsonArray row = sheet[qsizetype(r)].toArray();
        for (size_t c = 0; c < expected.size(); ++c) {
            const QJsonArray cell = row[qsizetype(c)].toArray();
            const QString where = QStringLiteral("row %1 column %2").arg(r).arg(c);
            if (expected[c].empty()) {
                QVERIFY2(cell[0].isNull(), qPrintable(where));
            } else if (r > 0 && int(c) == countColumn) {
                QCOMPARE(cell[1].toString(), QStringLiteral("n"));
                QCOMPARE(cell[0].toInteger(), ToQString(expected[c]).toLongLong());
            } else {
                QVERIFY2(cell[1].toString() == QStringLiteral("s"), qPrintable(where + QStringLiteral(" is no text")));
                QVERIFY2(cell[0].toString() == AsOpenpyxlReads(expected[c]),
                         qPrintable(where + QStringLiteral(": ") + cell[0].toString()));
            }
        }
    }
}

// Waits for the next top-level widget of type T to show, then runs `act` on it.
template <class T>
void WhenShown(std::function<void(T*)> act)
{
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                act(t);
                return;
            }
        WhenShown<T>(act);
    });
}

// A small field table as an Access file: one stray ideographic space, a
// zero-width space, full-width digits, a spreadsheet's decimal and th for
// tʰ. IDs are text, so that they load in this order.
QString WriteMessyDatabase(const QString& folder)
{
    const std::vector<std::array<std::u16string, 5>> rows = {
        {u"001", u"巴", u"p", u"a", u"55"},      {u"002", u"把", u"p", u"a\u3000", u"55"},
        {u"003", u"爸", u"p\u200B", u"a", u"55"}, {u"004", u"怕", u"p", u"a", u"５５"},
        {u"005", u"妈", u"p", u"a", u"55.0"},    {u"006", u"他", u"th", u"a", u"55"},
        {u"007", u"拖", u"tʰ", u"a", u"55"},     {u"008", u"驼", u"tʰ", u"a", u"33"},
        {u"009", u"疤", u"p", u"a", u"33"},      {u"010", u"爬", u"p", u"a", u"33"},
    };
    mw::TableDef table =
        quvelin::testing::EmptyReadingsTable(u"ziyinku", quvelin::testing::kDefaultFields, 20, mw::ColumnType::Text);
    for (const auto& r : rows)
        table.rows.push_back({mw::Value(r[0]), mw::Value(r[1]), mw::Value(r[2]), mw::Value(r[3]), mw::Value(r[4])});
    mw::DatabaseDef database;
    database.tables.push_back(std::move(table));
    const QString path = folder + QStringLiteral("/字音.mdb");
    mw::WriteDatabase(database, std::filesystem::path(QFile::encodeName(path).toStdString()));
    return path;
}

QStringList PreviewRow(QTableView* view, int row)
{
    QStringList cells;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        cells << view->model()->index(row, c).data().toString();
    return cells;
}

} // namespace

class CheckWidgetsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QStringList messages_;

private slots:
    void init()
    {
        messages_.clear();
        MessageBox::setHook([this](const QString& text) { messages_ << text; });
    }
    void cleanup() { MessageBox::setHook({}); }

    // Counts sort as numbers (1, 2, 10, not 1, 10, 2), kinds in the report's
    // order whichever way round, and a double-click after sorting still
    // names the finding's own records.
    void findingsSortByTheirHeaders()
    {
        const WorkingTables tables = MessyTables();
        CheckWindow window(tables);
        window.show();
        auto* view = window.findChild<QTableView*>(QStringLiteral("findingsView"));
        QVERIFY(view);

        ClickHeader(view, kCountColumn);
        std::vector<int> counts;
        for (const QString& text : ColumnTexts(view, kCountColumn))
            counts.push_back(text.toInt());
        QVERIFY(std::is_sorted(counts.begin(), counts.end()));
        QVERIFY(std::count(counts.begin(), counts.end(), 10) && std::count(counts.begin(), counts.end(), 2));
        ClickHeader(view, kCountColumn);
        QCOMPARE(ColumnTexts(view, kCountColumn).first(), QStringLiteral("10"));

        const auto kindIndex = [](const QString& name) {
            for (int k = 0; k < kFindingKindCount; ++k)
                if (Texts::KindName(static_cast<FindingKind>(k)) == name)
                    return k;
            return -1;
        };
        for (int round = 0; round < 2; ++round) {
            ClickHeader(view, kKindColumn);
            std::vector<int> kinds;
            for (const QString& name : ColumnTexts(view, kKindColumn))
                kinds.push_back(kindIndex(name));
            QVERIFY(std::find(kinds.begin(), kinds.end(), -1) == kinds.end());
            const bool ascending = view->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder;
            if (ascending)
                QVERIFY(std::is_sorted(kinds.begin(), kinds.end()));
            else
                QVERIFY(std::is_sorted(kinds.rbegin(), kinds.rend()));
            QVERIFY(kinds.front() != kinds.back());
        }

        // The statistics' counts sort as numbers too.
        auto* statistics = window.findChild<QTableView*>(QStringLiteral("statisticsView"));
        QVERIFY(statistics);
        ClickHeader(statistics, kItemCountColumn);
        std::vector<int> itemCounts;
        for (const QString& text : ColumnTexts(statistics, kItemCountColumn))
            itemCounts.push_back(text.toInt());
        QVERIFY(std::is_sorted(itemCounts.begin(), itemCounts.end()));
        QVERIFY(itemCounts.back() >= 10 && itemCounts.front() < 10);
        // Items that look the same ("a", "a" + U+3000) tell themselves apart by their code points.
        QStringList tips;
        for (int r = 0; r < statistics->model()->rowCount(); ++r)
            tips << statistics->model()->index(r, kItemColumn).data(Qt::ToolTipRole).toString();
        QVERIFY(tips.contains(QStringLiteral("a\u3000\nU+0061 U+3000")));
        QVERIFY(tips.contains(QStringLiteral("a\nU+0061")));
    }

    void doubleClickAsksForEachRecordInTurn()
    {
        const WorkingTables tables = MessyTables();
        CheckWindow window(tables);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* view = window.findChild<QTableView*>(QStringLiteral("findingsView"));
        ClickHeader(view, kCountColumn); // the proxy's rows no longer match the report's
        ClickHeader(view, kCountColumn);
        QSignalSpy spy(&window, &CheckWindow::recordRequested);

        const int duplicate = RowOf(view, kKindColumn, Texts::KindName(FindingKind::DuplicateID));
        QVERIFY(duplicate >= 0);
        QCOMPARE(view->model()->index(duplicate, kIDsColumn).data().toString(), QStringLiteral("7、7"));
        for (int i = 0; i < 3; ++i)
            DoubleClickRow(view, duplicate);
        QCOMPARE(spy.size(), 3);
        QCOMPARE(spy[0][0].toInt(), 3);
        QCOMPARE(spy[1][0].toInt(), 12);
        QCOMPARE(spy[2][0].toInt(), 3); // and round again

        const int privateUse = RowOf(view, kKindColumn, Texts::KindName(FindingKind::PrivateUse));
        DoubleClickRow(view, privateUse);
        QCOMPARE(spy.size(), 4);
        QCOMPARE(spy[3][0].toInt(), 12);
    }

    // What the window exports is what it shows, read back by openpyxl: each
    // value as loaded, not as a spreadsheet would take it, the counts as
    // numbers; chosen through the save dialog, the name's suffix picks the
    // format (.xlsx when it has none of the two).
    void exportsReadBackAsShown_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("xlsx") << "检查报告.xlsx" << "检查报告.xlsx";
        QTest::newRow("XLSX") << "REPORT.XLSX" << "REPORT.XLSX";
        QTest::newRow("no suffix") << "report" << "report.xlsx";
        QTest::newRow("csv") << "检查报告.csv" << "检查报告.csv";
    }
    void exportsReadBackAsShown()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QTemporaryDir dir;
        const WorkingTables tables = MessyTables();
        CheckWindow window(tables);
        FileDialog::SaveHook::Set([&](const QString&) { return dir.filePath(chosen); });
        window.findChild<QPushButton*>(QStringLiteral("exportBtn"))->click();
        FileDialog::SaveHook::Set({});
        QVERIFY(messages_.isEmpty());
        QVERIFY(QFileInfo::exists(dir.filePath(written)));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftovers

        const ReportWords words = Texts::CheckReportWords();
        const PlainTable findings = FindingsTable(window.report().findings, tables, words);
        const PlainTable statistics = StatisticsTable(window.report().statistics, words);
        if (written.endsWith(QLatin1String(".csv"))) {
            QFile file(dir.filePath(written));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll().toStdString(), check::ReportCsv(findings, statistics));
            return;
        }
        const QJsonObject book = ReadXlsx(dir.filePath(written));
        QCOMPARE(book.keys().size(), 2);
        CompareSheet(book.value(Texts::FindingsSheetName()).toArray(), findings, kCountColumn);
        CompareSheet(book.value(Texts::StatisticsSheetName()).toArray(), statistics, kItemCountColumn);
    }

    // A cell longer than a spreadsheet holds is cut with an ellipsis,
    // never split inside a surrogate pair.
    void exportCutsOverlongCells()
    {
        std::u16string longFinal(kMaxCellLength - 2, u'a');
        longFinal += u"𠮶𠮶";
        const WorkingTables tables = test::Loaded({{u"1", u"巴", u"p", longFinal, u"55"}});
        CheckWindow window(tables);
        QTemporaryDir dir;
        QVERIFY(window.exportTo(dir.filePath(QStringLiteral("long.xlsx"))));
        const QJsonArray sheet = ReadXlsx(dir.filePath(QStringLiteral("long.xlsx"))).value(Texts::StatisticsSheetName()).toArray();
        QString cut;
        for (const auto& row : sheet)
            if (row.toArray()[kPartColumn].toArray()[0].toString() == Texts::FieldName(FindingField::Final))
                cut = row.toArray()[kItemColumn].toArray()[0].toString();
        QCOMPARE(cut.size(), qsizetype(kMaxCellLength - 1)); // kMaxCellLength - 2 letters, then the ellipsis
        QVERIFY(cut.endsWith(QStringLiteral("a…")));
    }

    // A file that cannot be written: the user is told, and what stood at
    // the path stands as it was, with nothing left beside it.
    void exportFailsCleanly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folderInTheWay");
        QTest::newRow("xlsx in a missing folder") << "missing/report.xlsx" << false;
        QTest::newRow("csv in a missing folder") << "missing/report.csv" << false;
        QTest::newRow("xlsx onto a folder") << "taken.xlsx" << true;
        QTest::newRow("csv onto a folder") << "taken.csv" << true;
    }
    void exportFailsCleanly()
    {
        QFETCH(QString, name);
        QFETCH(bool, folderInTheWay);
        QTemporaryDir dir;
        if (folderInTheWay)
            QVERIFY(QDir(dir.path()).mkdir(name));
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const WorkingTables tables = MessyTables();
        CheckWindow window(tables);
        QVERIFY(!window.exportTo(dir.filePath(name)));
        QCOMPARE(messages_, QStringList{Texts::ExportFailed(dir.filePath(name))});
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        if (folderInTheWay)
            QVERIFY(QFileInfo(dir.filePath(name)).isDir());
    }

    // The phonetic order of a pane is one edit: one Ctrl+Z brings the
    // user's order back, Ctrl+Y the phonetic one again, and an edit typed
    // before it stays its own step. A pane already in order gains no step.
    void phoneticOrderIsOneUndoableEdit_data()
    {
        QTest::addColumn<int>("pane");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ordered");
        QTest::newRow("initials") << int(OrderPane::Initials) << " k ∅ tʰ p x t pʰ m" << " p pʰ m t tʰ k x ∅";
        QTest::newRow("finals") << int(OrderPane::Finals) << " aŋ ak ai a an" << " a ai an aŋ ak";
        QTest::newRow("tones") << int(OrderPane::Tones) << " 21 5 55 35" << " 55 35 21 5";
    }
    void phoneticOrderIsOneUndoableEdit()
    {
        QFETCH(int, pane);
        QFETCH(QString, typed);
        QFETCH(QString, ordered);
        for (bool plain : {false, true}) {
            QWidget host;
            QTextEdit rich(&host);
            QPlainTextEdit plainEdit(&host);
            QWidget* edit = plain ? static_cast<QWidget*>(&plainEdit) : static_cast<QWidget*>(&rich);
            const auto text = [&] { return plain ? plainEdit.toPlainText() : rich.toPlainText(); };
            auto* button = plain ? new PhoneticOrderButton(&plainEdit, OrderPane(pane), &host)
                                 : new PhoneticOrderButton(&rich, OrderPane(pane), &host);
            host.show();
            edit->setFocus();
            Type(edit, typed);
            QCOMPARE(text(), typed);

            button->click();
            QCOMPARE(text(), ordered);
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(text(), typed);
            QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(text(), ordered);

            // In order already: the click changes nothing, and Ctrl+Z takes
            // back the phonetic order, not something before it.
            button->click();
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(text(), typed);
        }
    }

    // The tones pane goes by the tone table's categories when it has one.
    void phoneticOrderOfTonesFollowsTheToneTable()
    {
        QTextEdit pane;
        pane.setPlainText(QStringLiteral(" 55 21 35"));
        PhoneticOrderButton button(&pane, OrderPane::Tones);
        button.setToneCategories({{u"21", 1, u"阴平"}, {u"55", 2, u"阳平"}, {u"35", 3, u"上声"}});
        button.click();
        QCOMPARE(pane.toPlainText(), QStringLiteral(" 21 55 35"));
    }

    // Step 1 on an Access file, then 规范化: the preview lists each change
    // with the invisible characters named; ticking look-alikes adds th → tʰ;
    // 应用 changes the loaded columns and hands back the old ones, and the
    // file stays byte for byte and time for time as it was.
    void normalisePreviewThenApplyChangesTheCopyOnly()
    {
        QTemporaryDir dir;
        const QString path = WriteMessyDatabase(dir.path());
        const FileState before = FileState::Of(path);
        db::Connection connection;
        QVERIFY(db::ConnectChosenDatabase(connection, QFile::encodeName(path).toStdString()).ok());
        db::Query query(connection);
        WorkingTables tables;
        QVERIFY(db::LoadRecords(query, db::MethodOneSpec(), db::GridColumns::ChosenFields, tables).ok());
        QCOMPARE(tables.YunArray[1], std::u16string_view(u"a\u3000"));
        const LoadedColumns original = LoadedColumnsOf(tables);

        std::optional<LoadedColumns> previous;
        bool previewed = false;
        WhenShown<NormaliseDialog>([&](NormaliseDialog* dialog) {
            auto* preview = dialog->findChild<QTableView*>(QStringLiteral("previewView"));
            const QString initial = Texts::FieldName(FindingField::Initial), final = Texts::FieldName(FindingField::Final),
                          tone = Texts::FieldName(FindingField::Tone);
            // Only the kinds whose fix cannot be wrong are ticked at first.
            const std::vector<QStringList> safe = {
                {"002", final, "「a⟨U+3000⟩」", "「a」"},
                {"003", initial, "「p⟨U+200B⟩」", "「p」"},
                {"004", tone, "「５５」", "「55」"},
                {"005", tone, "「55.0」", "「55」"},
            };
            QCOMPARE(preview->model()->rowCount(), int(safe.size()));
            for (size_t i = 0; i < safe.size(); ++i)
                QCOMPARE(PreviewRow(preview, int(i)), safe[i]);

            // Ticking 形近写法 in the list adds its change, in row order.
            auto* kinds = dialog->findChild<QListWidget*>(QStringLiteral("kindsList"));
            for (int i = 0; i < kinds->count(); ++i)
                if (kinds->item(i)->text().startsWith(Texts::KindName(FindingKind::LookAlike)))
                    kinds->item(i)->setCheckState(Qt::Checked);
            QCOMPARE(preview->model()->rowCount(), int(safe.size() + 1));
            QCOMPARE(PreviewRow(preview, 4), (QStringList{"006", initial, "「th」", "「tʰ」"}));
            previewed = true;
            dialog->findChild<QPushButton*>(QStringLiteral("applyBtn"))->click();
        });
        previous = NormaliseDialog::Run(tables, nullptr);
        QVERIFY(previewed);
        QVERIFY(previous.has_value());
        QVERIFY(messages_.isEmpty());

        QCOMPARE(tables.YunArray[1], std::u16string_view(u"a"));
        QCOMPARE(tables.ShengArray[2], std::u16string_view(u"p"));
        QCOMPARE(tables.DiaoArray[3], std::u16string_view(u"55"));
        QCOMPARE(tables.DiaoArray[4], std::u16string_view(u"55"));
        QCOMPARE(tables.ShengArray[5], std::u16string_view(u"tʰ"));
        QVERIFY(tables.ShengCopy == tables.ShengArray); // fresh copies for step 2
        // Nothing else changed, and what came back is the load as it was.
        QVERIFY(tables.ZimuArray == original.ZimuArray && tables.IDArray == original.IDArray);
        QVERIFY(previous->YunArray == original.YunArray && previous->ShengArray == original.ShengArray &&
                previous->DiaoArray == original.DiaoArray);
        QVERIFY(FileState::Of(path) == before);
        // A check of the normalised copy finds none of it any more.
        for (const Finding& f : check::RunChecks(tables).findings)
            QVERIFY(!(f.kind == FindingKind::StraySpace || f.kind == FindingKind::InvisibleCharacter ||
                      f.kind == FindingKind::FullWidth || f.kind == FindingKind::ToneAsDecimal ||
                      f.kind == FindingKind::LookAlike));
    }

    // Cancel, or nothing ticked, changes nothing; a preview the data has
    // moved away from is refused whole.
    void normaliseRefusesOrCancelsWithoutChange()
    {
        WorkingTables tables = test::Loaded({
            {u"1", u"巴", u"p", u"a\u3000", u"55"}, {u"2", u"把", u"p", u"a", u"５５"}, {u"3", u"爸", u"p", u"a", u"55"},
        });
        const LoadedColumns original = LoadedColumnsOf(tables);
        const auto unchanged = [&] {
            return tables.YunArray == original.YunArray && tables.DiaoArray == original.DiaoArray;
        };

        WhenShown<NormaliseDialog>([](NormaliseDialog* d) { d->findChild<QPushButton*>(QStringLiteral("cancelBtn"))->click(); });
        QVERIFY(!NormaliseDialog::Run(tables, nullptr));
        QVERIFY(unchanged());

        {
            NormaliseDialog dialog(tables, check::RunChecks(tables).findings);
            QCOMPARE(dialog.changes().size(), size_t(2));
            dialog.setChosenKinds({});
            QVERIFY(dialog.changes().empty());
            QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("applyBtn"))->isEnabled());
        }

        NormaliseDialog dialog(tables, check::RunChecks(tables).findings);
        dialog.show();
        // The user fixes the full-width tone by hand elsewhere meanwhile.
        LoadedColumns edited = LoadedColumnsOf(tables);
        edited.DiaoArray = test::Columns({{u"1", u"巴", u"p", u"a", u"55"}, {u"2", u"把", u"p", u"a", u"33"},
                                          {u"3", u"爸", u"p", u"a", u"55"}})
                               .DiaoArray;
        tables.InstallLoad(LoadedColumns(edited));
        dialog.findChild<QPushButton*>(QStringLiteral("applyBtn"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(messages_.size(), 1);
        QVERIFY(!dialog.takeResult());
        QVERIFY(tables.YunArray == original.YunArray); // the stray space was not fixed either
        QCOMPARE(tables.DiaoArray[1], std::u16string_view(u"33"));
    }

    void leftOutListNamesEachEntryAndWhy()
    {
        WorkingTables tables = test::Loaded({
            {u"1", u"巴", u"p", u"a", u"55"},  {u"2", u"他", u"tʰ", u"a", u"55"}, {u"3", u"低", u"t", u"i", u"33"},
            {u"4", u"阿", u"", u"a", u"55"},   {u"5", u"衣", u"p", u"i", u""},    {u"6", u"𠮶", u"k", u"o", u"21"},
        });
        tables.pxShengArray = {u"p", u"t", u"k"};
        tables.pxYunArray = {u"a", u"i"};
        tables.pxDiaoArray = {u"55", u"33"};
        LeftOutList list(tables);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.count(), 4);
        auto* view = list.findChild<QTableView*>(QStringLiteral("leftOutView"));
        QCOMPARE(ColumnTexts(view, kLeftOutID), (QStringList{"2", "4", "5", "6"}));
        QCOMPARE(ColumnTexts(view, kLeftOutCharacter), (QStringList{"他", "阿", "衣", "𠮶"}));
        // Each reason names the value that is missing from its list; several at once are all named.
        QCOMPARE(ColumnTexts(view, kLeftOutReason), (QStringList{
                                                        "声母“tʰ”不在声母排序中",
                                                        "声母为空",
                                                        "声调为空",
                                                        "韵母“o”不在韵母排序中；声调“21”不在声调排序中",
                                                    }));

        // Sorted by character, a double-click still names the entry's own row.
        ClickHeader(view, kLeftOutCharacter);
        QSignalSpy spy(&list, &LeftOutList::recordRequested);
        DoubleClickRow(view, RowOf(view, kLeftOutCharacter, QStringLiteral("𠮶")));
        DoubleClickRow(view, RowOf(view, kLeftOutCharacter, QStringLiteral("他")));
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy[0][0].toInt(), 5);
        QCOMPARE(spy[1][0].toInt(), 1);
    }

    void leftOutListOfACompleteSort()
    {
        WorkingTables tables = test::Loaded(test::ExampleRecords());
        test::SetExampleOrders(tables);
        LeftOutList list(tables);
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.findChild<QTableView*>(QStringLiteral("leftOutView"))->model()->rowCount(), 0);
    }
};

QTEST_MAIN(CheckWidgetsTest)
#include "tst_CheckWidgets.moc"
