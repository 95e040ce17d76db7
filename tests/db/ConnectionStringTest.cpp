// The connection string and the path taken back out of it.

#include "db/Load.h"

#include <gtest/gtest.h>

namespace quvelin::db {
namespace {

// The path goes in verbatim between "Data Source=" and ";Mode=", with no quoting or escaping; the
// rest of the text is fixed.
TEST(ConnectionString, IsTheJetTextWithThePathUnchanged)
{
    EXPECT_EQ(JetConnectionString(u"/home/a/fangyan.mdb"),
              u"Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=/home/a/fangyan.mdb;Mode=Share Deny None;"
              u"Extended Properties=\"\";Jet OLEDB:System database=\"\";Jet OLEDB:Registry Path=\"\";"
              u"Jet OLEDB:Database Password=\"\";Jet OLEDB:Engine Type=5;Jet OLEDB:Database Locking Mode=1;"
              u"Jet OLEDB:Global Partial Bulk Ops=2;Jet OLEDB:Global Bulk Transactions=1;"
              u"Jet OLEDB:New Database Password=\"\";Jet OLEDB:Create System Database=False;"
              u"Jet OLEDB:Encrypt Database=False;Jet OLEDB:Don't Copy Locale on Compact=False;"
              u"Jet OLEDB:Compact Without Replica Repair=False;Jet OLEDB:SFP=False");
}

TEST(ConnectionString, PathComesBackOutWhateverItHolds)
{
    const std::u16string paths[] = {
        u"/tmp/fangyan.mdb",
        u"/tmp/my data/方言 字表.mdb",
        u"/tmp/a;b/c;.mdb",
        u"/tmp/x;Mode=Share Deny None;y.mdb",
        u"/tmp/Data Source=z.mdb",
        u"/tmp/𠮶.mdb",
        u"",
    };
    // These paths hold semicolons and the very texts "Mode=Share Deny None;" and "Data Source="
    // that surround the path. Each must still come back whole, so extraction cannot simply stop at
    // the first semicolon after "Data Source=".
    for (const std::u16string& path : paths)
        EXPECT_EQ(PathFromConnectionString(JetConnectionString(path)), path);
}

TEST(ConnectionString, DefaultDatabaseLiesInTheProgramFolder)
{
    EXPECT_EQ(DefaultDatabasePath("/opt/quvelin/bin"), std::filesystem::path("/opt/quvelin/bin/fangyan.mdb"));
}

} // namespace
} // namespace quvelin::db
