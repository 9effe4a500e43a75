#include "engine/core/InactiveSet.h"

#include <bit>

#include "engine/core/Object.h"

namespace engine {

void InactiveSet::Bits::Set(int index, bool off) {
    const size_t w = static_cast<size_t>(index) / 64;
    if (w >= words.size()) words.resize(w + 1, 0);
    const uint64_t bit = uint64_t{1} << (static_cast<unsigned>(index) % 64);
    words[w] = off ? words[w] | bit : words[w] & ~bit;
}

InactiveSet::InactiveSet() : bits_(std::make_shared<Bits>()) {}

InactiveSet::~InactiveSet() {
    // The objects may be gone already (a pool dies with its scene); the shared bits keep their
    // pointers harmless either way.
}

void InactiveSet::Watch(GameObject* g, int index) {
    if (g->watch_ && g->watch_ != bits_) g->watch_->Set(g->watchIndex_, false);  // another set never hands it out again
    g->watch_ = bits_;
    g->watchIndex_ = index;
    bits_->Set(index, !g->activeSelf());
}

void InactiveSet::Rebuild(const std::vector<GameObject*>& list) {
    bits_->words.assign((list.size() + 63) / 64, 0);
    watched_.clear();
    for (GameObject* g : list) {
        if (g) Watch(g, static_cast<int>(watched_.size()));
        watched_.push_back(g);
    }
}

int InactiveSet::FirstInactive(const std::vector<GameObject*>& list) {
    // Pools only append; anything else (a list shortened, an object replaced) is read again.
    const size_t seen = watched_.size();
    if (list.size() < seen || (seen > 0 && (list[seen - 1] != watched_[seen - 1] || list.front() != watched_.front()))) {
        Rebuild(list);
    } else {
        for (size_t i = seen; i < list.size(); ++i) {
            if (list[i]) Watch(list[i], static_cast<int>(i));
            watched_.push_back(list[i]);
        }
    }
    for (size_t w = 0; w < bits_->words.size(); ++w) {
        const uint64_t word = bits_->words[w];
        if (!word) continue;
        const size_t i = w * 64 + static_cast<size_t>(std::countr_zero(word));
        if (i >= list.size()) break;
        // An object watched by another set since reads as in use here: check the one found.
        if (list[i] == watched_[i] && list[i]->watch_ == bits_ && !list[i]->activeSelf()) return static_cast<int>(i);
        Rebuild(list);
        return FirstInactive(list);
    }
    return -1;
}

}  // namespace engine
