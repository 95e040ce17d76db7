#pragma once
// 按音理排序: an order pane's items in the order dialect descriptions list
// them, for the user to start from instead of the order of first
// occurrence.
//
// Initials by place of articulation, then secondary articulation, then
// manner (IPA chart order): p pʰ b m f v, t tʰ d n l, ts tsʰ dz s z,
// tʃ …, tʂ tʂʰ ʂ ʐ, tɕ tɕʰ dʑ ȵ ɕ ʑ, c … j, k kʰ ɡ ŋ x ɣ, kʷ …, q …,
// ʔ h ɦ, the zero initial last. An inventory written in Pinyin letters
// (zh ch sh) is read as Pinyin.
//
// Finals as the rows of a finals table read one after another, each row in
// the order 开齐合撮: open finals, diphthongs, nasal finals (nasalised vowel,
// -m, -n, -ŋ), stop finals (-p, -t, -k, -ʔ), r- and l-coloured finals,
// syllabic nasals (m̩ ŋ̍ n̩). Within a coda the rows go by main vowel; an
// i, u or y before a coda with no other vowel (in, uŋ, yn) stands in the
// row of ə, as in ən in uən yn.
//
// Tones by category number when a tone table gives them (or the items are
// category numbers, circled numbers or names such as 阴平), else by pitch:
// long tones before the short (one-digit or underlined) ones, each from the
// highest start down.
//
// Items that cannot be read keep their relative order at the end; items
// that compare equal keep theirs too.

#include "core/Column.h"
#include "core/ToneTable.h"

#include <span>
#include <string>
#include <string_view>

namespace quvelin {

enum class OrderPane { Initials, Finals, Tones };

Column PhoneticOrderOfInitials(const Column& items);
Column PhoneticOrderOfFinals(const Column& items);
Column PhoneticOrderOfTones(const Column& items, std::span<const ToneCategory> categories = {});

// What the 按音理排序 button puts into a pane: the pane's items (split as
// step 3 splits them) in phonetic order, each preceded by one space as step
// 2 writes them. The caller keeps the old text for undo.
std::u16string PhoneticPaneText(OrderPane pane, std::u16string_view paneText,
                                std::span<const ToneCategory> categories = {});

} // namespace quvelin
