/*
 * Builds the database layer's error values: each function joins a fixed text in the user's
 * language with the file, table, field or query text it is about, and wraps the result in an
 * Error. File paths are turned into UTF-16 through their UTF-8 form, so folder and file names
 * outside ASCII keep their characters.
 */
#include "db/Messages.h"

#include "core/Text.h"

namespace quvelin::db::messages {

namespace {
// The path's UTF-8 bytes come as char8_t; viewing them as char lets FromUtf8 read them without
// another copy.
std::u16string Name(const std::filesystem::path& path)
{
    const std::u8string u8 = path.u8string();
    return FromUtf8(std::string_view(reinterpret_cast<const char*>(u8.data()), u8.size()));
}
// The subject goes straight after the text, so each text ends in its own separator (a full-width
// colon) and nothing is inserted between them.
Error Make(std::u16string_view text, std::u16string_view subject)
{
    std::u16string message(text);
    message += subject;
    return Error{std::move(message)};
}
} // namespace

Error FileMissing(const std::filesystem::path& file) { return Make(u"数据库文件不存在：", Name(file)); }
Error CannotOpenFile(const std::filesystem::path& file) { return Make(u"无法打开数据库文件：", Name(file)); }
Error NotAccessDatabase(const std::filesystem::path& file)
{
    return Make(u"不是Access数据库（.mdb）文件：", Name(file));
}
Error Damaged(const std::filesystem::path& file) { return Make(u"数据库文件已损坏或无法读取：", Name(file)); }
Error PasswordProtected(const std::filesystem::path& file)
{
    return Make(u"数据库设有密码，无法打开：", Name(file));
}
// The field name sits in quotation marks in the middle of the message, so this is built by hand
// rather than with Make.
Error ValueTooLong(const std::filesystem::path& file, std::u16string_view field)
{
    std::u16string message = u"字段“";
    message += field;
    message += u"”中有过长的值，无法读取：";
    message += Name(file);
    return Error{std::move(message)};
}
Error NotConnected() { return Error{u"尚未连接数据库"}; }
Error EmptyTableName() { return Error{u"表名为空"}; }
Error TableNotFound(std::u16string_view table) { return Make(u"数据库中找不到表：", table); }
Error FieldNotFound(std::u16string_view table, std::u16string_view field)
{
    std::u16string message = u"表“";
    message += table;
    message += u"”中找不到字段：";
    message += field;
    return Error{std::move(message)};
}
Error EmptyFieldName(std::u16string_view table)
{
    std::u16string message = u"字段名为空（表“";
    message += table;
    message += u"”）";
    return Error{std::move(message)};
}
Error QuerySyntax(std::u16string_view text) { return Make(u"查询语句有语法错误：", text); }
Error QueryNotOpen() { return Error{u"查询尚未打开"}; }
Error NoCurrentRecord() { return Error{u"查询没有当前记录"}; }
Error ReaderMissing(const std::filesystem::path& reader)
{
    return Make(u"找不到数据库读取程序：", Name(reader));
}

} // namespace quvelin::db::messages
