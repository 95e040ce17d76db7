#pragma once
// Which of a table's fields holds each part of a reading, guessed from the
// field names, so that a table laid out the usual way needs no choosing.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quvelin {

// The five fields a load reads, in the order of the field boxes, and the
// optional note (gloss) field.
enum class FieldRole { ID, Character, Initial, Final, Tone, Note };

// The field whose name names `role`: each name trimmed and compared ignoring
// ASCII letter case with the role's names (ID/编号/序号, 字/字目/汉字/zimu,
// 声/声母/sheng/initial, 韵/韵母/yun/final, 调/声调/调类/调值/diao/tone,
// 注释/备注/gloss/notes and their traditional forms); the first of the
// role's names that some field has wins, and among fields of that name the
// first. When no name is the role's, a field whose name starts with one of
// the role's longer Chinese names (声母（IPA）) is taken. Nothing when no
// field fits. O(fields × names).
std::optional<size_t> GuessField(FieldRole role, const std::vector<std::u16string>& fieldNames);

// The guesses for the five field boxes, in box order; a box without a guess
// gets the first field (index 0).
std::vector<size_t> GuessLoadFields(const std::vector<std::u16string>& fieldNames);

} // namespace quvelin
