// Method two's sources in the window: workbooks, text tables and databases
// chosen through the file dialog, the field boxes starting on the fields
// their names suggest, the notes box, the encoding of a text file, damaged
// files, and a file named on the command line. The spreadsheets are the
// database layer's fixtures, written by openpyxl and LibreOffice.

#include "FindControl.h"
#include "project/Project.h"
#include "ui/DatabaseChoice.h"
#include "ui/FileDialog.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/MethodTab.h"
#include "ui/ProjectCommands.h"
#include "ui/QtText.h"
#include "ui/Startup.h"
#include "ui/StepRunner.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace quvelin;

namespace {

const QString kLoaded = QStringLiteral("恭喜您！数据库连接成功！");
const QString kConnected = QStringLiteral("数据库连接成功!");
const QString kNotConnected = QStringLiteral("数据库连接失败！\n");
const QString kMissing = QStringLiteral("数据库不存在，请重新选择！");

const char* const kFieldBoxes[] = {"IDbox", "ZMbox", "Shengbox", "Yunbox", "diaobox", "NoteBox"};

// The readings every fixture of the database layer holds, in ID order.
const QStringList kCharacters{"吖", "𠮶", "阿", "八", "拔", "把", "爸", "吧"};
const QStringList kNotes{"叹词", "方言字", "", "数目", "", "", "", ""};

QString Fixture(const QString& name)
{
    return QStringLiteral(QUVELIN_SOURCE_DIR "/tests/db/fixtures/") + name;
}

QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

QStringList Texts(const Column& column)
{
    QStringList texts;
    for (size_t i = 0; i < column.size(); ++i)
        texts << ui::ToQString(std::u16string(column[i]));
    return texts;
}

QStringList ChosenFields()
{
    QStringList chosen;
    for (const char* name : kFieldBoxes)
        chosen << Find<QComboBox>(name)->currentText();
    return chosen;
}

QByteArray Digest(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

class SourcesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QStringList messages_;

    QString ProgramFolder() const { return QCoreApplication::applicationDirPath(); }

    void ChooseFile(const QString& path)
    {
        ui::FileDialog::setNextFileName(path);
        Find<QPushButton>("PathBtn")->click();
    }

    void ChooseTable(const QString& table)
    {
        auto* box = Find<QComboBox>("biaobox");
        const int index = box->findText(table);
        QVERIFY2(index >= 0, qPrintable(table + " among " + Items(box).join(',')));
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    void Load()
    {
        messages_.clear();
        Find<QPushButton>("CnnBtn2")->click();
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void init()
    {
        Tables = WorkingTables{};
        messages_.clear();
        ui::MessageBox::setHook([this](const QString& text) { messages_ << text; });
        QVERIFY(ui::CreateForms(ProgramFolder().toStdU16String()));
        ui::ShowMainWindow();
        Find<QTabWidget>("AdvPageControl1")->setCurrentIndex(1);
    }

    void cleanup()
    {
        ui::DestroyForms();
        ui::MessageBox::setHook({});
        ui::FileDialog::Hook::Set({});
    }

    // Every kind of file loads on tab 2 as an .mdb does: chosen, its tables
    // listed, a table chosen, the fields its names suggest preselected, and
    // step 1 reads every record in ID order; a text file's encoding shows.
    void eachFormatLoadsOnTabTwo_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("encoding"); // the encoding label; empty for the others
        QTest::addColumn<QStringList>("fields"); // the six boxes after the table is chosen
        QTest::addColumn<QStringList>("firstCharacters");
        QTest::addColumn<int>("records");

        const QStringList readingFields{"编号", "字", "声母", "韵母", "声调", "注释"};
        QTest::newRow("xlsx by openpyxl") << Fixture("readings.xlsx") << "读音" << "" << readingFields << kCharacters << 8;
        QTest::newRow("xlsx by LibreOffice") << Fixture("office.xlsx") << "读音" << "" << readingFields << kCharacters << 8;
        QTest::newRow("ods") << Fixture("office.ods") << "读音" << "" << readingFields << kCharacters << 8;
        QTest::newRow("xls") << Fixture("office.xls") << "读音" << "" << readingFields << kCharacters << 8;
        QTest::newRow("csv in GB18030") << Fixture("gb18030.csv") << "gb18030" << "文件编码：GB18030（简体中文）"
                                        << readingFields << kCharacters << 8;
        QTest::newRow("csv in UTF-16LE") << Fixture("utf16le.csv") << "utf16le" << "文件编码：UTF-16LE（Unicode）"
                                         << readingFields << kCharacters << 8;
        QTest::newRow("tsv") << Fixture("tabs.tsv") << "tabs" << "文件编码：UTF-8" << readingFields << kCharacters << 8;
        QTest::newRow("csv in Big5") << Fixture("big5.csv") << "big5" << "文件编码：BIG5（繁体中文）"
                                     << QStringList{"編號", "字", "聲母", "韻母", "聲調", "註釋"}
                                     << QStringList{"們", "體", "國"} << 6;
        // The demo table beside the program, without a notes field.
        QTest::newRow("demo putonghua.xlsx")
            << ProgramFolder() + "/putonghua.xlsx" << "常用字表" << ""
            << QStringList{"编号", "字", "声母", "韵母", "声调", "（无）"} << QStringList{"本", "不", "成"} << 131;
        QTest::newRow("demo putonghua.csv")
            << ProgramFolder() + "/putonghua.csv" << "putonghua" << "文件编码：GB18030（简体中文）"
            << QStringList{"编号", "字", "声母", "韵母", "声调", "（无）"} << QStringList{"吖", "阿", "啊"} << -1;
        // A real Access 2007 file: no name fits, so every box starts on the first field.
        QTest::newRow("accdb") << QStringLiteral(QUVELIN_SOURCE_DIR "/../shared/mdb-samples/real/testV2007.accdb") << "Table1" << ""
                               << QStringList{"A", "A", "A", "A", "A", "（无）"} << QStringList{"a", "abcdefg"} << -1;
    }

    void eachFormatLoadsOnTabTwo()
    {
        QFETCH(QString, file);
        QFETCH(QString, table);
        QFETCH(QString, encoding);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, firstCharacters);
        QFETCH(int, records);
        if (!QFileInfo::exists(file))
            QSKIP(qPrintable(file + " is not here"));
        const QByteArray before = Digest(file);

        ChooseFile(file);
        QCOMPARE(messages_, QStringList{kConnected});
        QCOMPARE(Find<QLineEdit>("pathEdt")->text(), file);
        QCOMPARE(Find<QLabel>("encodingLabel")->text(), encoding);
        QCOMPARE(Find<QComboBox>("biaobox")->currentIndex(), -1);
        ChooseTable(table);
        QCOMPARE(ChosenFields(), fields);

        Load();
        QCOMPARE(messages_, QStringList{kLoaded});
        if (records >= 0)
            QCOMPARE(int(Tables.ZimuArray.size()), records);
        QCOMPARE(Texts(Tables.ZimuArray).mid(0, int(firstCharacters.size())), firstCharacters);
        QCOMPARE(Find<QTableView>("DBGrid2")->model()->rowCount(), int(Tables.ZimuArray.size()));
        QCOMPARE(Digest(file), before);
    }

    // After a table is chosen each box starts on the field that names its
    // role, whatever the order, letter case or script of the names; a box
    // whose role no name gives starts on the first field, the notes box on
    // "（无）".
    void fieldBoxesStartOnTheFieldsTheirNamesGive_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QStringList>("chosen");
        QTest::newRow("pinyin names") << QByteArray("ID,zimu,sheng,yun,diao\n")
                                      << QStringList{"ID", "zimu", "sheng", "yun", "diao", "（无）"};
        QTest::newRow("reversed, with notes")
            << QByteArray("备注,声调,韵母,声母,字,序号\n") << QStringList{"序号", "字", "声母", "韵母", "声调", "备注"};
        QTest::newRow("English in any case") << QByteArray("Tone,FINAL,initial,Zimu,Id,Gloss\n")
                                             << QStringList{"Id", "Zimu", "initial", "FINAL", "Tone", "Gloss"};
        QTest::newRow("some roles unnamed") << QByteArray("甲,字目,乙,韵,调值\n")
                                            << QStringList{"甲", "字目", "甲", "韵", "调值", "（无）"};
        QTest::newRow("no role named") << QByteArray("甲,乙,丙\n") << QStringList{"甲", "甲", "甲", "甲", "甲", "（无）"};
    }

