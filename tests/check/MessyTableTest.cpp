// A messy field table holding one instance of every kind of finding, written
// as an Access file by the project's writer and as an Excel workbook by
// openpyxl (tests/check/write-messy-workbook.py, with the cell types Excel
// gives typed values), and loaded as step 1 loads it: the checker's whole
// report, and a normalisation that changes the loaded copy and never the
// file.

#include "check/Check.h"
#include "core/Inventory.h"
#include "core/Normalise.h"
#include "core/SortOrders.h"
#include "core/Text.h"
#include "db/Load.h"
#include "tests/db/Fixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace quvelin::check {
namespace {

using quvelin::testing::DbTest;
using quvelin::testing::FileSnapshot;
namespace mw = quvelin::mdbwriter;

// One record's five cells in the order the Access writer and RowsJson emit them: ID, character,
// initial, final, tone.
struct Row {
    std::optional<std::u16string> id, zimu, sheng, yun, diao; // nullopt is NULL
};

// An engaged value becomes a text Value and nullopt a default-constructed Value, which is how a
// Row's missing cells reach the writer.
mw::Value V(const std::optional<std::u16string>& v) { return v ? mw::Value(*v) : mw::Value(); }

// IDs are text, so that one can be missing and one repeated; the load orders
// them as text, the missing one first.
std::vector<Row> MessyRows()
{
    // Each expected finding and change in the two tests below names records from this list by ID,
    // so editing, adding or reordering a row changes those lists, and the row count is asserted
    // against what the load returns.
    std::vector<Row> rows = {
        {std::nullopt, u"哈", u"t", u"i", u"55"}, // no ID
        {u"001", u"巴", u"p", u"a", u"55"},      {u"002", u"把", u"p", u"a", u"55"},
        {u"003", u"爸", u"p", u"a", u"55"},      {u"004", u"疤", u"p", u"a", u"55"},
        {u"005", u"芭", u"p", u"a", u"55"},      {u"006", u"长", u"p", u"a", u"55"}, // 长 has two readings
        {u"007", u"坝", u"p", u"a", u"33"},      {u"007", u"霸", u"p", u"a", u"33"}, // one ID twice
        {u"008", u"罢", u"p", u"a", u"33"},      {u"009", u"重", u"p", u"a", u"33"}, // 重 twice alike
        {u"010", u"重", u"p", u"a", u"33"},      {u"011", u"靶", u"p", u"a", u"33"},
        {u"012", u"吧", u"p", u"a", u"33"},      {u"013", u"叭", u"p", u"a", u"55"},
        {u"014", u"低", u"t", u"i", u"55"},      {u"015", u"堤", u"t", u"i", u"55"},
        {u"016", u"滴", u"t", u"i", u"55"},      {u"017", u"底", u"t", u"i", u"55"},
        {u"018", u"抵", u"t", u"i", u"55"},      {u"019", u"帝", u"t", u"i", u"55"},
        {u"020", u"弟", u"t", u"i", u"55"},      {u"021", u"长", u"t", u"i", u"33"},
        {u"022", u"地", u"t", u"i", u"33"},      {u"023", u"第", u"t", u"i", u"33"},
        {u"024", u"递", u"t", u"i", u"33"},      {u"025", u"蒂", u"t", u"i", u"33"},
        {u"026", u"缔", u"t", u"i", u"33"},      {u"027", u"谛", u"t", u"i", u"33"},
        {u"028", u"比", u"p", u"i", u"55"},      // p and i are common, p+i only here
        {u"029", u"阿", u"∅", u"a", u"55"},      {u"030", u"亚", u"∅", u"a", u"33"},
        {u"031", u"丫", u"0", u"a", u"55"},      // another sign of the zero initial
        {u"032", std::nullopt, u"t", u"i", u"55"},
        {u"033", u"鸭", std::nullopt, u"a", u"55"},
        {u"034", u"扒", u"p", std::nullopt, u"55"},
        {u"035", u"趴", u"p", u"a", std::nullopt},
        {u"036", u"人家", u"p", u"a", u"55"},    // two characters
        {u"037", u"行(银行)", u"t", u"i", u"55"}, // a gloss in brackets is fine
        {u"038", u"他", u"th", u"a", u"55"},     // th for tʰ
        {u"039", u"拖", u"tʰ", u"a", u"55"},     {u"040", u"驼", u"tʰ", u"a", u"33"},
        {u"041", u"梯", u"T", u"i", u"55"},      // T for t
        {u"042", u"怕", u"p", u"a", u"５５"},    // full-width digits
        {u"043", u"花", u"p", u"a\u3000", u"55"}, // a trailing ideographic space
        {u"044", u"波", u"p\u200B", u"a", u"55"}, // a zero-width space
        {u"045", u"蝦", u"p", u"\uE000", u"55"}, // a legacy font's private-use letter
        {u"046", u"麻", u"p", u"a", u"³³"},      // superscript digits
        {u"047", u"妈", u"p", u"a", u"55.0"},    // a spreadsheet's decimal
        {u"048", u"马", u"p", u"a", u"2024-03-05"}, // a spreadsheet's date
    };
    return rows;
}

// The rows as JSON for the workbook's script, every code unit escaped.
std::string RowsJson(const std::vector<Row>& rows)
{
    const auto text = [](const std::optional<std::u16string>& v) {
        if (!v)
            return std::string("null");
        std::string out = "\"";
        // The largest output, a backslash, u, four hex digits and the terminator, is seven chars;
        // char16_t never exceeds four hex digits.
        char unit[8];
        for (char16_t c : *v) {
            std::snprintf(unit, sizeof unit, "\\u%04x", static_cast<unsigned>(c));
            out += unit;
        }
        return out + "\"";
    };
    std::string json = "[";
    for (const Row& r : rows) {
        // Once any row has been appended the string is longer than the opening bracket, so every
        // row but the first is preceded by a comma.
        json += json.size() > 1 ? ",[" : "[";
        json += text(r.id) + "," + text(r.zimu) + "," + text(r.sheng) + "," + text(r.yun) + "," + text(r.diao) + "]";
    }
    return json + "]";
}

// The file kinds the table is written in: an Access file and a workbook.
class MessyTable : public DbTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The suite is instantiated with "mdb" and "xlsx"; only "xlsx" takes the workbook path.
    bool Workbook() const { return GetParam() == "xlsx"; }

