#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// The trigger pairs touching now, by their two creation ids. A busy step looks up every touching
// pair and then visits every record to find the pairs that ended: the records lie packed in one
// array (visited without gaps), found through a small open-addressing index of their places
// (linear probing, no removal marks: a removal shifts the rest of its run back). A pointer to a
// record holds only until the next insertion or removal. Iteration order is the table's: callers
// sort what they deliver.
template <class Record>
class PairTable {
public:
    using Key = std::pair<uint64_t, uint64_t>;

    size_t size() const { return records_.size(); }

    Record* Find(const Key& key) {
        const size_t slot = SlotOf(key);
        return slot == kNone ? nullptr : &records_[index_[slot] - 1];
    }

    // The record under the key, and whether it was added now (a copy of record) or was there.
    std::pair<Record*, bool> TryEmplace(const Key& key, const Record& record) {
        if ((records_.size() + 1) * 2 > index_.size()) Grow();
        size_t i = Home(key);
        for (; index_[i] != 0; i = Next(i))
            if (records_[index_[i] - 1].key == key) return {&records_[index_[i] - 1], false};
        records_.push_back(record);
        index_[i] = static_cast<uint32_t>(records_.size());
        return {&records_.back(), true};
    }

    // Removes the record Find or TryEmplace gave.
    void Erase(Record* record) { Remove(static_cast<size_t>(record - records_.data())); }

    // Removes every record for which drop(record) is true, after handing it to drop.
    template <class Drop>
    void EraseIf(Drop drop) {
        for (size_t r = 0; r < records_.size();) {
            if (drop(records_[r])) Remove(r);  // the last record now stands at r
            else ++r;
        }
    }

private:
    static constexpr size_t kNone = ~size_t{0};

    size_t Mask() const { return index_.size() - 1; }
    size_t Next(size_t i) const { return (i + 1) & Mask(); }
    size_t Home(const Key& k) const {
        uint64_t h = k.first * 0x9E3779B97F4A7C15ull ^ (k.second + 0x7F4A7C15ull + (k.first << 6));
        h ^= h >> 29;  // the low bits pick the slot
        return static_cast<size_t>(h) & Mask();
    }
    size_t SlotOf(const Key& key) const {
        if (index_.empty()) return kNone;
        for (size_t i = Home(key); index_[i] != 0; i = Next(i))
            if (records_[index_[i] - 1].key == key) return i;
        return kNone;
    }
    void Remove(size_t r) {
        EmptySlot(SlotOf(records_[r].key));
        const size_t last = records_.size() - 1;
        if (r != last) {
            index_[SlotOf(records_[last].key)] = static_cast<uint32_t>(r + 1);
            records_[r] = records_[last];
        }
        records_.pop_back();
    }
    // Empties a slot and moves up the entries after it in its run that could not be found past
    // the gap (those whose home is not between the gap and themselves).
    void EmptySlot(size_t hole) {
        index_[hole] = 0;
        for (size_t i = Next(hole); index_[i] != 0; i = Next(i)) {
            const size_t home = Home(records_[index_[i] - 1].key);
            const bool reachable = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
            if (reachable) continue;
            index_[hole] = index_[i];
            index_[i] = 0;
            hole = i;
        }
    }
    // Room for four times the records kept (and at least 16 slots).
    void Grow() {
        size_t capacity = 16;
        while (capacity < (records_.size() + 1) * 4) capacity *= 2;
        index_.assign(capacity, 0);
        for (size_t r = 0; r < records_.size(); ++r) {
            size_t i = Home(records_[r].key);
            while (index_[i] != 0) i = Next(i);
            index_[i] = static_cast<uint32_t>(r + 1);
        }
    }

    std::vector<Record> records_;
    std::vector<uint32_t> index_;  // 0: empty; else the record's place + 1
};

}  // namespace engine