    void fieldBoxesStartOnTheFieldsTheirNamesGive()
    {
        QFETCH(QByteArray, header);
        QFETCH(QStringList, chosen);
        const QString file = dir_.filePath(QStringLiteral("names-%1.csv").arg(QTest::currentDataTag()));
        WriteFile(file, header + "1,2,3,4,5,6\n");
        ChooseFile(file);
        ChooseTable(QFileInfo(file).completeBaseName());
        QCOMPARE(ChosenFields(), chosen);
    }

    // The notes box carries its field into NoteArray, parallel to the
    // characters; "（无）" loads none, and the grid keeps its five columns.
    void notesBoxCarriesTheNotes()
    {
        ChooseFile(Fixture("gb18030.csv"));
        ChooseTable("gb18030");
        auto* notes = Find<QComboBox>("NoteBox");
        QCOMPARE(notes->currentText(), QStringLiteral("注释"));
        Load();
        QCOMPARE(messages_, QStringList{kLoaded});
        QCOMPARE(Texts(Tables.ZimuArray), kCharacters);
        QCOMPARE(Texts(Tables.NoteArray), kNotes);
        QCOMPARE(Find<QTableView>("DBGrid2")->model()->columnCount(), 5);

        // Another field as notes: the initials, row for row.
        notes->setCurrentIndex(notes->findText("声母"));
        Load();
        QCOMPARE(Texts(Tables.NoteArray), Texts(Tables.ShengArray));

        notes->setCurrentIndex(0);
        Load();
        QCOMPARE(messages_, QStringList{kLoaded});
        QVERIFY(Tables.NoteArray.empty());
        QCOMPARE(Texts(Tables.ZimuArray), kCharacters);

        // A notes field the table no longer has fails the load and leaves
        // the tables as they were.
        const QString file = dir_.filePath("changing.csv");
        QFile::remove(file);
        QVERIFY(QFile::copy(Fixture("utf8.csv"), file));
        ChooseFile(file);
        ChooseTable("changing");
        QCOMPARE(notes->currentText(), QStringLiteral("注释"));
        Load();
        QCOMPARE(Texts(Tables.NoteArray), kNotes);
        QFile::remove(file);
        WriteFile(file, "编号,字,声母,韵母,声调\n1,吖,∅,a,55\n");
        Load();
        QCOMPARE(messages_, QStringList{"表“changing”中找不到字段：注释"});
        QCOMPARE(Texts(Tables.ZimuArray), kCharacters);
        QCOMPARE(Texts(Tables.NoteArray), kNotes);
    }