    void SetUp() override
    {
        // The base setup runs first, before folder, Watch and Write are used below.
        DbTest::SetUp();
        if (Workbook()) {
            const auto rowsFile = folder / "rows.json";
            // The temporary stream is closed at the end of this statement, so the JSON is complete
            // before the script reads it.
            std::ofstream(rowsFile) << RowsJson(MessyRows());
            file = folder / "messy.xlsx";
            // Both paths are single-quoted for the shell; the source directory macro is joined to
            // the literal at compile time.
            const std::string command = "/usr/bin/python3 '" QUVELIN_SOURCE_DIR "/tests/check/write-messy-workbook.py' '"
                                        + rowsFile.string() + "' '" + file.string() + "'";
            // A non-zero exit stops SetUp, and the failure message shows the exact command to
            // rerun by hand.
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            Watch(file);
        } else {
            file = WriteAccessFile();
        }
        // Both file kinds are loaded through the same connection and the same method-one spec, so
        // the two instantiations differ only in how the file was written.
        const db::Status connected = db::ConnectChosenDatabase(connection, file);
        ASSERT_TRUE(connected.ok()) << db::DebugText(connected.error());
        const auto grid = db::LoadRecords(query, db::MethodOneSpec(), db::GridColumns::ChosenFields, tables);
        ASSERT_TRUE(grid.ok()) << db::DebugText(grid.error());
        // Every row, including the one with no ID and the repeated 007, must survive the load, or
        // the expected ID lists below no longer line up.
        ASSERT_EQ(tables.IDArray.size(), MessyRows().size());
        // Steps 2 and 3 as the user runs them, with the tone 33 taken out of
        // its pane.
        const auto inventory = AnalyseSYD(tables);
        ASSERT_TRUE(inventory);
        Column tones;
        // Every tone the analysis found except 33 goes into the tone order, which is why the
        // report expects one LeftOut finding for tone 33 naming all its records.
        for (std::u16string_view t : inventory->tones)
            if (t != u"33")
                tones.push_back(t);
        // The initials and finals are passed as the analysis returned them; only the tone pane
        // text is rebuilt, joined with leading spaces.
        ReadSortOrders(tables, inventory->sheng, inventory->yun, JoinWithLeadingSpaces(tones));
    }

