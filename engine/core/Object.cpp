/*
 * Implements the transform tree, the activity and cloning of game objects, and the lifecycle entry
 * points of components. Transforms store local values and derive world values through their
 * parents. Each object caches whether it is active in the hierarchy; changes refresh that cache
 * down the subtree first, and then the current engine's World is told, which runs the lifecycle
 * side. Instantiate copies a whole subtree with the lifecycle held back and wakes it at the end.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Affine2D.h"
#include "engine/core/Engine.h"

namespace engine {

// ---- Transform ----

namespace {
// Z adds up through the parents; x and y go through the 2D map.
Vector3 ToWorld(const Transform* t, Vector3 local) {
    // Scale and rotation do not touch z: a local z of 2 under a world z of 5 gives 7, whatever the
    // map does to x and y.
    Vector2 p = t->worldMatrix().Apply({local.x, local.y});
    return {p.x, p.y, local.z + t->worldZ()};
}

Vector3 ToLocal(const Transform* t, Vector3 world) {
    // The exact reverse of ToWorld: x and y go through the inverse map, z by subtraction.
    Vector2 p = t->worldMatrix().InverseApply({world.x, world.y});
    return {p.x, p.y, world.z - t->worldZ()};
}
}  // namespace

// Rebuilds the cached world map and z from the local values. Asking the parent for its map brings
// the parent up to date first, so a refresh deep in the tree works from the top down.
void Transform::RefreshWorld() const {
    const Affine2D local =
        Affine2D::Local({localPosition_.x, localPosition_.y}, localRotation_, {localScale_.x, localScale_.y});
    if (parent_) {
        world_ = parent_->worldMatrix() * local;
        worldZ_ = localPosition_.z + parent_->worldZ_;  // the parent's is fresh after its map
    } else {
        world_ = local;
        worldZ_ = localPosition_.z + 0.0f;  // as the walk up the parents adds it (a -0 becomes 0)
    }
    worldDirty_ = false;
}

Vector3 Transform::position() const { return ToWorld(this, {0, 0, 0}); }

void Transform::SetPosition(Vector3 world) {
    // Local values are relative to the parent: with an unrotated, unscaled parent at (10, 0),
    // world (12, 0) is stored as (2, 0). A root's local position is its world position.
    localPosition_ = parent_ ? ToLocal(parent_, world) : world;
    MarkWorldDirty();
}

// A plain sum of angles up the parents, not wrapped to a full turn: 350 under 20 gives 370.
float Transform::rotation() const { return localRotation_ + (parent_ ? parent_->rotation() : 0.0f); }

void Transform::SetRotation(float degrees) {
    localRotation_ = degrees - (parent_ ? parent_->rotation() : 0.0f);
    MarkWorldDirty();
}

// Multiplies the scales axis by axis up to the root; rotations in between are not taken into
// account.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    if (parent_) {
        Vector3 p = parent_->lossyScale();
        s = {s.x * p.x, s.y * p.y, s.z * p.z};
    }
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return ToWorld(this, local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const { return ToLocal(this, world); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make every walk up the parents endless, so the move is refused and nothing
    // changes.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("Transform::SetParent: '" + owner_->name + "' cannot become a child of its own subtree");
        return;
    }
    // Read before the move, because these values are computed through the parent that is about to
    // be replaced. They are used again when worldPositionStays is set; otherwise the local values
    // stand and the object may jump.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    Transform* old = parent_;
    World& world = Engine::Get().world();
    world.ReRoot(owner_, old, parent);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        if (parent_) {
            Vector3 ps = parent_->lossyScale();
            // World scale 2 under a parent scale of 4 gives local 0.5. On an axis where the
            // parent's scale is practically zero no local value could restore the world scale, so
            // it is taken over undivided instead of becoming infinite.
            auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
            SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
        } else {
            SetLocalScale(worldScale);
        }
    }
    // World is told last, when the object already has its new parent and pose. A move that leaves
    // the activity as it was tells it nothing.
    bool nowActive = owner_->activeInHierarchy();
    if (wasActive && !nowActive) world.OnBecameInactive(owner_);
    if (!wasActive && nowActive) world.OnBecameActive(owner_);
}

// The place among the parent's children, or among the world's roots for an object without a
// parent. An object that is not in the list also reads as 0.
int Transform::GetSiblingIndex() const {
    if (parent_) {
        const auto& list = parent_->children_;
        auto it = std::find(list.begin(), list.end(), this);
        return it == list.end() ? 0 : static_cast<int>(it - list.begin());
    }
    const auto& roots = Engine::Get().world().roots_;
    auto it = std::find(roots.begin(), roots.end(), owner_);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
        // The index refers to the list without this child: in A, B, C, moving A to 1 gives B, A,
        // C. Clamping after the removal lets the highest index mean the end.
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
    } else {
        auto& roots = Engine::Get().world().roots_;
        auto it = std::find(roots.begin(), roots.end(), owner_);
        if (it == roots.end()) return;
        roots.erase(it);
        index = std::clamp(index, 0, static_cast<int>(roots.size()));
        roots.insert(roots.begin() + index, owner_);
    }
}

// Relies on SetSiblingIndex clamping the huge index to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Follows the path one child name at a time, separated by slashes. The first living child with the
// name is taken and there is no going back: if two children are called A and just the second has a
// B, "A/B" returns null. Inactive objects are found too.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (auto* c : cur->children_)
            if (!c->owner_->IsDestroyed() && c->owner_->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

// A transform counts as a child of itself here, which callers such as SetParent must allow for.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// ---- GameObject ----

GameObject* GameObject::Create(const std::string& name, Transform* parent, bool active) {
    return Engine::Get().world().NewObject(name, parent, active);
}

GameObject* GameObject::Find(const std::string& name) { return Engine::Get().world().Find(name); }

void GameObject::Destroy(GameObject* obj) {
    if (obj) Engine::Get().world().DestroyObject(obj);
}

void GameObject::SetActiveInHierarchy(bool active) {
    activeInHierarchy_ = active;
    // Components carry a copy of the flag, so both have to change together; Attach sets the copy
    // for a component added later.
    for (auto& s : components_) s.component->objectActive_ = active;
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = transform_.parent_;
    const bool now = activeSelf_ && !destroyed_ && (!p || p->owner_->activeInHierarchy_);
    // Below this object, activity depends on this flag and the children's own state, so an
    // unchanged flag means the subtree needs no visit. Otherwise the flag is stored before the
    // recursion, because the children read it from their parent.
    if (now == activeInHierarchy_) return;
    SetActiveInHierarchy(now);
    for (Transform* c : transform_.children_) c->owner_->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_ || destroyed_) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    // The bit follows the object's own switch, not the hierarchy: an object switched on under an
    // inactive parent counts as in use.
    if (watch_) watch_->Set(watchIndex_, !active);
    RefreshActiveInHierarchy();
    bool now = activeInHierarchy();
    World& world = Engine::Get().world();
    // The whole subtree has its new flags by now. Under an inactive parent was and now are both
    // false, so just activeSelf_ changes and World is not told.
    if (was && !now) world.OnBecameInactive(this);
    if (!was && now) world.OnBecameActive(this);
}

void GameObject::Attach(std::unique_ptr<Component> c,
                        std::function<std::unique_ptr<Component>(const Component&)> cloner) {
    // Stays valid when components_ grows, since the slots move the owning pointer and not the
    // component.
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->objectActive_ = activeInHierarchy_;
    components_.push_back(Slot{std::move(c), std::move(cloner)});
    // Cached lookups were made without the new component and could miss it.
    componentLookups_.clear();
    World& world = Engine::Get().world();
    world.Register(raw);
    if (world.suspendLifecycle_ == 0 && activeInHierarchy()) {
        // Set before the call, so that a SetEnabled inside Awake does not run Awake a second time.
        raw->awoken_ = true;
        raw->Awake();
        // Checked afresh because Awake may have disabled or destroyed the component or switched
        // the object off.
        if (raw->enabled_ && !raw->destroyed_ && activeInHierarchy()) world.Enable(raw);
    }
}

void GameObject::DestroyComponent(Component* c) {
    if (c && c->gameObject_ == this) Engine::Get().world().DestroyComponent(c);
}

Component* GameObject::ComponentAt(size_t i) const {
    // Destroyed components can still hold a slot, so null does not mean the end of the list.
    if (i >= components_.size() || components_[i].component->destroyed_) return nullptr;
    return components_[i].component.get();
}

const std::vector<Component*> GameObject::AllComponents() const {
    std::vector<Component*> out;
    for (auto& s : components_)
        if (!s.component->destroyed_) out.push_back(s.component.get());
    return out;
}

// Visits parents before their children, depth first, starting with this object; a visitor
// returning false ends the walk.
void GameObject::VisitSubtree(bool includeInactive, const std::function<bool(const GameObject*)>& visit) const {
    if (destroyed_) return;
    if (!includeInactive && !activeInHierarchy()) return;
    if (!visit(this)) return;
    // A stop request from the visitor must end the whole walk.
    bool stop = false;
    std::function<void(const Transform*)> walk = [&](const Transform* t) {
        for (auto* c : t->children()) {
            if (stop) return;
            const GameObject* g = c->gameObject();
            // The object's own switch is enough here: the start was checked against the hierarchy
            // and inactive branches are not entered.
            if (g->destroyed_ || (!includeInactive && !g->activeSelf_)) continue;
            if (!visit(g)) {
                stop = true;
                return;
            }
            walk(c);
        }
    };
    walk(&transform_);
}

GameObject::~GameObject() {
    if (watch_) watch_->Set(watchIndex_, false);  // a pool must not hand out a freed object
}

// Works in three stages: copy the tree while nothing can wake, let the copies redirect their
// references through the map, then switch the root on. Awake therefore meets a complete clone. A
// clone of an inactive original stays inactive.
GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    World& world = Engine::Get().world();
    CloneMap map;
    std::vector<Component*> clones;
    // A counter, so that an Instantiate nested inside this one does not end the suspension early.
    world.suspendLifecycle_++;
    std::function<GameObject*(const GameObject*, Transform*, bool)> copy = [&](const GameObject* src, Transform* p,
                                                                               bool root) -> GameObject* {
        // The root starts inactive whatever the original is, which keeps the whole clone asleep;
        // children keep their own switch.
        GameObject* g = world.NewObject(src->name, p, !root && src->activeSelf_);
        g->tag = src->tag;
        g->layer = src->layer;
        g->transform_.SetLocalPosition(src->transform_.localPosition_);
        g->transform_.SetLocalRotation(src->transform_.localRotation_);
        g->transform_.SetLocalScale(src->transform_.localScale_);
        map.Add(src, g);
        map.Add(&src->transform_, &g->transform_);
        for (auto& slot : src->components_) {
            if (slot.component->destroyed_) continue;
            if (!slot.cloner) {
                Log::Warning(std::string("Instantiate: a component of '") + src->name + "' (" +
                             typeid(*slot.component).name() + ") cannot be copied and was left out");
                continue;
            }
            auto c = slot.cloner(*slot.component);
            Component* raw = c.get();
            raw->gameObject_ = nullptr;
            // The copy may carry over the source's lifecycle state, and a set awoken_ would make
            // SetEnabled skip its Awake. enabled_ is left as the cloner gave it.
            raw->awoken_ = raw->started_ = raw->enabledCalled_ = raw->destroyed_ = false;
            map.Add(slot.component.get(), raw);
            g->Attach(std::move(c), slot.cloner);
            clones.push_back(raw);
        }
        for (auto* child : src->transform_.children_) {
            if (child->owner_->destroyed_) continue;
            copy(child->owner_, &g->transform_, false);
        }
        return g;
    };
    GameObject* root = copy(original, parent, true);
    world.suspendLifecycle_--;
    // Runs after the whole tree is copied, so a component can find the counterpart of one that was
    // cloned later than itself.
    for (auto* c : clones) c->OnCloned(map);
    root->SetActive(original->activeSelf_);
    return root;
}

// ---- Component ----

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_ || destroyed_) return;
    enabled_ = enabled;
    // On an inactive object just the flag changes; neither Awake nor World is called.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    World& world = Engine::Get().world();
    if (enabled) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        world.Enable(this);
    } else {
        world.Disable(this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // Being disabled does not matter here: a disabled component on an active object can still
    // start routines. A refused start returns an empty handle.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        Log::Error("StartCoroutine: '" + (gameObject_ ? gameObject_->name : std::string("?")) +
                   "' is inactive, so the routine was not started");
        return {};
    }
    return Engine::Get().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    // A handle that is empty or belongs to another component's routine is ignored.
    if (handle.State() && handle.State()->owner == this) Engine::Get().StopRoutine(handle.State());
}

void Component::StopAllCoroutines() { Engine::Get().StopRoutinesOf(this); }

}  // namespace engine
