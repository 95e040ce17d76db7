// The program under an English locale: the translations installed as the
// program installs them, the window walked control by control, the steps of
// tab 1 run, and the messages the program makes called one by one. No
// Chinese may be left in what the user reads, except the user's data (file
// names, the contents of the database). The command line is run as a user
// runs it, under an English and under the C locale.

#include "core/LeftOut.h"
#include "ui/AboutWindow.h"
#include "ui/CheckWindow.h"
#include "ui/ExportDialog.h"
#include "ui/GridWindow.h"
#include "ui/LeftOutList.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/NormaliseDialog.h"
#include "ui/Startup.h"
#include "ui/Texts.h"
#include "ui/ToneTableDialog.h"
#include "ui/Translation.h"
#include "ui/cli/CommandLine.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace quvelin;

namespace {

// Han characters, CJK punctuation and full-width forms: what a reader of
// English should not meet.
bool IsCjk(char32_t c)
{
    // Counts as Chinese the block from U+3000 through U+9FFF (ideographic space and CJK
    // punctuation, kana, the unified ideographs), the compatibility ideographs, the half-width and
    // full-width forms, and every code point from U+20000 up. So "Usage:" passes, while a text
    // ending in a full-width colon fails even if its letters are ASCII.
    return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

bool HasCjk(const QString& text)
{
    // toUcs4 joins surrogate pairs, so a character beyond the BMP arrives as one code point and
    // meets the c >= 0x20000 test instead of being split into two halves that match no range. An
    // empty text yields false.
    for (char32_t c : text.toUcs4())
        if (IsCjk(c))
            return true;
    return false;
}

// Each text the user reads, with where it was found.
struct Shown {
    // A label built from class, object name and path, printed beside the text when the check
    // fails.
    QString where;
    // May be empty (no tooltip, no placeholder); HasCjk finds nothing in it, so empty entries
    // never fail.
    QString text;
};

QString Name(const QObject* object)
{
    const QString name = object->objectName();
    // Gives, for example, "QPushButton CnnBtn"; an unnamed object gives the class name alone, with
    // no trailing space.
    return QString::fromLatin1(object->metaObject()->className()) + (name.isEmpty() ? QString() : " " + name);
}

void AddMenu(const QMenu* menu, const QString& where, QList<Shown>& shown)
{
    // The path grows by " > " and the action's text at each submenu, so a Chinese item deep down
    // still names the route to it.
    shown.append({where + " title", menu->title()});
    for (const QAction* action : menu->actions()) {
        shown.append({where + " > " + Name(action), action->text()});
        // QAction::toolTip falls back to the action's text when no tip is set. An untranslated
        // caption can then appear twice in the failure message, once under "tip".
        shown.append({where + " > " + Name(action) + " tip", action->toolTip()});
        // Recurses without a depth limit. It stops because a submenu has fewer levels beneath it,
        // not because of any guard here.
        if (action->menu())
            AddMenu(action->menu(), where + " > " + action->text(), shown);
    }
}

// The combo boxes that list the tables and fields of the user's file.
bool HoldsData(const QComboBox* box)
{
    // These boxes are filled from the user's database, and their items may be Chinese table and
    // field names such as 字音表. They are matched by object name, so a renamed box would have its
    // data items checked.
    static const QStringList kDataBoxes{"biaobox", "IDbox", "ZMbox", "Shengbox", "Yunbox", "diaobox"};
    // Only the items are skipped; the box's tooltip is still gathered by WindowTexts.
    return kDataBoxes.contains(box->objectName());
}

// Every text of `window` and its children a user reads: titles, captions,
// items and tips; not the contents of text panes and tables.
QList<Shown> WindowTexts(const QWidget* window)
{
    QList<Shown> shown;
    // The window itself is put first, because findChildren returns descendants only and would miss
    // the window's own title and tip.
    QList<const QWidget*> widgets{window};
    // findChildren searches recursively, so controls nested in panels, group boxes and tab pages
    // are all reached.
    for (const QWidget* child : window->findChildren<QWidget*>())
        widgets << child;
    // The casts below are independent ifs rather than else-ifs, so a widget that is several of
    // these kinds contributes each of its texts.
    for (const QWidget* w : widgets) {
        const QString where = Name(w);
        // Only a top-level widget's title is shown to the user as a caption; a child's windowTitle
        // is not collected.
        if (w->isWindow())
            shown.append({where + " title", w->windowTitle()});
        shown.append({where + " tip", w->toolTip()});
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            shown.append({where, b->text()});
        if (auto* l = qobject_cast<const QLabel*>(w))
            shown.append({where, l->text()});
        if (auto* g = qobject_cast<const QGroupBox*>(w))
            shown.append({where, g->title()});
        if (auto* e = qobject_cast<const QLineEdit*>(w))
            shown.append({where + " placeholder", e->placeholderText()});
        if (auto* t = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                shown.append({where + " tab " + QString::number(i), t->tabText(i)});
        // The declaration inside the if lets the data-box test see the cast result, and a
        // non-combo leaves c null and skips the loop.
        if (auto* c = qobject_cast<const QComboBox*>(w); c && !HoldsData(c))
            for (int i = 0; i < c->count(); ++i)
                shown.append({where + " item " + QString::number(i), c->itemText(i)});
        // Menus are reached through the bar's actions, so a menu that is not yet a visible child
        // is still read.
        if (auto* bar = qobject_cast<const QMenuBar*>(w))
            for (const QAction* action : bar->actions())
                if (action->menu())
                    AddMenu(action->menu(), where + " " + action->text(), shown);
        if (auto* menu = qobject_cast<const QMenu*>(w))
            AddMenu(menu, where, shown);
    }
    return shown;
}

// The texts still in Chinese, one per line, for the failure message.
QString ChineseLeft(const QList<Shown>& shown)
{
    // One line per failing text. An empty result is the pass condition the tests check with
    // isEmpty.
    QStringList left;
    for (const Shown& s : shown)
        if (HasCjk(s.text))
            left << s.where + ": " + s.text;
    return left.join('\n');
}

Finding MakeFinding(FindingKind kind, uint8_t detail = 0, std::optional<std::u16string> replacement = {},
                    std::vector<std::u16string> related = {})
{
    // Every finding is built on the same tone value "55" in row 0. Only kind, detail, replacement
    // and related vary, so each Suggestion call differs in the branch it takes, not in its data.
    Finding f;
    f.kind = kind;
    f.field = FindingField::Tone;
    f.value = u"55";
    f.rows = {0};
    f.replacement = std::move(replacement);
    f.related = std::move(related);
    f.detail = detail;
    return f;
}

// Every message the shared texts make, with ASCII arguments standing in for
// the user's data.
QList<Shown> MessageTexts()
{
    using ui::Texts;
    QList<Shown> shown;
    const auto add = [&](const QString& where, const QString& text) { shown.append({where, text}); };

    // Walks every error code from 0 up to UnclosedQuote, taken as the last one. The three ASCII
    // arguments make sure any Chinese in the result comes from the message wording.
    for (int c = 0; c <= int(db::ErrorCode::UnclosedQuote); ++c)
        add("database error " + QString::number(c),
            Texts::Error({db::ErrorCode(c), {u"/data/readings.mdb", u"GB18030", u"7"}}));
    for (const char* encoding : {"GB18030", "BIG5", "UTF-16LE"})
        add(QString("encoding ") + encoding, Texts::EncodingLine(encoding));
    add("open filter", Texts::OpenFileFilter());
    // Like the database errors, this runs from 0 to the last code, CannotWrite, casting each int
    // back to the enum.
    for (int c = 0; c <= int(project::ProjectErrorCode::CannotWrite); ++c)
        add("project error " + QString::number(c),
            Texts::ProjectError({project::ProjectErrorCode(c), "/data/a.quvelin", "disk full"}));
    for (int m = 0; m < kSortModeCount; ++m)
        add("mode " + QString::number(m), Texts::Mode(m));
    add("order report", Texts::OrderReport({3, 2, 3}, Texts::Mode(0)));
    add("sort report", Texts::SortReport(9));
    // Each refusal is labelled by its numeric value, so a failure names which one kept Chinese.
    for (StepRefusal r : {StepRefusal::TooFewToAnalyse, StepRefusal::NothingLoaded, StepRefusal::NothingSorted})
        add("refusal " + QString::number(int(r)), Texts::Refusal(r));
    add("loaded", Texts::LoadSucceeded());
    add("no database", Texts::NoDatabaseChosen());
    add("chosen missing", Texts::ChosenFileMissing());
    add("chosen connected", Texts::ChosenConnected());
    add("chosen not connected", Texts::ChosenNotConnected());
    add("default not connected", Texts::DefaultNotConnected());
    add("default missing", Texts::DefaultMissing("fangyan.mdb", "/opt/quvelin"));

    // The kind and field counts come from the shared constants, so a new kind or field is covered
    // without editing this list.
    for (int k = 0; k < kFindingKindCount; ++k)
        add("kind " + QString::number(k), Texts::KindName(FindingKind(k)));
    for (int f = 0; f < kFindingFieldCount; ++f)
        add("field " + QString::number(f), Texts::FieldName(FindingField(f)));
    std::vector<Finding> findings;
    for (int k = 0; k < kFindingKindCount; ++k)
        findings.push_back(MakeFinding(FindingKind(k)));
    // A BlankInitial finding with a replacement takes a different Suggestion path from the plain
    // one built in the loop above.
    findings.push_back(MakeFinding(FindingKind::BlankInitial, 0, u"0"));
    // Each single LeftOut reason bit is tried alone. Shifting a uint8_t past 0x80 wraps to 0, and
    // the bit != 0 test ends the loop there. The <= test ends it at the last flag, so a last flag
    // of 8 gives 1, 2, 4, 8.
    for (uint8_t bit = 1; bit != 0 && bit <= kToneNotListed; bit <<= 1)
        findings.push_back(MakeFinding(FindingKind::LeftOut, bit));
    findings.push_back(MakeFinding(FindingKind::DuplicateEntry, 0, {}, {u"p", u"a", u"55"}));
    findings.push_back(MakeFinding(FindingKind::SeveralReadings, 0, {}, {u"pa55", u"pa33"}));
    // Every tone form up to Other is tried both with a suggested value and without one, because
    // the message may word the two cases differently.
    for (uint8_t form = 0; form <= uint8_t(ToneForm::Other); ++form) {
        findings.push_back(MakeFinding(FindingKind::MixedToneForms, form, u"55", {u"33"}));
        findings.push_back(MakeFinding(FindingKind::MixedToneForms, form, {}, {u"33"}));
    }
    findings.push_back(MakeFinding(FindingKind::ToneAsDate, 0, u"51", {u"15"}));
    findings.push_back(MakeFinding(FindingKind::ToneAsDate, 0, u"51"));
    findings.push_back(MakeFinding(FindingKind::RareCombination, 0, {}, {u"p", u"a"}));
    // Detail 1 with three related parts is the three-part variant of the rare combination; detail
    // 0 has two parts.
    findings.push_back(MakeFinding(FindingKind::RareCombination, 1, {}, {u"p", u"a", u"55"}));
    for (const Finding& f : findings)
        add(QString("suggestion %1/%2").arg(int(f.kind)).arg(f.detail), Texts::Suggestion(f));
    const ReportWords words = Texts::CheckReportWords();
    for (const auto& title : words.findingsHeader)
        add("findings header", QString::fromStdU16String(title));
    for (const auto& title : words.statisticsHeader)
        add("statistics header", QString::fromStdU16String(title));
    add("report separator", QString::fromStdU16String(words.separator));
    add("findings sheet", Texts::FindingsSheetName());
    add("statistics sheet", Texts::StatisticsSheetName());
    // 0xFF sets every reason bit, so all reason phrases are joined into one text and checked
    // together.
    add("left-out reasons", Texts::LeftOutReasons(0xFF, "p", "a", "55"));
    add("export failed", Texts::ExportFailed("/data/out.xlsx"));

    add("syllabary title", Texts::SyllabaryTitle());
    add("sorted title", Texts::SortedListTitle());
    add("grid title", Texts::GridTitle());
    add("total", Texts::Total());
    add("note column", Texts::NoteColumn());
    add("tone legend", Texts::ToneLegend({{u"①", u"high level", u"55"}, {u"②", u"low falling", u"21"}}));
    // The counts are arbitrary nonzero numbers so that each part of the note is produced; their
    // values are not checked.
    LeftOutSummary leftOut{12, 1, 2, 3, 4, 1, 1};
    add("left-out note", Texts::LeftOutNote(90, leftOut, 5));
    for (int k = 0; k <= int(exporting::ExportError::Unsupported); ++k)
        add("export error " + QString::number(k),
            Texts::ExportError({exporting::ExportError::Kind(k), "/data/out.docx", "no space"}));
    // The arguments are a line number, a value and a file name, all ASCII.
    for (int k = 0; k <= int(ToneTableError::BlankValue); ++k)
        add("tone table error " + QString::number(k), Texts::ToneTableError({ToneTableError::Kind(k), 3, u"x"}, "tones.txt"));
    for (SyllabaryLayout layout : {SyllabaryLayout::Seed, SyllabaryLayout::Monograph})
        add("layout", Texts::LayoutName(layout));
    for (int s = 0; s <= int(ToneStyle::Letters); ++s)
        add("tone style " + QString::number(s), Texts::ToneStyleName(ToneStyle(s)));
    for (int f = 0; f <= int(exporting::Format::Xlsx); ++f)
        add("format " + QString::number(f), Texts::FormatName(exporting::Format(f)));
    add("export syllabary", Texts::ExportSyllabaryTitle());
    add("export sorted", Texts::ExportSortedTitle());
    add("format label", Texts::FormatLabel());
    add("layout label", Texts::LayoutLabel());
    add("tone style label", Texts::ToneStyleLabel());
    add("edit tone table", Texts::EditToneTable());
    add("keep blank initials", Texts::KeepBlankInitials());
    add("file label", Texts::FileLabel());
    add("browse", Texts::Browse());
    add("no file name", Texts::NoFileName());
    // Exported is called with an empty note and with a note, covering both forms of the message.
    add("exported", Texts::Exported("/data/out.docx", ""));
    add("exported with a note", Texts::Exported("/data/out.docx", "note"));
    add("tone table title", Texts::ToneTableTitle());
    add("tone value", Texts::ToneValue());
    add("tone number", Texts::ToneNumber());
    add("tone name", Texts::ToneName());
    add("tone table invalid", Texts::ToneTableInvalid(2));
    add("swap", Texts::SwapRowsAndColumns());
    add("chars per cell", Texts::CharsPerCell());
    add("export grid", Texts::ExportGrid());
    return shown;
}

struct CliRun {
    // Standard output followed by standard error; empty when the process times out.
    QString out;
    // Stays -1 when the run times out, since the early return builds a default CliRun.
    int exitCode = -1;
};

CliRun RunCli(const QStringList& arguments, const QString& locale)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LANG and LC_ALL are both set so that no variable inherited from the test's environment
    // outranks the locale under test.
    env.insert("LANG", locale);
    env.insert("LC_ALL", locale);
    // LANGUAGE is emptied so that an inherited language list cannot choose the language in place
    // of LC_ALL.
    env.insert("LANGUAGE", "");
    process.setProcessEnvironment(env);
    // QUVELIN_CLI is a path string given to the build as a macro.
    process.start(QStringLiteral(QUVELIN_CLI), arguments);
    if (!process.waitForFinished(60000))
        return {};
    // Both streams are joined, so the start check passes whether the program prints help or errors
    // on stdout or stderr.
    return {QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()), process.exitCode()};
}

} // namespace

class EnglishTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every later check assumes the English translations are active. Under a Chinese locale
        // the walks would fail for the wrong reason, so the test stops here first.
        QVERIFY2(ui::WantsEnglish(QLocale::system()), "the test runs under an English locale");
        // The hook collects message-box texts instead of opening modal boxes, which would block
        // the clicks in windowIsEnglish.
        ui::MessageBox::setHook([this](const QString& text) { messages_ << text; });
        // The forms are created once for the whole class, so windowIsEnglish sees the window as
        // the steps before it leave it.
        QVERIFY(ui::CreateForms(QCoreApplication::applicationDirPath().toStdU16String()));
        ui::ShowMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(FrmMain));
    }

    void cleanupTestCase()
    {
        ui::DestroyForms();
        ui::MessageBox::setHook({});
    }

    // Which locales get the English texts.
    void choosesLanguageByLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("english");
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << true;
        // German expects English too: any locale that is not Chinese or C should get the English
        // texts.
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << true;
        QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China) << false;
        QTest::newRow("zh_TW") << QLocale(QLocale::Chinese, QLocale::Taiwan) << false;
        QTest::newRow("zh_HK") << QLocale(QLocale::Chinese, QLocale::HongKong) << false;
        // The C locale keeps Chinese, the same as the command line's C case below.
        QTest::newRow("C") << QLocale::c() << false;
    }

    void choosesLanguageByLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, english);
        QCOMPARE(ui::WantsEnglish(locale), english);
    }

    // The five steps of tab 1 on the demo database: their messages, then
    // every control of the window as the steps leave it.
    void windowIsEnglish()
    {
        messages_.clear();
        // The five steps are clicked in order, each on the state the previous one left, on the
        // demo database found beside the test.
        for (const char* step : {"CnnBtn", "AnalysisSYD_Btn", "ReadSortArray_Btn", "Sort_Btn", "Generation_spbBtn"}) {
            auto* button = FrmMain->findChild<QPushButton*>(step);
            QVERIFY2(button, step);
            button->click();
        }
        // At least three messages guards against steps that quietly refused. The list is printed
        // if the count is short.
        QVERIFY2(messages_.size() >= 3, qPrintable(messages_.join('\n')));
        QList<Shown> shown;
        for (const QString& message : messages_)
            shown.append({"message", message});
        shown += WindowTexts(FrmMain);
        shown += WindowTexts(Frmsm);
        // Without this floor, a walk that found no controls would pass by checking nothing.
        QVERIFY2(shown.size() > 50, "the walk finds the window's controls");
        const QString left = ChineseLeft(shown);
        QVERIFY2(left.isEmpty(), qPrintable("Chinese left in the window:\n" + left));
    }

    // The windows the menus and buttons open, on an empty table.
    void otherWindowsAreEnglish()
    {
        const WorkingTables tables;
        // The windows are built on empty tables and never shown; their texts are set at
        // construction, so reading them is enough.
        const QList<QWidget*> windows{new ui::CheckWindow(tables),
                                      new ui::ExportDialog(tables, 0),
                                      new ui::GridWindow(tables),
                                      new ui::LeftOutList(tables),
                                      new ui::NormaliseDialog(tables, {MakeFinding(FindingKind::FullWidth, 0, u"55")}),
                                      new ui::ToneTableDialog(ToneTable{})};
        QList<Shown> shown;
        for (QWidget* window : windows) {
            shown += WindowTexts(window);
            // Each window is deleted as soon as its texts are read, since none has a parent to own
            // it.
            delete window;
        }
        const QString left = ChineseLeft(shown);
        QVERIFY2(left.isEmpty(), qPrintable("Chinese left in the windows:\n" + left));
    }

    void messagesAreEnglish()
    {
        const QList<Shown> shown = MessageTexts();
        const QString left = ChineseLeft(shown);
        QVERIFY2(left.isEmpty(), qPrintable("Chinese left in the messages:\n" + left));
        // The user's data passes through untouched.
        QVERIFY(ui::Texts::Error(db::errors::TableNotFound(u"字音表")).endsWith(u"字音表"));
    }

    // The command line's help and errors in the locale's language; the C
    // locale keeps the Chinese texts.
    void commandLineFollowsLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("help, English") << "en_US.UTF-8" << QStringList{"--help"} << "Usage:" << false;
        QTest::newRow("unknown command, English") << "en_US.UTF-8" << QStringList{"frobnicate"} << "Unknown command: frobnicate" << false;
        // POSIX is the C locale under another name, and both keep the Chinese help.
        QTest::newRow("help, C") << "C" << QStringList{"--help"} << "用法：" << true;
        QTest::newRow("help, POSIX") << "POSIX" << QStringList{"--help"} << "用法：" << true;
        QTest::newRow("help, zh_CN") << "zh_CN.UTF-8" << QStringList{"--help"} << "用法：" << true;
        QTest::newRow("unknown command, C") << "C" << QStringList{"frobnicate"} << "未知的命令：frobnicate" << true;
    }

    void commandLineFollowsLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, arguments);
        QFETCH(QString, start);
        QFETCH(bool, chinese);
        const CliRun run = RunCli(arguments, locale);
        QVERIFY2(run.out.startsWith(start), qPrintable(run.out.left(200)));
        // The comparison is exact both ways: English output must hold no CJK at all, and the C
        // runs must hold some.
        QCOMPARE(HasCjk(run.out), chinese);
    }

    // A mode named on the command line: the English names the help lists,
    // and the Chinese names scripts were written with, under either locale.
    void commandLineModeNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        // A bare number is taken as the mode itself; valid modes are 0 to 5, so "6" is refused.
        QTest::newRow("number") << "3" << 3;
        QTest::newRow("English, en dashes") << "Final–Initial–Tone" << 0;
        // The three keys name the order in any case and with either dash. "tone-initial-final" is
        // mode 5, and "Final–Initial–Tone" with en dashes is mode 0.
        QTest::newRow("English, hyphens, lower case") << "tone-initial-final" << 5;
        QTest::newRow("English, spaces around") << " Initial-Tone-Final " << 3;
        QTest::newRow("Chinese, full-width hyphens") << "调－韵－声" << 4;
        QTest::newRow("Chinese, hyphens") << "韵-调-声" << 1;
        QTest::newRow("number out of range") << "6" << -1;
        QTest::newRow("keys missing") << "Final-Initial" << -1;
        // All three keys must be named once each; a repeat or a missing key is refused.
        QTest::newRow("keys repeated") << "Final-Final-Tone" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void commandLineModeNames()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        // value_or(-1) turns a refused text into -1, the data's marker for rejection.
        QCOMPARE(cli::ParseMode(text).value_or(-1), mode);
    }

private:
    // Filled by the message-box hook installed in initTestCase, and cleared by windowIsEnglish
    // before its steps.
    QStringList messages_;
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Translations are installed before the test object exists, as the program does at startup, so
    // every form created later picks them up. That is why a hand-written main is used instead of
    // QTEST_MAIN.
    ui::InstallTranslations(app);
    EnglishTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_English.moc"