    std::filesystem::path WriteAccessFile()
    {
        // All columns are text, so IDs keep their leading zeros and one can be NULL and another
        // repeated.
        mw::TableDef def =
            quvelin::testing::EmptyReadingsTable(u"ziyinku", quvelin::testing::kDefaultFields, 20, mw::ColumnType::Text);
        for (const Row& r : MessyRows())
            def.rows.push_back({V(r.id), V(r.zimu), V(r.sheng), V(r.yun), V(r.diao)});
        mw::DatabaseDef db;
        db.tables.push_back(std::move(def));
        return Write(db, "messy.mdb");
    }

    // Maps a finding's row indices to ID text so expectations can name records; the record with no
    // ID comes back as an empty string.
    std::vector<std::u16string> IdsOf(const Finding& f) const
    {
        std::vector<std::u16string> ids;
        for (uint32_t r : f.rows)
            ids.emplace_back(tables.IDArray[r]);
        return ids;
    }

    std::filesystem::path file;
    db::Connection connection;
    // query takes connection by reference, so connection must stay declared before it to be built
    // first.
    db::Query query{connection};
    WorkingTables tables;
};

// Mirrors the Finding fields that the report test compares one by one.
struct Expected {
    FindingKind kind;
    FindingField field;
    std::u16string value;
    std::vector<std::u16string> ids;
    std::optional<std::u16string> replacement;
    std::vector<std::u16string> related;
};

// Enum values are printed as numbers, so SCOPED_TRACE and failure messages can name a finding
// without a printer for the enums.
std::string Describe(FindingKind kind, FindingField field, const std::u16string& value)
{
    return "kind " + std::to_string(static_cast<int>(kind)) + ", field " + std::to_string(static_cast<int>(field))
           + ", value \"" + ToUtf8(value) + "\"";
}

