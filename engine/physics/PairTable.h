#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// The trigger pairs touching now, by their two creation ids, in one flat table with open
// addressing: a busy step looks up every touching pair, and a map of nodes chases a pointer for
// each and allocates for each new one. Records live in the table itself, so a pointer to one holds
// only until the next insertion. Iteration order is the table's: callers sort what they deliver.
template <class Record>
class PairTable {
public:
    using Key = std::pair<uint64_t, uint64_t>;

    size_t size() const { return live_; }

    Record* Find(const Key& key) {
        if (slots_.empty()) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & Mask()) {
            Slot& s = slots_[i];
            if (s.state == kEmpty) return nullptr;
            if (s.state == kFull && s.record.key == key) return &s.record;
        }
    }

    // The record under the key, and whether it was added now (a copy of record) or was there.
    std::pair<Record*, bool> TryEmplace(const Key& key, const Record& record) {
        if (Record* found = Find(key)) return {found, false};
        if ((live_ + tombs_ + 1) * 2 > slots_.size()) Rehash();
        size_t i = Home(key);
        while (slots_[i].state == kFull) i = (i + 1) & Mask();
        if (slots_[i].state == kTomb) --tombs_;
        slots_[i].state = kFull;
        slots_[i].record = record;
        ++live_;
        return {&slots_[i].record, true};
    }

    // Removes the record Find or TryEmplace gave.
    void Erase(Record* record) {
        Slot* s = reinterpret_cast<Slot*>(reinterpret_cast<char*>(record) - offsetof(Slot, record));
        s->state = kTomb;
        --live_;
        ++tombs_;
    }

    // Removes every record for which drop(record) is true, after handing it to drop.
    template <class Drop>
    void EraseIf(Drop drop) {
        for (Slot& s : slots_)
            if (s.state == kFull && drop(s.record)) {
                s.state = kTomb;
                --live_;
                ++tombs_;
            }
    }

private:
    static constexpr uint8_t kEmpty = 0, kFull = 1, kTomb = 2;
    struct Slot {
        Record record{};
        uint8_t state = kEmpty;
    };

    size_t Mask() const { return slots_.size() - 1; }
    size_t Home(const Key& k) const {
        uint64_t h = k.first * 0x9E3779B97F4A7C15ull ^ (k.second + 0x7F4A7C15ull + (k.first << 6));
        h ^= h >> 29;  // the low bits pick the slot
        return static_cast<size_t>(h) & Mask();
    }
    // Room for twice the records kept (and at least 16 slots), without the removed ones' marks.
    void Rehash() {
        size_t capacity = 16;
        while (capacity < (live_ + 1) * 4) capacity *= 2;
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(capacity, Slot{});
        tombs_ = 0;
        for (const Slot& s : old) {
            if (s.state != kFull) continue;
            size_t i = Home(s.record.key);
            while (slots_[i].state == kFull) i = (i + 1) & Mask();
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_;
    size_t live_ = 0, tombs_ = 0;
};

}  // namespace engine
