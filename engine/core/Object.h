#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Affine2D.h"
#include "engine/core/InactiveSet.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Component;
class Collider2D;

// Maps originals to their clones while a template is instantiated, so that a cloned component can
// point at the clones of the objects and components of its own subtree.
class CloneMap {
public:
    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        auto it = map_.find(static_cast<const void*>(original));
        return it == map_.end() ? original : static_cast<T*>(it->second);
    }
    void Add(const void* original, void* clone) { map_[original] = clone; }

private:
    std::unordered_map<const void*, void*> map_;
};

// Position (x, y, z), rotation about z in degrees, and scale, relative to the parent.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        MarkWorldDirty();
    }
    float localRotation() const { return localRotation_; }  // degrees, any value (beyond 360 kept)
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        MarkWorldDirty();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        MarkWorldDirty();
    }
    // The local map composed down the parents (x and y), and z added up through them; both kept
    // until this transform or a parent changes.
    const Affine2D& worldMatrix() const {
        if (worldDirty_) RefreshWorld();
        return world_;
    }
    float worldZ() const {
        if (worldDirty_) RefreshWorld();
        return worldZ_;
    }

    Vector3 position() const;  // world
    void SetPosition(Vector3 world);
    float rotation() const;  // world, degrees
    void SetRotation(float degrees);
    Vector3 lossyScale() const;

    // Local point -> world point and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parent_; }
    // Keeps the world position when worldPositionStays, as a re-parent in a scene would.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // "a/b/c" below this transform, by names, inactive objects included.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    friend class World;
    // Overlap tests and drawing ask for world poses far more often than objects move, so the
    // world map is kept. A dirty transform has only dirty children: marking stops at one.
    void RefreshWorld() const;
    void MarkWorldDirty() {
        if (worldDirty_) return;
        worldDirty_ = true;
        for (Transform* c : children_) c->MarkWorldDirty();
    }
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    mutable Affine2D world_{};
    mutable float worldZ_ = 0;
    mutable bool worldDirty_ = true;
};

class GameObject {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    // Objects belong to the current world (see Engine); use Create/Instantiate/Destroy.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr, bool active = true);
    // Clones the template's subtree (objects and copyable components) under parent.
    static GameObject* Instantiate(const GameObject* original, Transform* parent);
    // Removes the object and its subtree at the end of the frame.
    static void Destroy(GameObject* obj);
    // The first active object of that name in the world.
    static GameObject* Find(const std::string& name);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and under active parents, and not destroyed.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        std::function<std::unique_ptr<Component>(const Component&)> cloner;
        if constexpr (std::is_copy_constructible_v<T>) {
            cloner = [](const Component& src) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(src));
            };
        }
        Attach(std::move(c), std::move(cloner));
        return raw;
    }

    // The first component that is a T. Answers are kept by type until a component is added or
    // removed: game code asks the same objects for the same types many times a step, and a
    // failing dynamic_cast compares type names.
    template <class T>
    T* GetComponent() const {
        static const char typeKey = 0;
        for (const auto& [key, found] : componentLookups_)
            if (key == &typeKey) return static_cast<T*>(found);
        T* answer = nullptr;
        for (auto& c : components_)
            if ((answer = dynamic_cast<T*>(c.component.get()))) break;
        componentLookups_.emplace_back(&typeKey, answer);
        return answer;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.component.get())) out.push_back(t);
        return out;
    }
    // This object first, then its children depth first, in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject* g) {
            if (!found) found = g->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject* g) {
            for (auto* t : g->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    void DestroyComponent(Component* c);

    const std::vector<Component*> AllComponents() const;
    // The components by index, without a copy of the list (a callback may add components while
    // a caller walks them: read the count again each time). Null for a destroyed one.
    size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(size_t i) const;

    ~GameObject();

private:
    friend class World;
    friend class Component;
    friend class Transform;
    friend class InactiveSet;
    struct Slot {
        std::unique_ptr<Component> component;
        std::function<std::unique_ptr<Component>(const Component&)> cloner;
    };
    explicit GameObject(std::string n) : name(std::move(n)), transform_(this) {}
    void Attach(std::unique_ptr<Component> c, std::function<std::unique_ptr<Component>(const Component&)> cloner);
    // Visits this object and its subtree; the visitor returns false to stop.
    void VisitSubtree(bool includeInactive, const std::function<bool(const GameObject*)>& visit) const;

    // Recomputes activeInHierarchy from activeSelf, the parent's answer and destruction, and
    // passes a change on to the children. Called at once by everything that changes one of those,
    // so the answer is right also inside the lifecycle callbacks that the change triggers.
    void RefreshActiveInHierarchy();
    void SetActiveInHierarchy(bool active);  // with the copies in the components

    Transform transform_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool activeInHierarchy_ = false;
    std::vector<Slot> components_;
    // GetComponent's answers by type (a key per T), each a T* held as void*; emptied whenever
    // components_ changes.
    mutable std::vector<std::pair<const void*, void*>> componentLookups_;
    // The pool's set that hears when activeSelf changes, and this object's place in it.
    std::shared_ptr<InactiveSet::Bits> watch_;
    int watchIndex_ = -1;
};

// Base of every behaviour. Lifecycle: Awake when its object first becomes active (or at once when
// added to an active object), OnEnable/OnDisable as its effective activity changes, Start before its
// first Update or FixedUpdate, OnDestroy when removed.
class Component {
public:
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && objectActive_; }
    bool started() const { return started_; }
    // Rises with every component made: the update passes visit components in this order.
    uint64_t creationOrder() const { return creationOrder_; }

    // Runs the routine's first step now, inside this call. Refused (empty handle, logged) while the
    // object is inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    // Safe from inside one of this component's routines: that routine ends at its next wait.
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    // The window gained or lost the input focus; the game was paused (minimised, sent to the
    // background) or resumed. See engine::Application.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // After a template clone: point references into the cloned subtree at the clones.
    virtual void OnCloned(const CloneMap&) {}

private:
    friend class GameObject;
    friend class World;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyed_ = false;
    // The object's activeInHierarchy, copied here by the object whenever it changes: the update
    // passes read it for every component, and the object is elsewhere in memory.
    bool objectActive_ = false;
    int liveRoutines_ = 0;  // routines started by this component and not yet finished
    uint64_t creationOrder_ = 0;
};

}  // namespace engine