TEST_P(MessyTable, TheReportNamesEveryFindingWithItsRecords)
{
    using K = FindingKind;
    using F = FindingField;
    // The IDs of every row with tone 33 in load order, 007 twice for its two records.
    const std::vector<std::u16string> tone33 = {u"007", u"007", u"008", u"009", u"010", u"011", u"012", u"021",
                                               u"022", u"023", u"024", u"025", u"026", u"027", u"030", u"040"};
    // Listed in the report's order: the comparison goes index by index, so a change in the order
    // of the checker's output fails this test.
    const std::vector<Expected> expected = {
        {K::BlankID, F::ID, u"", {u""}, std::nullopt, {}},
        {K::BlankCharacter, F::Character, u"", {u"032"}, std::nullopt, {}},
        {K::BlankInitial, F::Initial, u"", {u"033"}, u"∅", {}},
        {K::BlankFinal, F::Final, u"", {u"034"}, std::nullopt, {}},
        {K::BlankTone, F::Tone, u"", {u"035"}, std::nullopt, {}},
        {K::SeveralCharacters, F::Character, u"人家", {u"036"}, std::nullopt, {}},
        {K::LeftOut, F::Initial, u"", {u"033"}, std::nullopt, {}},
        {K::LeftOut, F::Final, u"", {u"034"}, std::nullopt, {}},
        {K::LeftOut, F::Final, u"a\u3000", {u"043"}, std::nullopt, {}},
        {K::LeftOut, F::Tone, u"33", tone33, std::nullopt, {}},
        {K::LeftOut, F::Tone, u"", {u"035"}, std::nullopt, {}},
        {K::DuplicateID, F::ID, u"007", {u"007", u"007"}, std::nullopt, {}},
        {K::DuplicateEntry, F::Character, u"重", {u"009", u"010"}, std::nullopt, {u"p", u"a", u"33"}},
        {K::SeveralReadings, F::Character, u"长", {u"006", u"021"}, std::nullopt, {u"pa55", u"ti33"}},
        {K::LookAlike, F::Initial, u"0", {u"031"}, u"∅", {u"∅"}},
        {K::LookAlike, F::Initial, u"th", {u"038"}, u"tʰ", {u"tʰ"}},
        {K::LookAlike, F::Initial, u"T", {u"041"}, u"t", {u"t"}},
        {K::FullWidth, F::Tone, u"５５", {u"042"}, u"55", {}},
        {K::StraySpace, F::Final, u"a\u3000", {u"043"}, u"a", {}},
        {K::InvisibleCharacter, F::Initial, u"p\u200B", {u"044"}, u"p", {}},
        {K::PrivateUse, F::Final, u"\uE000", {u"045"}, std::nullopt, {}},
        {K::MixedToneForms, F::Tone, u"³³", {u"046"}, u"33", {u"55"}},
        {K::ToneAsDecimal, F::Tone, u"55.0", {u"047"}, u"55", {}},
        {K::ToneAsDate, F::Tone, u"2024-03-05", {u"048"}, u"35", {u"53"}},
        {K::RareCombination, F::Reading, u"pi", {u"028"}, std::nullopt, {u"p", u"i"}},
    };
    const Report report = RunChecks(tables);
    // The loop runs to the longer list so that extra findings are each reported and a missing one
    // is caught.
    for (size_t i = 0; i < std::max(expected.size(), report.findings.size()); ++i) {
        if (i >= expected.size()) {
            const Finding& f = report.findings[i];
            ADD_FAILURE() << "unexpected finding: " << Describe(f.kind, f.field, f.value);
            continue;
        }
        const Expected& e = expected[i];
        SCOPED_TRACE(Describe(e.kind, e.field, e.value));
        // Stops at the first missing finding, since every later index would be missing too.
        ASSERT_LT(i, report.findings.size()) << "missing";
        const Finding& f = report.findings[i];
        EXPECT_EQ(f.kind, e.kind);
        EXPECT_EQ(f.field, e.field);
        EXPECT_EQ(f.value, e.value);
        EXPECT_EQ(IdsOf(f), e.ids);
        EXPECT_EQ(f.replacement, e.replacement);
        EXPECT_EQ(f.related, e.related);
    }
    // The form the tone is written in, for the words.
    const auto mixed = std::find_if(report.findings.begin(), report.findings.end(),
                                    [](const Finding& f) { return f.kind == FindingKind::MixedToneForms; });
    ASSERT_NE(mixed, report.findings.end());
    // detail carries the tone form as a byte; record 046's ³³ is expected to be reported as
    // superscript.
    EXPECT_EQ(mixed->detail, static_cast<uint8_t>(ToneForm::Superscript));
}

