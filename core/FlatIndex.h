#pragma once
// Numbers distinct keys in order of first insertion, with open addressing:
// the checker interns a million values per column, where a node-based map
// spends most of its time allocating.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace quvelin {

template <class Key, class Hash>
class FlatIndex {
public:
    explicit FlatIndex(size_t expected = 16)
    {
        size_t size = 16;
        while (size < expected * 2)
            size *= 2;
        slots_.assign(size, 0);
    }

    // The number of `key`, which is keys().size() when it is new (`added`).
    uint32_t Insert(const Key& key, bool& added)
    {
        if ((keys_.size() + 1) * 2 > slots_.size())
            Grow();
        const size_t hash = Hash{}(key);
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const uint32_t slot = slots_[i];
            if (slot == 0) {
                slots_[i] = static_cast<uint32_t>(keys_.size() + 1);
                keys_.push_back(key);
                hashes_.push_back(hash);
                added = true;
                return static_cast<uint32_t>(keys_.size() - 1);
            }
            if (hashes_[slot - 1] == hash && keys_[slot - 1] == key) {
                added = false;
                return slot - 1;
            }
        }
    }

    // The number of `key`, or -1 when it was never inserted.
    int64_t Find(const Key& key) const
    {
        const size_t hash = Hash{}(key);
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const uint32_t slot = slots_[i];
            if (slot == 0)
                return -1;
            if (hashes_[slot - 1] == hash && keys_[slot - 1] == key)
                return slot - 1;
        }
    }

    const std::vector<Key>& keys() const { return keys_; }

private:
    void Grow()
    {
        std::vector<uint32_t> slots(slots_.size() * 2, 0);
        const size_t mask = slots.size() - 1;
        for (size_t k = 0; k < keys_.size(); ++k) {
            size_t i = hashes_[k] & mask;
            while (slots[i] != 0)
                i = (i + 1) & mask;
            slots[i] = static_cast<uint32_t>(k + 1);
        }
        slots_.swap(slots);
    }

    std::vector<uint32_t> slots_; // key number + 1, or 0 for an empty slot
    std::vector<Key> keys_;
    std::vector<size_t> hashes_;
};

// The hash of a text key.
struct TextHash {
    size_t operator()(std::u16string_view v) const { return std::hash<std::u16string_view>{}(v); }
};

} // namespace quvelin
