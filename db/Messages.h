#pragma once
// The database layer's error texts, in the user's language. Each names the
// file, table or field it is about, so that the message box says what to fix.

#include "core/Result.h"

#include <filesystem>
#include <string_view>

namespace quvelin::db::messages {

Error FileMissing(const std::filesystem::path& file);
Error CannotOpenFile(const std::filesystem::path& file);
Error NotAccessDatabase(const std::filesystem::path& file);
Error Damaged(const std::filesystem::path& file);
Error PasswordProtected(const std::filesystem::path& file);
Error ValueTooLong(const std::filesystem::path& file, std::u16string_view field);
Error NotConnected();
Error EmptyTableName();
Error TableNotFound(std::u16string_view table);
Error FieldNotFound(std::u16string_view table, std::u16string_view field);
Error EmptyFieldName(std::u16string_view table);
Error QuerySyntax(std::u16string_view text);
Error QueryNotOpen();
Error NoCurrentRecord();
Error ReaderMissing(const std::filesystem::path& reader);

} // namespace quvelin::db::messages
