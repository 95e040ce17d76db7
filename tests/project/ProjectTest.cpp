/*
 * Tests the project file and the order presets. A Project's tab, tone table and export options are
 * saved as JSON by WriteProject and read back by ReadProject, with the source path stored relative
 * to the project file when it lies beside or below it and absolute otherwise. Keys and versions
 * the reader does not know are kept when saving. Damaged or missing files, and saves that cannot
 * be made, are reported through an error code, file and detail, leaving the file on disk
 * unchanged. OrderPresets keeps named presets in a QSettings INI file.
 */
#include "project/OrderPresets.h"
#include "project/Project.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print QString values as quoted UTF-8 in failure messages.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace quvelin::project {
namespace {

// Each test gets a fresh QTemporaryDir, which is removed when the fixture is destroyed.
class ProjectTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    QJsonObject Json(const QString& file) const
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // Text that is not JSON, or not a JSON object, yields an empty object, so the value checks
        // fail instead of crashing.
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    void WriteText(const QString& file, const QByteArray& bytes) const
    {
        QFile f(file);
        // ASSERT in a void helper returns only from the helper, not from the test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
};

Project Sample(const QString& source)
{
    Project p;
    // Texts with leading and trailing spaces, a tab, an ideographic space and CRLF check that the
    // values survive unchanged, and the tone table holds a supplementary-plane tone and an empty
    // name.
    p.tab = {source, QStringLiteral("字 表"), {"编号", "字", "声母", "韵母", "声调"}, QStringLiteral("注释"),
             QStringLiteral(" p pʰ m\n f"), QStringLiteral("a\to\u3000ɐŋ"), QStringLiteral("55 33\r\n21 "), 3};
    p.toneTable = {{"55", 1, QStringLiteral("阴平")}, {"21", 2, QStringLiteral("阳平")}, {"𠮶", 9, {}}};
    p.exportOptions = QJsonObject{{"layout", "monograph"}, {"tones", "circled"}, {"keepBlankInitials", true}};
    return p;
}

TEST_F(ProjectTest, EveryFieldSurvivesARoundTripAndSourcesBesideTheProjectAreRelative)
{
    struct Case {
        const char* what;
        QString source;     // as the window knows it (absolute)
        QString stored;     // as the file keeps it
    };
    QDir(dir.path()).mkpath("data/sub");
    // cleanPath removes the "..", and a path outside the project's folder is stored as it is.
    const QString outside = QDir::cleanPath(dir.path() + "/../elsewhere/r.mdb");
    const Case cases[] = {
        {"beside", Path("r.mdb"), "r.mdb"},
        {"below", Path("data/sub/r 字.xlsx"), "data/sub/r 字.xlsx"},
        {"outside", outside, outside},
        {"none", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Project p = Sample(c.source);
        ASSERT_TRUE(WriteProject(p, Path("点.quvelin")).ok());
        EXPECT_EQ(Json(Path("点.quvelin")).value("source").toString(), c.stored);
        const auto back = ReadProject(Path("点.quvelin"));
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(back->tab, p.tab);
        EXPECT_EQ(back->toneTable, p.toneTable);
        EXPECT_EQ(back->exportOptions, p.exportOptions);
    }
}

TEST_F(ProjectTest, AProjectMovedWithItsDataStillFindsIt)
{
    QDir(dir.path()).mkpath("a");
    // The source sits beside the project, so it is stored relative and resolved against the
    // project file's new folder when read.
    ASSERT_TRUE(WriteProject(Sample(Path("a/r.mdb")), Path("a/p.quvelin")).ok());
    ASSERT_TRUE(QDir(dir.path()).rename("a", "b"));
    const auto moved = ReadProject(Path("b/p.quvelin"));
    ASSERT_TRUE(moved.ok());
    EXPECT_EQ(moved->tab.source, Path("b/r.mdb"));
}

TEST_F(ProjectTest, KeysOfANewerVersionAreKeptWhenSaving)
{
    // Version 7 and the unknown keys "future" and "phonation" must survive a save, while the known
    // key mode takes the new value.
    WriteText(Path("new.quvelin"), R"({"format": "quvelin-project", "version": 7, "source": "r.mdb",
        "fields": {"id": "ID", "character": "zimu", "initial": "sheng", "final": "yun", "tone": "diao",
                   "phonation": "x"},
        "future": {"a": [1, 2]}, "mode": 1})");
    auto project = ReadProject(Path("new.quvelin"));
    ASSERT_TRUE(project.ok());
    project->tab.mode = 4;
    ASSERT_TRUE(WriteProject(*project, Path("new.quvelin")).ok());
    const QJsonObject json = Json(Path("new.quvelin"));
    EXPECT_EQ(json.value("version").toInt(), 7);
    EXPECT_EQ(json.value("mode").toInt(), 4);
    EXPECT_EQ(json.value("future").toObject().value("a").toArray().size(), 2);
    EXPECT_EQ(json.value("fields").toObject().value("phonation").toString(), "x");
}

TEST_F(ProjectTest, ADamagedProjectIsRefusedAndLeftAsItWas)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        ProjectErrorCode code;
        QString detail; // empty: not compared
    };
    // Each case gives the code expected and, where set, the name of the offending key as the
    // detail.
    const Case cases[] = {
        {"not JSON", "{\"format\": \"quvelin-project\", ", ProjectErrorCode::NotAProject, {}},
        {"another JSON file", R"({"name": "x"})", ProjectErrorCode::NotAProject, "format"},
        {"an array", "[1, 2]", ProjectErrorCode::NotAProject, "format"},
        {"no version", R"({"format": "quvelin-project"})", ProjectErrorCode::NotAProject, "version"},
        {"a mode out of range", R"({"format": "quvelin-project", "version": 1, "mode": 6})",
         ProjectErrorCode::NotAProject, "mode"},
        {"a field that is no text", R"({"format": "quvelin-project", "version": 1, "fields": {"id": 3}})",
         ProjectErrorCode::NotAProject, "id"},
        {"a tone table of the wrong shape", R"({"format": "quvelin-project", "version": 1, "toneTable": [5]})",
         ProjectErrorCode::NotAProject, "toneTable"},
        {"too large", QByteArray(kMaxProjectBytes + 1, ' '), ProjectErrorCode::TooLarge, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(Path("bad.quvelin"), c.bytes);
        const auto read = ReadProject(Path("bad.quvelin"));
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().code, c.code);
        EXPECT_EQ(read.error().file, Path("bad.quvelin"));
        if (!c.detail.isEmpty()) {
            EXPECT_EQ(read.error().detail, c.detail);
        }
        // Reading must leave the bytes on disk exactly as written.
        QFile f(Path("bad.quvelin"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.bytes);
    }
    const auto missing = ReadProject(Path("none.quvelin"));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, ProjectErrorCode::CannotRead);
}

