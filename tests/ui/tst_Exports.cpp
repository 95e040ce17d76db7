// The exports and printing of the 文件 menu, driven through the window: each
// works on the tab in front, sorted afresh from its panes, and the files are
// read back by readers that share no code with the program (python-docx,
// openpyxl, pdftotext).

#include "core/Text.h"
#include "project/Project.h"
#include "ui/ExportChoices.h"
#include "ui/ExportDialog.h"
#include "ui/FileDialog.h"
#include "ui/GridWindow.h"
#include "ui/LineView.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/MethodTab.h"
#include "ui/PrintCommands.h"
#include "ui/ProjectCommands.h"
#include "ui/QtText.h"
#include "ui/Startup.h"
#include "ui/ToneTableDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

using namespace quvelin;
using exporting::Format;

namespace {

// Ten readings of one dialect point: a tone value that shares its category
// with another (5 and 55 are both 阴平), an entry with a blank initial, glosses,
// a character beyond the BMP and an initial (x) left out of the orders.
void InstallFixture()
{
    const char16_t* rows[][6] = {
        {u"1", u"巴", u"p", u"a", u"55", u""},     {u"2", u"疤", u"p", u"a", u"55", u""},
        {u"3", u"把", u"p", u"a", u"35", u"把握"}, {u"4", u"爸", u"p", u"a", u"21", u""},
        {u"5", u"阿", u"", u"a", u"55", u"阿姨"},  {u"6", u"八", u"p", u"a", u"5", u""},
        {u"7", u"波", u"p", u"o", u"55", u""},     {u"8", u"哥", u"k", u"o", u"55", u""},
        {u"9", u"𠮶", u"k", u"ɛ", u"35", u"这"},   {u"10", u"无", u"x", u"o", u"55", u""},
    };
    LoadedColumns load;
    for (const auto& r : rows) {
        load.IDArray.push_back(r[0]);
        load.ZimuArray.push_back(r[1]);
        load.ShengArray.push_back(r[2]);
        load.YunArray.push_back(r[3]);
        load.DiaoArray.push_back(r[4]);
        load.NoteArray.push_back(r[5]);
    }
    Tables = WorkingTables{};
    Tables.InstallLoad(std::move(load));
    // Order lists a step 3 read long ago: an export must not take them.
    Tables.pxShengArray = {u"k"};
    Tables.pxYunArray = {u"o"};
    Tables.pxDiaoArray = {u"55"};
}

// Method two in front with the orders the fixture is meant for; method one
// holds other orders and another mode, which must not count.
void ArrangeTabs()
{
    FrmMain->Tab(0).SetOrderTexts({QStringLiteral("k p"), QStringLiteral("ɛ o a"), QStringLiteral("21 35 5 55")});
    FrmMain->Tab(0).SetMode(3);
    FrmMain->Tab(1).SetOrderTexts({QStringLiteral("p k"), QStringLiteral("a\no ɛ"), QStringLiteral("55 5\u300035 21")});
    FrmMain->Tab(1).SetMode(0);
    FrmMain->AdvPageControl1->setCurrentIndex(1);
}

// The monograph of the fixture in circled categories, as it should be
// printed, and its legend.
const QStringList kMonograph = {
    QStringLiteral("a"),  QStringLiteral("①阿（阿姨）"),    QStringLiteral("p①巴疤①八③把（把握）②爸"),
    QStringLiteral("o"),  QStringLiteral("p①波"),           QStringLiteral("k①哥"),
    QStringLiteral("ɛ"),  QStringLiteral("k③𠮶（这）"),
};
const QString kLegend = QStringLiteral("调类：①阴平 55/5 ②阳平 21 ③上声 35");

QAction* Menu(const char* name)
{
    auto* action = FrmMain->findChild<QAction*>(QString::fromLatin1(name));
    if (!action)
        qFatal("no menu item %s", name);
    return action;
}

template <class T>
T* Child(QObject* parent, const char* name)
{
    T* widget = parent->findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control named %s", name);
    return widget;
}

void Select(QComboBox* box, int data)
{
    box->setCurrentIndex(box->findData(data));
}

// What the independent reader of `kind` sees in the file.
QString ReadBack(const QString& kind, const QString& file)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QUVELIN_READ_BACK), kind, file});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        qWarning("read_back.py %s failed: %s", qPrintable(kind), reader.readAllStandardError().constData());
    return QString::fromUtf8(reader.readAllStandardOutput());
}

