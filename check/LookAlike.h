#pragma once
// Inventory items that look alike: th and tʰ, T and t, ʦ and ts, ã written
// precomposed and with a combining tilde. Two items look alike when they
// have the same key: the item in canonical decomposition, folded by a table
// of what IPA practice writes in several ways, and for characters outside
// the IPA's letters by ICU's confusable skeletons. IPA letters are never
// folded by ICU, which would take ɪ for i and ɑ for a: those are different
// sounds.

#include "core/Findings.h"

#include <memory>
#include <string>
#include <string_view>

struct USpoofChecker;

namespace quvelin::check {

class LookAlikeKeys {
public:
    // Opens ICU's confusable data; without it, only the table applies.
    LookAlikeKeys();
    ~LookAlikeKeys();
    LookAlikeKeys(const LookAlikeKeys&) = delete;
    LookAlikeKeys& operator=(const LookAlikeKeys&) = delete;

    struct Folded {
        std::u16string key;
        // How many characters are written in a form IPA practice does not
        // use (Greek ε for ɛ, a colon for ː, a capital, a Cyrillic letter):
        // of several look-alikes, the one with fewest is suggested.
        int improper = 0;
        bool nfc = true; // the item is in composed form
    };
    // `item` as cleaned of spaces, invisible and full-width characters. In
    // the initials, the signs of the zero initial (∅ Ø ø 0 零) share a key.
    Folded Fold(FindingField field, std::u16string_view item) const;

private:
    std::u16string Skeleton(char32_t cp) const;

    USpoofChecker* spoof_ = nullptr;
};

// Look-alike initials, finals and tones. Each item that looks like another
// gets a finding whose replacement is the one the data should use: the
// properly written one, then the one more records use, then the composed
// one, then the first. Items that differ only in spaces, invisible or
// full-width characters or decimals are left to those kinds.
std::vector<Finding> LookAlikeFindings(const WorkingTables& tables);

} // namespace quvelin::check
