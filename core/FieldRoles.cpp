/*
 * Guesses which field of a table holds each role from its field names. GuessField trims the names,
 * then looks for an exact match, ignoring ASCII case, taking the role's names in list order;
 * failing that, it takes the first field that starts with one of the role's Chinese names of at
 * least two units. GuessLoadFields asks in turn for ID, character, initial, final and tone, giving
 * column 0 to a role with no match.
 */
#include "core/FieldRoles.h"

#include "core/Text.h"

#include <span>
#include <string_view>

namespace quvelin {

namespace {

// Each role's names, the likeliest first; simplified, then traditional.
constexpr std::u16string_view kID[] = {u"ID", u"编号", u"序号", u"編號", u"序號"};
constexpr std::u16string_view kCharacter[] = {u"字", u"字目", u"汉字", u"zimu", u"漢字", u"character", u"char"};
constexpr std::u16string_view kInitial[] = {u"声母", u"声", u"sheng", u"initial", u"shengmu", u"聲母", u"聲"};
constexpr std::u16string_view kFinal[] = {u"韵母", u"韵", u"yun", u"final", u"yunmu", u"韻母", u"韻"};
constexpr std::u16string_view kTone[] = {u"声调", u"调", u"调类", u"调值", u"diao", u"tone",
                                         u"聲調", u"調", u"調類", u"調值"};
constexpr std::u16string_view kNote[] = {u"注释", u"注", u"备注", u"释义", u"词例", u"例词", u"gloss", u"notes",
                                         u"note", u"註釋", u"注釋", u"備註", u"釋義", u"詞例", u"例詞"};

// A role not in the switch gets no names, so GuessField finds nothing for it.
std::span<const std::u16string_view> NamesOf(FieldRole role)
{
    switch (role) {
    case FieldRole::ID: return kID;
    case FieldRole::Character: return kCharacter;
    case FieldRole::Initial: return kInitial;
    case FieldRole::Final: return kFinal;
    case FieldRole::Tone: return kTone;
    case FieldRole::Note: return kNote;
    }
    return {};
}

} // namespace

std::optional<size_t> GuessField(FieldRole role, const std::vector<std::u16string>& fieldNames)
{
    std::vector<std::u16string> trimmed;
    trimmed.reserve(fieldNames.size());
    for (const std::u16string& name : fieldNames)
        trimmed.push_back(Trim(name));
    // List order decides, not field order: with fields "声" and "声母", Initial takes "声母", since it
    // comes first in kInitial.
    for (std::u16string_view wanted : NamesOf(role))
        for (size_t i = 0; i < trimmed.size(); ++i)
            if (SameIgnoringAsciiCase(trimmed[i], wanted))
                return i;
    // "声母（IPA）", "韵母_国际音标": a Chinese name of two characters or
    // more, then anything. One character ("声") would also claim "声调".
    for (std::u16string_view wanted : NamesOf(role)) {
        // Skips one-unit names and names starting below the CJK ideographs, such as "sheng";
        // "声母（IPA）" matches Initial by its first two units, while "声调" does not match "声".
        if (wanted.size() < 2 || wanted[0] < 0x3400)
            continue;
        for (size_t i = 0; i < trimmed.size(); ++i)
            if (std::u16string_view(trimmed[i]).substr(0, wanted.size()) == wanted)
                return i;
    }
    return std::nullopt;
}

std::vector<size_t> GuessLoadFields(const std::vector<std::u16string>& fieldNames)
{
    std::vector<size_t> chosen;
    // The note role is not guessed here; a role without a match gets column 0, the same value as a
    // real match in the first field.
    for (FieldRole role : {FieldRole::ID, FieldRole::Character, FieldRole::Initial, FieldRole::Final, FieldRole::Tone})
        chosen.push_back(GuessField(role, fieldNames).value_or(0));
    return chosen;
}

} // namespace quvelin