    // The project keeps the notes field: saved, opened again, and through
    // the session kept on closing.
    void projectKeepsTheNotesField()
    {
        ChooseFile(Fixture("gb18030.csv"));
        ChooseTable("gb18030");
        auto* notes = Find<QComboBox>("NoteBox");
        notes->setCurrentIndex(notes->findText("注释"));
        QCOMPARE(FrmMain->Projects().TabState(1).noteField, QStringLiteral("注释"));
        QCOMPARE(FrmMain->Projects().TabState(0).noteField, QString());

        const QString file = dir_.filePath("notes.quvelin");
        project::Project saved;
        saved.tab = FrmMain->Projects().TabState(1);
        QVERIFY(project::WriteProject(saved, file).ok());
        FrmMain->Projects().KeepSession();

        // Opened in a fresh window: the notes box on 注释 and the notes loaded.
        cleanup();
        init();
        QCOMPARE(Find<QComboBox>("NoteBox")->currentText(), QStringLiteral("（无）"));
        QVERIFY(FrmMain->Projects().Open(file));
        QCOMPARE(messages_, QStringList{kLoaded});
        QCOMPARE(Find<QComboBox>("NoteBox")->currentText(), QStringLiteral("注释"));
        QCOMPARE(Texts(Tables.NoteArray), kNotes);

        // The session brings it back as well; a project without one stays on （无）.
        cleanup();
        init();
        FrmMain->Projects().RestoreSession();
        QCOMPARE(Find<QComboBox>("NoteBox")->currentText(), QStringLiteral("注释"));
        saved.tab.noteField.clear();
        QVERIFY(project::WriteProject(saved, file).ok());
        QVERIFY(FrmMain->Projects().Open(file));
        QCOMPARE(Find<QComboBox>("NoteBox")->currentIndex(), 0);
    }

