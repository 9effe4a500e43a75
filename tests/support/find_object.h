#pragma once
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace testsupport {

// The first object of that name, depth first from the world's roots; with `shownOnly` the walk
// does not go into inactive objects.
inline engine::GameObject* FindNamed(const engine::World& world, const std::string& name, bool shownOnly) {
    std::function<engine::GameObject*(engine::Transform*)> walk = [&](engine::Transform* t) -> engine::GameObject* {
        if (shownOnly && !t->gameObject()->activeInHierarchy()) return nullptr;
        if (t->gameObject()->name == name) return t->gameObject();
        for (engine::Transform* c : t->children())
            if (auto* g = walk(c)) return g;
        return nullptr;
    };
    for (engine::GameObject* root : world.Roots())
        if (auto* g = walk(root->transform())) return g;
    return nullptr;
}

// Inactive ones included (World::Find passes them over): tests look into windows before they
// are shown.
inline engine::GameObject* FindIncludingInactive(const engine::World& world, const std::string& name) {
    return FindNamed(world, name, false);
}

// The first shown object of that name (pooled windows leave inactive namesakes behind).
inline engine::GameObject* FindShown(const engine::World& world, const std::string& name) {
    return FindNamed(world, name, true);
}

}  // namespace testsupport