QStringList NonEmptyLines(const QString& text)
{
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// Qt's PDF writer draws characters beyond the BMP but maps them to no text,
// and text taken from a PDF has spaces of its own: PDF text is compared
// without either.
QString Squeezed(const QString& s)
{
    QString out;
    for (QChar c : s)
        if (c != u' ' && !c.isSurrogate())
            out += c;
    return out;
}

ui::GridWindow* OpenGridWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* grid = qobject_cast<ui::GridWindow*>(w); grid && grid->isVisible())
            return grid;
    return nullptr;
}

} // namespace

class ExportsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QStringList messages_;
    int dialogs_ = 0; // export dialogs, save dialogs, previews and print dialogs asked for
    std::function<void(ui::ExportDialog&)> exportDialog_;
    QString saveAs_;

    QString File(const QString& name) const { return dir_.filePath(name); }

    // 打印预览… shown, its pages painted, closed: how many pages it had.
    static int PreviewPages()
    {
        int pages = 0;
        ui::PrintPreviewHook::Set([&](QPrintPreviewDialog& preview) {
            preview.show();
            if (auto* widget = preview.findChild<QPrintPreviewWidget*>()) {
                widget->updatePreview();
                pages = widget->pageCount();
            }
            preview.close();
        });
        Menu("printPreviewMei")->trigger();
        return pages;
    }

    // 打印… to a PDF file of this name: the text printed.
    QString PrintedText(const QString& name) const
    {
        const QString pdf = File(name);
        ui::PrintDialogHook::Set([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        Menu("printMei")->trigger();
        return ReadBack(QStringLiteral("pdf-text"), pdf);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QSettings().clear();
    }

    void init()
    {
        // Documents are made and printed on a worker thread: Qt objects made
        // on a thread it cannot run timers on say so in warnings.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("[Tt]imer|thread")));
        messages_.clear();
        dialogs_ = 0;
        exportDialog_ = [](ui::ExportDialog& d) { d.reject(); };
        saveAs_.clear();
        ui::MessageBox::setHook([this](const QString& text) { messages_ << text; });
        ui::MessageBox::SaveHook::Set([](const QString&) { return ui::MessageBox::SaveAnswer::Discard; });
        ui::ExportDialog::Hook::Set([this](ui::ExportDialog& d) {
            ++dialogs_;
            exportDialog_(d);
        });
        ui::FileDialog::SaveHook::Set([this](const QString&) {
            ++dialogs_;
            return saveAs_;
        });
        ui::PrintPreviewHook::Set([this](QPrintPreviewDialog&) { ++dialogs_; });
        ui::PrintDialogHook::Set([this](QPrinter&) {
            ++dialogs_;
            return false;
        });
        QVERIFY(ui::CreateForms(QCoreApplication::applicationDirPath().toStdU16String()));
        ui::ShowMainWindow();
        InstallFixture();
        ArrangeTabs();
    }

    void cleanup()
    {
        ui::DestroyForms();
        ui::MessageBox::setHook({});
        ui::MessageBox::SaveHook::Set({});
        ui::ExportDialog::Hook::Set({});
        ui::ToneTableDialog::Hook::Set({});
        ui::FileDialog::SaveHook::Set({});
        ui::PrintPreviewHook::Set({});
        ui::PrintDialogHook::Set({});
        Tables = WorkingTables{};
        QSettings().clear();
    }

    // The project's tone table as the dialog gets it: hand-edited rows that
    // the dialog would refuse are dropped, tones added to the order since
    // are numbered after the rest.
    void toneTableFromTheProject_data()
    {
        QTest::addColumn<QStringList>("kept"); // value:number:name
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("none kept: the order numbered") << QStringList{} << QStringLiteral("55 21 55 35")
                                                       << QStringList{"55:1:", "21:2:", "35:3:"};
        QTest::newRow("kept, one tone new") << QStringList{"55:1:阴平", "5:1:阴平", "21:2:阳平"}
                                            << QStringLiteral("55 5 35 21")
                                            << QStringList{"55:1:阴平", "5:1:阴平", "21:2:阳平", "35:3:"};
        QTest::newRow("bad rows dropped, values trimmed")
            << QStringList{" 55 :1:阴平", "55:2:again", "  :3:blank", "33:0:zero", "44:100:big", "21:7:"}
            << QStringLiteral("21 33") << QStringList{"55:1:阴平", "21:7:", "33:8:"};
    }

    void toneTableFromTheProject()
    {
        QFETCH(QStringList, kept);
        QFETCH(QString, order);
        QFETCH(QStringList, expected);
        std::vector<project::ToneCategory> categories;
        for (const QString& k : kept) {
            const QStringList parts = k.split(u':');
            categories.push_back({parts[0], parts[1].toInt(), parts[2]});
        }
        QStringList got;
        for (const ToneCategory& c : ui::ToneTableToUse(categories, SplitOrderText(ui::ToU16(order))).entries)
            got << QStringLiteral("%1:%2:%3").arg(ui::ToQString(c.value)).arg(c.number).arg(ui::ToQString(c.name));
        QCOMPARE(got, expected);
    }

    void exportChoicesKeptInTheProjectObject()
    {
        ui::ExportChoices chosen{Format::Pdf, SyllabaryLayout::Seed, ToneStyle::Letters, true, Format::Csv};
        // A key of a newer version survives the write.
        const QJsonObject json = ui::ChoicesToJson(chosen, QJsonObject{{"paper", "B5"}});
        QCOMPARE(json.value(QStringLiteral("paper")).toString(), QStringLiteral("B5"));
        const ui::ExportChoices back = ui::ChoicesFromJson(json);
        QCOMPARE(back.format, Format::Pdf);
        QCOMPARE(back.layout, SyllabaryLayout::Seed);
        QCOMPARE(back.toneStyle, ToneStyle::Letters);
        QVERIFY(back.keepBlankInitials);
        QCOMPARE(back.sortedFormat, Format::Csv);
        // Words this version does not know, or a format of the other kind of
        // export: the defaults.
        const ui::ExportChoices odd = ui::ChoicesFromJson(
            QJsonObject{{"format", "xlsx"}, {"layout", 3}, {"toneStyle", "Circled"}, {"sortedFormat", "docx"}});
        QCOMPARE(odd.format, Format::Docx);
        QCOMPARE(odd.layout, SyllabaryLayout::Monograph);
        QCOMPARE(odd.toneStyle, ToneStyle::Bracket);
        QCOMPARE(odd.sortedFormat, Format::Xlsx);
    }

    void theFileMenuOffersTheExportsAfterTheProjectCommands()
    {
        QStringList items;
        for (QAction* a : FrmMain->FileMenu()->actions())
            items << (a->isSeparator() ? QStringLiteral("|") : a->text());
        const QStringList tail = {QStringLiteral("|"),       QStringLiteral("导出同音字汇…"), QStringLiteral("导出排序字表…"),
                                  QStringLiteral("声韵调配合表…"), QStringLiteral("|"),           QStringLiteral("打印预览…"),
                                  QStringLiteral("打印…")};
        const qsizetype at = items.indexOf(QStringLiteral("|"));
        QVERIFY2(at > 0, qPrintable(items.join(u' ')));
        QCOMPARE(items.mid(at, tail.size()), tail);
    }

    // The monograph in Word with the tone table edited on the way: the
    // front tab's panes decide, the glosses come from the notes, and the
    // tone table and choices stay in the project, saved with it.
    void syllabaryAsWordPdfAndOdtWithTheToneTableKeptInTheProject()
    {
        const QString docx = File(QStringLiteral("字汇.docx"));
        ui::ToneTableDialog::Hook::Set([](ui::ToneTableDialog& d) {
            auto* view = Child<QTableWidget>(&d, "toneTableView");
            // Prefilled in the order of the tones: 55 5 35 21 numbered 1 to 4.
            QCOMPARE(view->rowCount(), 4);
            QCOMPARE(view->item(1, 0)->text(), QStringLiteral("5"));
            QCOMPARE(view->item(3, 1)->text(), QStringLiteral("4"));
            const char* edits[][2] = {{"1", "阴平"}, {"1", "阴平"}, {"3", "上声"}, {"2", "阳平"}};
            for (int r = 0; r < 4; ++r) {
                view->item(r, 1)->setText(QString::fromUtf8(edits[r][0]));
                view->item(r, 2)->setText(QString::fromUtf8(edits[r][1]));
            }
            d.accept();
        });
        // Cancelled untouched: no tone table is kept, so that it goes on
        // following the order of the tones.
        bool editTones = false;
        exportDialog_ = [&](ui::ExportDialog& d) {
            if (editTones)
                Child<QPushButton>(&d, "toneTableBtn")->click();
            d.reject();
        };
        Menu("exportSyllabaryMei")->trigger();
        QVERIFY(FrmMain->Projects().Current().toneTable.empty());
        // Edited, then the export cancelled: the edit is kept.
        editTones = true;
        Menu("exportSyllabaryMei")->trigger();
        QCOMPARE(FrmMain->Projects().Current().toneTable.size(), size_t(4));
        QVERIFY(messages_.isEmpty());

        // Word last: the choice kept.
        struct Case {
            Format format;
            const char* reader;
            bool lossy; // the PDF's text
        } cases[] = {{Format::Pdf, "pdf-text", true}, {Format::Odt, "odt-text", false}, {Format::Docx, "docx-text", false}};
        const WorkingTables before = Tables;
        for (const Case& c : cases) {
            const QString file = File(QStringLiteral("字汇.") + exporting::SuffixOf(c.format));
            exportDialog_ = [&](ui::ExportDialog& d) {
                Select(Child<QComboBox>(&d, "formatBox"), static_cast<int>(c.format));
                Select(Child<QComboBox>(&d, "layoutBox"), static_cast<int>(SyllabaryLayout::Monograph));
                Select(Child<QComboBox>(&d, "toneStyleBox"), static_cast<int>(ToneStyle::Circled));
                Child<QCheckBox>(&d, "blankInitialsBox")->setChecked(true);
                Child<QLineEdit>(&d, "fileEdt")->setText(file);
                d.accept();
            };
            dialogs_ = 0;
            messages_.clear();
            Menu("exportSyllabaryMei")->trigger();
            QCOMPARE(dialogs_, 1);
            QCOMPARE(messages_.size(), 1);
            QVERIFY2(messages_[0].startsWith(QStringLiteral("已导出：") + file), qPrintable(messages_[0]));
            QVERIFY2(messages_[0].contains(QStringLiteral("共收字目 9 条，未收 1 条")), qPrintable(messages_[0]));
            QVERIFY2(messages_[0].contains(QStringLiteral("声母不在排序中 1 条")), qPrintable(messages_[0]));

            const auto form = [&](const QString& line) { return c.lossy ? Squeezed(line) : line; };
            QStringList lines, expected;
            for (const QString& line : NonEmptyLines(ReadBack(QString::fromLatin1(c.reader), file)))
                lines << form(line);
            for (const QString& line : kMonograph)
                expected << form(line);
            const qsizetype first = lines.indexOf(expected[0]);
            QVERIFY2(first > 0, qPrintable(lines.join(u'\n')));
            QCOMPARE(lines.mid(first, expected.size()), expected);
            QVERIFY2(lines.mid(0, first).contains(form(kLegend)), qPrintable(lines.join(u'\n')));
        }
        // The export sorted a copy: the working tables are as they were.
        QVERIFY(Tables.pxShengArray == before.pxShengArray);
        QVERIFY(Tables.pxDiaoArray == before.pxDiaoArray);

        // Saved with the project, and offered again once it is opened.
        saveAs_ = File(QStringLiteral("点.quvelin"));
        Menu("saveProjectMei")->trigger();
        auto saved = project::ReadProject(saveAs_);
        QVERIFY(saved.ok());
        const std::vector<project::ToneCategory> tones = {{QStringLiteral("55"), 1, QStringLiteral("阴平")},
                                                          {QStringLiteral("5"), 1, QStringLiteral("阴平")},
                                                          {QStringLiteral("35"), 3, QStringLiteral("上声")},
                                                          {QStringLiteral("21"), 2, QStringLiteral("阳平")}};
        QVERIFY(saved->toneTable == tones);
        QCOMPARE(saved->exportOptions.value(QStringLiteral("toneStyle")).toString(), QStringLiteral("circled"));

        Menu("newProjectMei")->trigger();
        QVERIFY(FrmMain->Projects().Current().toneTable.empty());
        QVERIFY(FrmMain->Projects().Open(saveAs_));
        bool offered = false;
        exportDialog_ = [&](ui::ExportDialog& d) {
            offered = true;
            QCOMPARE(d.format(), Format::Docx);
            QCOMPARE(d.options().toneStyle, ToneStyle::Circled);
            QVERIFY(d.options().keepBlankInitials);
            QCOMPARE(d.toneTable().entries.size(), size_t(4));
            QCOMPARE(d.toneTable().entries[1].number, 1);
            QVERIFY(d.toneTable().entries[3].name == u"阳平");
            d.reject();
        };
        Menu("exportSyllabaryMei")->trigger();
        QVERIFY(offered);
    }

    // Step 5's text is the seed layout in brackets; the export gives it even
    // after step 5 has blanked the sorted table, and follows the panes as
    // they stand, not as step 3 last read them.
    void seedLayoutIsStepFiveTextAndFollowsThePanes()
    {
        ui::MethodTab& tab = FrmMain->Tab(1);
        for (int step = 2; step < 5; ++step)
            tab.StepButtons()[static_cast<size_t>(step)]->click();
        const QString stepFive = Child<ui::LineView>(FrmMain, "RichEdit2")->toPlainText();
        QVERIFY(stepFive.contains(QStringLiteral("[55]巴疤")));

        const QString txt = File(QStringLiteral("seed.txt"));
        exportDialog_ = [&](ui::ExportDialog& d) {
            Select(Child<QComboBox>(&d, "formatBox"), static_cast<int>(Format::Txt));
            Select(Child<QComboBox>(&d, "layoutBox"), static_cast<int>(SyllabaryLayout::Seed));
            Select(Child<QComboBox>(&d, "toneStyleBox"), static_cast<int>(ToneStyle::Bracket));
            Child<QCheckBox>(&d, "blankInitialsBox")->setChecked(false);
            Child<QLineEdit>(&d, "fileEdt")->setText(txt);
            d.accept();
        };
        const auto exported = [&] {
            QFile file(txt);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        Menu("exportSyllabaryMei")->trigger();
        // The file ends its last line, as text files do.
        QCOMPARE(exported(), stepFive + u'\n');

        // Tones in reverse in the pane, step 3 not run again.
        tab.SetOrderTexts({QStringLiteral("p k"), QStringLiteral("a o ɛ"), QStringLiteral("21 35 5 55")});
        Menu("exportSyllabaryMei")->trigger();
        QVERIFY2(exported().contains(QStringLiteral("[21]爸[35]把[5]八[55]巴疤")), qPrintable(exported()));
    }

    void sortedListAsExcel()
    {
        // A name without a suffix gets the format's.
        saveAs_ = File(QStringLiteral("字表"));
        const QString xlsx = saveAs_ + QStringLiteral(".xlsx");
        Menu("exportSortedMei")->trigger();
        QCOMPARE(dialogs_, 1);
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_[0].contains(QStringLiteral("共收字目 8 条，未收 2 条")), qPrintable(messages_[0]));

        const QJsonObject book = QJsonDocument::fromJson(ReadBack(QStringLiteral("xlsx"), xlsx).toUtf8()).object();
        QStringList rows;
        for (const QJsonValue& row : book.value(QStringLiteral("rows")).toArray()) {
            QStringList cells;
            for (const QJsonValue& cell : row.toArray())
                cells << cell.toString();
            rows << cells.join(u',');
        }
        const QStringList expected = {
            QStringLiteral("ID,字目,声,韵,调,注释"), QStringLiteral("1,巴,p,a,55,"),  QStringLiteral("2,疤,p,a,55,"),
            QStringLiteral("6,八,p,a,5,"),          QStringLiteral("3,把,p,a,35,把握"), QStringLiteral("4,爸,p,a,21,"),
            QStringLiteral("7,波,p,o,55,"),          QStringLiteral("8,哥,k,o,55,"),   QStringLiteral("9,𠮶,k,ɛ,35,这"),
        };
        QCOMPARE(rows, expected);
    }

    void gridWindowCountsTheFrontTabsSort()
    {
        Menu("gridMei")->trigger();
        ui::GridWindow* window = OpenGridWindow();
        QVERIFY(window);
        auto* view = Child<QTableWidget>(window, "gridView");
        // p k by a o ɛ, with totals; 阿 (no initial) and 无 (x) are not taken.
        QCOMPARE(view->rowCount(), 3);
        QCOMPARE(view->columnCount(), 4);
        QCOMPARE(view->verticalHeaderItem(1)->text(), QStringLiteral("k"));
        QCOMPARE(view->horizontalHeaderItem(2)->text(), QStringLiteral("ɛ"));
        QCOMPARE(view->item(0, 3)->text(), QStringLiteral("6"));
        QCOMPARE(view->item(2, 0)->text(), QStringLiteral("5"));
        QCOMPARE(view->item(2, 3)->text(), QStringLiteral("8"));
        QVERIFY(messages_.isEmpty());
        window->close();
    }

    // A document of some pages is laid out lazily, on timers: written,
    // printed and previewed from the worker thread without a warning (init()
    // fails the test on one), and whole.
    void largeDocumentsAreMadeOffTheWindowsThread()
    {
        LoadedColumns load;
        const char16_t* initials[] = {u"p", u"k"};
        const char16_t* finals[] = {u"a", u"o", u"ɛ"};
        const char16_t* tones[] = {u"55", u"5", u"35", u"21"};
        for (int i = 0; i < 3000; ++i) {
            load.IDArray.push_back(FromUtf8(std::to_string(i + 1)));
            load.ZimuArray.push_back(std::u16string(1, static_cast<char16_t>(0x4E00 + i)));
            load.ShengArray.push_back(initials[i % 2]);
            load.YunArray.push_back(finals[i % 3]);
            load.DiaoArray.push_back(tones[i % 4]);
            load.NoteArray.push_back(u"");
        }
        Tables = WorkingTables{};
        Tables.InstallLoad(std::move(load));
        const QString last = QString(QChar(0x4E00 + 2999));

        for (Format format : {Format::Pdf, Format::Odt}) {
            const QString file = File(QStringLiteral("large.") + exporting::SuffixOf(format));
            exportDialog_ = [&](ui::ExportDialog& d) {
                Select(Child<QComboBox>(&d, "formatBox"), static_cast<int>(format));
                Child<QLineEdit>(&d, "fileEdt")->setText(file);
                d.accept();
            };
            messages_.clear();
            Menu("exportSyllabaryMei")->trigger();
            QCOMPARE(messages_.size(), 1);
            QVERIFY2(messages_[0].contains(QStringLiteral("共收字目 3000 条")), qPrintable(messages_[0]));
            const QString kind = format == Format::Pdf ? QStringLiteral("pdf-text") : QStringLiteral("odt-text");
            QVERIFY(ReadBack(kind, file).contains(last));
        }

        const int pages = PreviewPages();
        QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
        QVERIFY(PrintedText(QStringLiteral("large-printed.pdf")).contains(last));
        QVERIFY(messages_.size() == 1); // the export's, nothing since
    }

    // The preview shows the pages of the document; printing prints it, in
    // the choices and tone table the project keeps.
    void printPreviewAndPrintInTheProjectsChoices()
    {
        project::Project& p = FrmMain->Projects().Current();
        p.exportOptions = QJsonObject{{"toneStyle", "circled"}, {"keepBlankInitials", true}};
        p.toneTable = {{QStringLiteral("55"), 1, QStringLiteral("阴平")},
                       {QStringLiteral("5"), 1, QStringLiteral("阴平")},
                       {QStringLiteral("21"), 2, QStringLiteral("阳平")}}; // 35 missing: numbered next

        QCOMPARE(PreviewPages(), 1);
        QVERIFY(messages_.isEmpty());

        const QStringList lines = NonEmptyLines(Squeezed(PrintedText(QStringLiteral("printed.pdf"))));
        QVERIFY2(lines.contains(Squeezed(QStringLiteral("p①巴疤①八③把（把握）②爸"))), qPrintable(lines.join(u'\n')));
        QVERIFY2(lines.contains(Squeezed(QStringLiteral("①阿（阿姨）"))), qPrintable(lines.join(u'\n')));
    }

    // Nothing loaded, or orders under which the sort takes nothing: every
    // command says so as the steps do and asks for nothing.
    void refusedWhenNothingIsLoadedOrSorted_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("message");
        const char* actions[] = {"exportSyllabaryMei", "exportSortedMei", "gridMei", "printPreviewMei", "printMei"};
        for (const char* action : actions) {
            QTest::addRow("%s, nothing loaded", action)
                << QString::fromLatin1(action) << false << QStringLiteral("您还没有生成同音字汇，不能进行这步操作！");
            QTest::addRow("%s, nothing sorted", action)
                << QString::fromLatin1(action) << true << QStringLiteral("您还没有排序同音字汇，不能进行这步操作！");
        }
    }

    void refusedWhenNothingIsLoadedOrSorted()
    {
        QFETCH(QString, action);
        QFETCH(bool, loaded);
        QFETCH(QString, message);
        if (loaded)
            FrmMain->Tab(1).SetOrderTexts({QStringLiteral("m n"), QStringLiteral("a o ɛ"), QStringLiteral("55")});
        else
            Tables = WorkingTables{};
        saveAs_ = File(QStringLiteral("never.xlsx"));
        Menu(qPrintable(action))->trigger();
        QCOMPARE(messages_, QStringList{message});
        QCOMPARE(dialogs_, 0);
        QVERIFY(!OpenGridWindow());
    }

    // The data file being read is never written over; a file that cannot be
    // written is said so. Either way nothing else happens.
    void filesThatMustNotOrCannotBeWritten_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        const QString source = QCoreApplication::applicationDirPath() + QStringLiteral("/fangyan.mdb");
        const QString missing = QDir::tempPath() + QStringLiteral("/no-such-folder-quvelin/字汇.txt");
        for (const char* action : {"exportSyllabaryMei", "exportSortedMei"}) {
            QTest::addRow("%s onto the database", action) << QString::fromLatin1(action) << source
                                                          << QStringLiteral("不能把结果写入正在读取的数据库：");
            QTest::addRow("%s into a missing folder", action) << QString::fromLatin1(action) << missing
                                                              << QStringLiteral("无法写入文件：");
        }
    }

    void filesThatMustNotOrCannotBeWritten()
    {
        QFETCH(QString, action);
        QFETCH(QString, path);
        QFETCH(QString, message);
        QFile source(QCoreApplication::applicationDirPath() + QStringLiteral("/fangyan.mdb"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray before = source.readAll();
        source.close();
        saveAs_ = path;
        exportDialog_ = [&](ui::ExportDialog& d) {
            if (const auto format = exporting::FormatOf(path))
                Select(Child<QComboBox>(&d, "formatBox"), static_cast<int>(*format));
            Child<QLineEdit>(&d, "fileEdt")->setText(path);
            d.accept();
        };
        Menu(qPrintable(action))->trigger();
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_[0].startsWith(message), qPrintable(messages_[0]));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QCOMPARE(source.readAll(), before);
    }
};

QTEST_MAIN(ExportsTest)
#include "tst_Exports.moc"