TEST_P(MessyTable, NormalisingChangesTheLoadedCopyAndNeverTheFile)
{
    // Taken before any check or change, so the final comparison covers everything the test does.
    const FileSnapshot before = FileSnapshot::Of(file);
    // Kept to reinstall for the undo step and to compare with the reload.
    const LoadedColumns original = LoadedColumnsOf(tables);
    const Report report = RunChecks(tables);

    // Every kind here has replacements in the report; PrivateUse is left out and must survive
    // normalising.
    const FindingKind picked[] = {FindingKind::InvisibleCharacter, FindingKind::StraySpace, FindingKind::FullWidth,
                                  FindingKind::ToneAsDecimal,      FindingKind::ToneAsDate, FindingKind::MixedToneForms,
                                  FindingKind::LookAlike,          FindingKind::BlankInitial};
    const std::vector<Change> changes = PlanChanges(tables, FindingsOfKinds(report.findings, picked));
    // Returns the first row with that ID; an unknown ID records a failure and falls back to row 0
    // so the test can go on.
    const auto row = [&](std::u16string_view id) {
        for (uint32_t r = 0; r < tables.IDArray.size(); ++r)
            if (tables.IDArray[r] == id)
                return r;
        ADD_FAILURE() << "no record " << ToUtf8(id);
        return uint32_t{0};
    };
    using F = FindingField;
    // Expected in ascending record order, not in the order the kinds were picked; 033's blank
    // initial takes the BlankInitial finding's suggested ∅.
    const std::vector<Change> expected = {
        {row(u"031"), F::Initial, u"0", u"∅"},          {row(u"033"), F::Initial, u"", u"∅"},
        {row(u"038"), F::Initial, u"th", u"tʰ"},        {row(u"041"), F::Initial, u"T", u"t"},
        {row(u"042"), F::Tone, u"５５", u"55"},         {row(u"043"), F::Final, u"a\u3000", u"a"},
        {row(u"044"), F::Initial, u"p\u200B", u"p"},    {row(u"046"), F::Tone, u"³³", u"33"},
        {row(u"047"), F::Tone, u"55.0", u"55"},         {row(u"048"), F::Tone, u"2024-03-05", u"35"},
    };
    EXPECT_EQ(changes, expected);

    const auto normalised = ApplyChanges(tables, changes);
    ASSERT_TRUE(normalised);
    // Only the in-memory columns are replaced; nothing is written back to the file.
    tables.InstallLoad(LoadedColumns(*normalised));
    EXPECT_EQ(tables.ShengArray[row(u"038")], u"tʰ");
    EXPECT_EQ(tables.DiaoArray[row(u"048")], u"35");

    // The file is byte for byte and time for time what it was.
    EXPECT_TRUE(FileSnapshot::Of(file) == before);

    // What the normaliser could mend is gone; what needs the linguist stays.
    const Report after = RunChecks(tables);
    // Each of the eight kinds picked above must be gone after normalising; any that remains is
    // named in the failure.
    for (const Finding& f : after.findings)
        EXPECT_TRUE(f.kind != FindingKind::LookAlike && f.kind != FindingKind::StraySpace
                    && f.kind != FindingKind::InvisibleCharacter && f.kind != FindingKind::FullWidth
                    && f.kind != FindingKind::MixedToneForms && f.kind != FindingKind::ToneAsDecimal
                    && f.kind != FindingKind::ToneAsDate && f.kind != FindingKind::BlankInitial)
            << Describe(f.kind, f.field, f.value);
    EXPECT_TRUE(std::any_of(after.findings.begin(), after.findings.end(),
                            [](const Finding& f) { return f.kind == FindingKind::PrivateUse; }));

    // Undo: the columns the normaliser replaced go back in.
    tables.InstallLoad(LoadedColumns(original));
    // Reinstalling the original columns must bring back the first report finding for finding.
    EXPECT_EQ(RunChecks(tables).findings, report.findings);

    // So does a reload from the untouched file.
    WorkingTables reloaded;
    // Reloads through the same query into fresh tables; the file was never written, so the columns
    // must match the first load.
    const auto grid = db::LoadRecords(query, db::MethodOneSpec(), db::GridColumns::ChosenFields, reloaded);
    ASSERT_TRUE(grid.ok());
    EXPECT_EQ(reloaded.ShengArray, original.ShengArray);
    EXPECT_EQ(reloaded.DiaoArray, original.DiaoArray);
}

// The name generator returns the parameter itself, so the test names end in mdb or xlsx.
INSTANTIATE_TEST_SUITE_P(AccessAndExcel, MessyTable, ::testing::Values("mdb", "xlsx"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace quvelin::check
