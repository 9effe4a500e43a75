#pragma once
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace testsupport {

// The first object of that name, depth first from the world's roots, inactive ones included
// (World::Find passes them over): tests look into windows before they are shown.
inline engine::GameObject* FindIncludingInactive(const engine::World& world, const std::string& name) {
    std::function<engine::GameObject*(engine::Transform*)> walk = [&](engine::Transform* t) -> engine::GameObject* {
        if (t->gameObject()->name == name) return t->gameObject();
        for (engine::Transform* c : t->children())
            if (auto* g = walk(c)) return g;
        return nullptr;
    };
    for (engine::GameObject* root : world.Roots())
        if (auto* g = walk(root->transform())) return g;
    return nullptr;
}

}  // namespace testsupport