    // The dialog offers all supported files first, then one filter per
    // format; each file a user keeps his readings in matches the first and
    // exactly one of the others.
    void fileDialogFilters()
    {
        ui::FileDialog::Hook::Set([](const QString&) { return QString(); });
        Find<QPushButton>("PathBtn")->click();
        const QStringList filters = ui::FileDialog::lastOpenFilter().split(";;");
        QVERIFY2(filters.size() >= 6, qPrintable(filters.join('|')));
        QVERIFY(filters[0].startsWith("所有支持的文件 ("));
        const auto patterns = [](const QString& filter) {
            const QString inside = filter.section('(', -1).chopped(1);
            return inside.split(' ', Qt::SkipEmptyParts);
        };
        const auto matches = [&](const QString& filter, const QString& name) {
            for (const QString& pattern : patterns(filter))
                if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)).match(name).hasMatch())
                    return true;
            return false;
        };
        const QStringList perFormat = filters.mid(1, filters.size() - 2); // the last is every file
        QVERIFY(filters.last().endsWith("(*)"));
        for (const char* name : {"方言.mdb", "方言.accdb", "字表.xlsx", "字表.xls", "字表.ods", "字表.csv", "字表.tsv", "字表.txt"}) {
            QVERIFY2(matches(filters[0], name), name);
            int formats = 0;
            for (const QString& filter : perFormat)
                formats += matches(filter, name);
            QVERIFY2(formats == 1, name);
        }
        for (const char* name : {"字表.docx", "字表.pdf", "mdb"})
            QVERIFY2(!matches(filters[0], name), name);
        QVERIFY(messages_.isEmpty());
    }

    // A damaged file gets one clear message naming it, when it is chosen or,
    // for damage inside a sheet, when it is loaded; tab 2 then still works
    // on the file it had, and the damaged file is not changed.
    void damagedFileKeepsTheWindowUsable_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("failsOnLoad");
        const std::pair<const char*, bool> files[] = {
            {"truncated.xlsx", false}, {"bomb.xlsx", true},          {"laughs.xlsx", true},
            {"deep.xlsx", true},       {"missing-sheet.xlsx", true}, {"bad-shared-string.xlsx", true},
            {"truncated.ods", false},  {"password.ods", false},      {"truncated.xls", false},
            {"invalid-bytes.csv", false}, {"unclosed-quote.csv", true},
        };
        for (const auto& [name, failsOnLoad] : files)
            QTest::newRow(name) << Fixture(QStringLiteral("damaged/") + name) << failsOnLoad;
    }

    void damagedFileKeepsTheWindowUsable()
    {
        QFETCH(QString, file);
        QFETCH(bool, failsOnLoad);
        const QByteArray before = Digest(file);
        ChooseFile(Fixture("gb18030.csv"));
        ChooseTable("gb18030");
        Load();
        messages_.clear();

        ChooseFile(file);
        if (failsOnLoad) {
            QCOMPARE(messages_, QStringList{kConnected});
            messages_.clear();
            ChooseTable(Find<QComboBox>("biaobox")->itemText(0));
            QCOMPARE(messages_.size(), 1);
            QVERIFY2(messages_[0].contains(QFileInfo(file).fileName()), qPrintable(messages_[0]));
            QCOMPARE(Find<QComboBox>("IDbox")->count(), 0);
            // No fields, no load; the earlier load stays in the tables.
            Load();
            QCOMPARE(messages_.size(), 1);
            QVERIFY(messages_[0] != kLoaded);
            QCOMPARE(Texts(Tables.ZimuArray), kCharacters);
        } else {
            QCOMPARE(messages_.size(), 1);
            QVERIFY2(messages_[0].startsWith(kNotConnected), qPrintable(messages_[0]));
            QVERIFY2(messages_[0].contains(QFileInfo(file).fileName()), qPrintable(messages_[0]));
            // Tab 2 as it was: path, tables, fields and encoding of the earlier file.
            QCOMPARE(Find<QLineEdit>("pathEdt")->text(), Fixture("gb18030.csv"));
            QCOMPARE(Items(Find<QComboBox>("biaobox")), QStringList{"gb18030"});
            QCOMPARE(ChosenFields(), (QStringList{"编号", "字", "声母", "韵母", "声调", "注释"}));
            QCOMPARE(Find<QLabel>("encodingLabel")->text(), QStringLiteral("文件编码：GB18030（简体中文）"));
            Load();
            QCOMPARE(messages_, QStringList{kLoaded});
            QCOMPARE(Texts(Tables.ZimuArray), kCharacters);
        }
        QCOMPARE(Digest(file), before);
        for (const char* name : {"CnnBtn", "CnnBtn2", "PathBtn"})
            QVERIFY(Find<QPushButton>(name)->isEnabled());
    }

    // `quvelin FILE`: the window starts as usual, then opens the file on
    // tab 2 with its tables listed, quietly; a file that cannot be read gets
    // its message and the window stays; a project is opened as one.
    void startsWithAFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("path");   // pathEdt afterwards
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<QString>("encoding");
        QTest::newRow("csv") << Fixture("gb18030.csv") << QStringList{} << Fixture("gb18030.csv") << QStringList{"gb18030"}
                             << "文件编码：GB18030（简体中文）";
        QTest::newRow("relative path") << QDir::current().relativeFilePath(Fixture("gb18030.csv")) << QStringList{}
                                       << Fixture("gb18030.csv") << QStringList{"gb18030"} << "文件编码：GB18030（简体中文）";
        QTest::newRow("xlsx") << Fixture("readings.xlsx") << QStringList{} << Fixture("readings.xlsx")
                              << QStringList{"读音", "类型", "合并", "隐藏"} << "";
        QTest::newRow("missing") << dir_.filePath("gone.xlsx") << QStringList{kMissing} << dir_.filePath("gone.xlsx")
                                 << QStringList{} << "";
        QTest::newRow("damaged") << Fixture("damaged/truncated.xlsx") << QStringList{"damaged"} << ""
                                 << QStringList{} << "";
    }

    void startsWithAFile()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, messages);
        QFETCH(QString, path);
        QFETCH(QStringList, tables);
        QFETCH(QString, encoding);
        ui::DestroyForms();
        // A session from an earlier run must not stand in the way.
        QSettings().remove(QStringLiteral("session"));

        int tab = -1;
        bool visible = false;
        QString shownPath, shownEncoding;
        QStringList listed;
        // Once the window has taken the file up and finished with it; a
        // window that never does is looked at after ten seconds.
        QElapsedTimer waited;
        waited.start();
        std::function<void()> look = [&] {
            if (!FrmMain
                || ((FrmMain->AdvPageControl1->currentIndex() != 1 || FrmMain->Runner().Busy()) && waited.elapsed() < 10000)) {
                QTimer::singleShot(10, look);
                return;
            }
            tab = FrmMain->AdvPageControl1->currentIndex();
            visible = FrmMain->isVisible();
            shownPath = Find<QLineEdit>("pathEdt")->text();
            shownEncoding = Find<QLabel>("encodingLabel")->text();
            listed = Items(Find<QComboBox>("biaobox"));
            // Still usable: method one loads.
            messages_.clear();
            Find<QPushButton>("CnnBtn")->click();
            QCoreApplication::quit();
        };
        QTimer::singleShot(0, look);
        QStringList shown;
        ui::MessageBox::setHook([&](const QString& text) { shown << text; messages_ << text; });
        const int status = ui::RunProgram(*qApp, ProgramFolder().toStdU16String(), file);
        QCOMPARE(status, 0);
        QVERIFY(visible);
        QCOMPARE(tab, 1);
        QCOMPARE(shownPath, path);
        QCOMPARE(listed, tables);
        QCOMPARE(shownEncoding, encoding);
        QCOMPARE(shown.last(), kLoaded); // method one after the file
        shown.removeLast();
        if (messages == QStringList{"damaged"}) {
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown[0].startsWith(kNotConnected), qPrintable(shown[0]));
        } else {
            QCOMPARE(shown, messages);
        }
        init(); // cleanup() expects a window
    }

    void startsWithAProject()
    {
        const QString file = dir_.filePath("start.quvelin");
        project::Project saved;
        saved.tab.source = Fixture("utf8.csv");
        saved.tab.table = "utf8";
        saved.tab.fields = QStringList{"编号", "字", "声母", "韵母", "声调"};
        saved.tab.noteField = "注释";
        saved.tab.initials = " p ∅ k";
        QVERIFY(project::WriteProject(saved, file).ok());
        ui::DestroyForms();
        QSettings().remove(QStringLiteral("session"));

        QStringList notes;
        QString initials;
        QElapsedTimer waited;
        waited.start();
        std::function<void()> look = [&] {
            if (!FrmMain || ((Tables.ZimuArray.empty() || FrmMain->Runner().Busy()) && waited.elapsed() < 10000)) {
                QTimer::singleShot(10, look);
                return;
            }
            notes = Texts(Tables.NoteArray);
            initials = FrmMain->Tab(1).OrderTexts()[0];
            QCoreApplication::quit();
        };
        QTimer::singleShot(0, look);
        QCOMPARE(ui::RunProgram(*qApp, ProgramFolder().toStdU16String(), file), 0);
        QCOMPARE(messages_, QStringList{kLoaded});
        QCOMPARE(notes, kNotes);
        QCOMPARE(initials, QStringLiteral(" p ∅ k"));
        init();
    }
};

QTEST_MAIN(SourcesTest)
#include "tst_Sources.moc"
