// Writing the report as a workbook: what stood at the path before stays as
// it was when the workbook cannot be made, and nothing is left beside it.
// (What a reader finds in a written workbook is read back by openpyxl in
// the window's tests.)

#include "check/ReportXlsx.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <stdlib.h>

namespace quvelin::check {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ReportXlsx : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "quvelin-xlsx-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        table.header = {u"项", u"字数"};
        table.rows = {{u"tʰ", u"12"}, {u"015", u"3"}};
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    PlainTable table;
};

TEST_F(ReportXlsx, ReplacesAnEarlierFileOnlyWhenComplete)
{
    const fs::path file = folder / "报告.xlsx";
    std::ofstream(file, std::ios::binary) << "an earlier report";

    struct Case {
        const char* what;
        std::u16string sheet;
        bool written;
    };
    const Case cases[] = {
        {"a name Excel refuses", u"统计[1]", false},
        {"a name too long", std::u16string(32, u'表'), false},
        {"a good name", u"统计", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = Bytes(file);
        const XlsxSheet sheets[] = {{c.sheet, &table, {}}};
        const Status<XlsxError> status = WriteXlsx(file.string(), sheets);
        EXPECT_EQ(status.ok(), c.written);
        if (c.written) {
            EXPECT_EQ(Bytes(file).substr(0, 2), "PK"); // a zip container now
        } else {
            EXPECT_EQ(status.error(), XlsxError::CannotWrite);
            EXPECT_EQ(Bytes(file), before);
        }
        EXPECT_EQ(Entries(folder), std::vector<std::string>{"报告.xlsx"});
    }
}

TEST_F(ReportXlsx, AFolderInTheWayIsLeftAlone)
{
    const fs::path file = folder / "report.xlsx";
    fs::create_directory(file);
    const XlsxSheet sheets[] = {{u"统计", &table, {}}};
    const Status<XlsxError> status = WriteXlsx(file.string(), sheets);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error(), XlsxError::CannotReplace);
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"report.xlsx"});
}

} // namespace
} // namespace quvelin::check
