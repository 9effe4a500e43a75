#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

// Which objects of a pool's list are switched off (activeSelf false), kept up to date by the
// objects themselves, so that a pool finds its first free object without visiting every object in
// use. The answer is the one a scan of the list from its start would give.
//
// The list stays the caller's and, as a pool's, only grows: FirstInactive brings the set up to it
// (objects appended since the last call are watched from then on; a list that got shorter or whose
// ends changed is read again whole). An object is watched by one set at a time.
class InactiveSet {
public:
    InactiveSet();
    InactiveSet(const InactiveSet&) = delete;
    InactiveSet& operator=(const InactiveSet&) = delete;
    ~InactiveSet();

    // The index of the first object of the list that is switched off, or -1.
    int FirstInactive(const std::vector<GameObject*>& list);

    // Shared with the watched objects, so that neither side can outlive the other's memory.
    struct Bits {
        std::vector<uint64_t> words;  // bit i set: object i is switched off
        void Set(int index, bool off);
    };

private:
    void Watch(GameObject* g, int index);
    void Rebuild(const std::vector<GameObject*>& list);

    std::shared_ptr<Bits> bits_;
    std::vector<GameObject*> watched_;  // the list as last seen
};

}  // namespace engine