TEST_F(ProjectTest, ASaveThatCannotBeMadeSaysSo)
{
    // A folder in place of the target file must make the save fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.quvelin")); // a folder where the file should go
    for (const QString& target : {Path("no such folder/p.quvelin"), Path("taken.quvelin")}) {
        const auto saved = WriteProject(Sample(Path("r.mdb")), target);
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.error().code, ProjectErrorCode::CannotWrite);
        EXPECT_EQ(saved.error().file, target);
    }
}

TEST(OrderPresets, SavedPerNameReplacedInPlaceAndKeptAcrossRuns)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    {
        QSettings settings(file, QSettings::IniFormat);
        OrderPresets presets(settings);
        presets.Save({"粤语/广州", "p pʰ m", "a ɔ", "55 33"});
        presets.Save({"吴语 上海", "p", "a", "53"});
        // Saving under an existing name replaces that preset in its position, so only two presets
        // remain with this one first.
        presets.Save({"粤语/广州", "m p", "ɔ a", "33"}); // replaces the first, in its place
    }
    QSettings settings(file, QSettings::IniFormat);
    OrderPresets presets(settings);
    const QList<OrderPreset> all = presets.All();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0], (OrderPreset{"粤语/广州", "m p", "ɔ a", "33"}));
    EXPECT_EQ(all[1].name, "吴语 上海");
    presets.Remove("粤语/广州");
    EXPECT_FALSE(presets.Find("粤语/广州").has_value());
    EXPECT_TRUE(presets.Find("吴语 上海").has_value());
}

} // namespace
} // namespace quvelin::project
