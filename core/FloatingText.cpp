/*
 * Shows short texts in the world that punch in scale, rise and switch off, reusing them through a
 * pool. Show takes an inactive entry or clones the template, and Adopt moves the text's stepping
 * from the world to the pool. FixedUpdate then raises the flying texts in one pass and queues the
 * expired ones, which Land switches off. The same index is used in listPoolText, flights_ and the
 * bits of flying_. Creation order decides what has already happened within a pass, so the result
 * matches texts that step themselves.
 */
#include "core/FloatingText.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Engine.h"

#include "engine/base/Log.h"
#include "engine/text/Random.h"
#include "engine/tween/Tween.h"
#include "engine/gfx/WorldText.h"

engine::WorldText* StringText::Label() {
    // Looked up on first use and then kept; a failed search is repeated at the next call.
    if (!text && gameObject()) text = gameObject()->GetComponentInChildren<engine::WorldText>(true);
    return text;
}

void StringText::SetText(const std::string& str) {
    if (auto* t = Label()) t->text = str;
}

void StringText::Floating(engine::Transform* trasnform) {
    gameObject()->SetActive(true);
    transform()->SetParent(trasnform, false);
    transform()->SetLocalPosition({0, 0, 0});
    engine::Tweens::DOPunchScale(transform(), {vecPunch.x, vecPunch.y, 0}, 0.1f, 1, 5);
    fTime = kLifeTime;
}

void StringText::FixedUpdate() {
    // The test comes before Rise lowers fTime, so a text expires one step late: at 0.01 with steps
    // of 0.02 it falls to -0.01 now and is switched off in the next step.
    if (fTime < 0) gameObject()->SetActive(false);  // still moved once in this step
    Rise(engine::Time::DeltaTime());
}

// Climbs one world unit per second, straight up in the world even under a turned parent, which is
// why the point goes to world space and back.
void StringText::Rise(float dt) {
    engine::Transform* t = transform();
    engine::Transform* parent = t->parent();
    fTime -= dt;
    if (!parent) {
        engine::Vector3 p = t->position();
        p.y += dt;
        t->SetPosition(p);
        return;
    }
    // position() and SetPosition() of the point dt higher, the same sums without keeping the
    // world map in between.
    const engine::Affine2D& up = parent->worldMatrix();
    const float upZ = parent->worldZ();
    const engine::Vector3 lp = t->localPosition();
    // The world origin's x is a * 0 + c * 0 + tx of the composed map: tx itself unless tx is a
    // zero (whose sign the products decide), so the number's own turn and scale are left out.
    engine::Vector2 p{up.a * lp.x + up.c * lp.y + up.tx, up.b * lp.x + up.d * lp.y + up.ty};
    // In these cases the short sum may differ from the full map: the sign of a zero depends on the
    // omitted products, and an infinity times 0 gives NaN. The full map is then composed.
    if (p.x == 0 || p.y == 0 || !std::isfinite(p.x) || !std::isfinite(p.y)) {
        const engine::Vector3 ls = t->localScale();
        const engine::Affine2D world = up * engine::Affine2D::Local({lp.x, lp.y}, t->localRotation(), {ls.x, ls.y});
        p = world.Apply({0, 0});
    }
    p.y += dt;
    // Adding 0.0f turns a negative zero into a positive one. Do not cancel upZ against the
    // subtraction below: float rounding can make the result differ from lp.z.
    const float z = 0.0f + (lp.z + upZ);
    const engine::Vector2 local = up.InverseApply(p);
    t->SetLocalPosition({local.x, local.y, z - upZ});
}

void StringText::OnDestroy() {
    // Otherwise the pool would keep a pointer to a destroyed text.
    if (pool_) pool_->Forget(this);
}

void FloatingText::OnDestroy() {
    // Texts that outlive the pool must not call Forget on it from their own OnDestroy.
    for (Flight& f : flights_)
        if (f.text) f.text->pool_ = nullptr;
    flights_.clear();
    flying_.clear();
    landing_.clear();
    landed_ = 0;
}

void FloatingText::Forget(StringText* st) {
    for (size_t i = 0; i < flights_.size(); ++i) {
        if (flights_[i].text != st) continue;
        // An index still waiting in landing_ may stay there, as Land skips emptied flights. Index
        // 70 has its bit in word 1 at position 6.
        flights_[i] = {};
        flying_[i / 64] &= ~(uint64_t{1} << (i % 64));
    }
}

void FloatingText::Adopt(size_t index) {
    const size_t n = listPoolText.size();
    if (flights_.size() < n) flights_.resize(n);
    // Rounds up to whole words of 64 bits: 64 entries need one word, 65 need two.
    if (flying_.size() * 64 < n) flying_.resize((n + 63) / 64, 0);
    Flight& f = flights_[index];
    engine::GameObject* g = listPoolText[index];
    if (f.object == g) return;
    if (f.text) f.text->pool_ = nullptr;
    f = {};
    StringText* st = g ? g->GetComponent<StringText>() : nullptr;
    if (!st || st->pool_) return;  // nothing to step, or another entry steps it
    // The pool steps the text from now on; if the world did so too, it would rise twice per step.
    engine::Engine::Get().world().DropFixedUpdate(st);
    st->pool_ = this;
    f = {g, st, st->creationOrder()};
}

void FloatingText::FixedUpdate() {
    // Finishes the switch-offs left over from the previous pass before new ones are queued.
    Land(kEveryNumber);
    // Show compares this number to learn whether the group step of the current pass has run, and
    // uses stepDt_ to catch up a text shown after it.
    groupStep_ = engine::Engine::Get().physicsSteps();
    stepDt_ = engine::Time::DeltaTime();
    const size_t n = std::min(flights_.size(), listPoolText.size());
    for (size_t w = 0; w < flying_.size(); ++w) {
        // Visits set bits from the lowest up: 1010 in binary gives 1, then 3. The loop works on a
        // copy, so clearing a bit in flying_ does not disturb it.
        for (uint64_t bits = flying_[w]; bits; bits &= bits - 1) {
            const size_t i = w * 64 + static_cast<size_t>(std::countr_zero(bits));
            const uint64_t bit = uint64_t{1} << (i % 64);
            const Flight& f = flights_[i];
            // Drops the bit of an entry that was replaced or switched off elsewhere; Show sets it
            // again on reuse.
            if (i >= n || !f.object || listPoolText[i] != f.object || !f.object->activeSelf()) {
                flying_[w] &= ~bit;
                continue;
            }
            if (i + 8 < flights_.size()) {  // the numbers lie all over memory: ask for them early
                __builtin_prefetch(flights_[i + 8].object);
                __builtin_prefetch(flights_[i + 8].text);
            }
            StringText* st = f.text;
            // The bit stays set here, so a text under an inactive parent resumes once it can run.
            if (!st->started() || !st->isActiveAndEnabled()) continue;
            if (st->fTime < 0) landing_.push_back(i);  // switched off where its own step would run
            st->Rise(stepDt_);
        }
    }
}

void FloatingText::Land(uint64_t before) {
    while (landed_ < landing_.size()) {
        const size_t i = landing_[landed_];
        const Flight& f = flights_[i];
        // Stops at the first text whose turn has not come: with before at 50 and orders 10, 40,
        // 70, two are switched off and 70 waits. This relies on creation order rising with the
        // index, as the queue is filled by index.
        if (f.object && f.order >= before) break;
        ++landed_;
        if (!f.object) continue;
        flying_[i / 64] &= ~(uint64_t{1} << (i % 64));
        f.object->SetActive(false);
    }
    if (landed_ == landing_.size()) {
        landing_.clear();
        landed_ = 0;
    }
}

engine::GameObject* FloatingText::Floating(engine::Vector3 vecPoint, const std::string& strText) {
    return Show(vecPoint, strText, colorNormal);
}
engine::GameObject* FloatingText::FloatingCritical(engine::Vector3 vecPoint, const std::string& strText) {
    return Show(vecPoint, strText, colorRed);
}
engine::GameObject* FloatingText::FloatingHeal(engine::Vector3 vecPoint, const std::string& strText) {
    return Show(vecPoint, strText, colorGreen);
}

// A text shown in the middle of a pass has missed the group step. With a caller of order 50, a
// text of order 80 would still have its turn, so it rises once at the end; one of order 30 waits
// for the next pass.
engine::GameObject* FloatingText::Show(engine::Vector3 vecPoint, const std::string& strText, engine::Color color) {
    const float dx = engine::Random::Range(-0.1f, 0.1f);
    const engine::Vector3 place{vecPoint.x + dx, vecPoint.y + 0.5f, vecPoint.z};
    // Called from a FixedUpdate after the group step of this pass: only the numbers whose own
    // step comes before the caller's have switched off yet.
    const engine::Component* caller = engine::Engine::Get().world().FixedUpdateRunning();
    const bool midPass = caller && groupStep_ == engine::Engine::Get().physicsSteps();
    // Runs before the search, so texts due to be off by now can be reused at once.
    Land(midPass ? caller->creationOrder() : kEveryNumber);
    const int free = freeTexts_.FirstInactive(listPoolText);
    // Meaningless when free is negative; it is then replaced below by the new entry's place.
    size_t index = static_cast<size_t>(free);
    engine::GameObject* item = free >= 0 ? listPoolText[index] : nullptr;
    if (!item) {
        if (!objectTextTemplate) {
            engine::Log::Error("FloatingText: no text template in the scene");
            return nullptr;
        }
        item = engine::GameObject::Instantiate(objectTextTemplate, transformParent ? transformParent : transform());
        item->SetActive(true);
        index = listPoolText.size();
        listPoolText.push_back(item);
    }
    // Must come before the bit is set, because it grows flights_ and flying_ to cover the index.
    Adopt(index);
    const Flight& flight = flights_[index];
    if (flight.object) flying_[index / 64] |= uint64_t{1} << (index % 64);
    item->transform()->SetPosition(place);
    item->SetActive(true);
    if (transformParent && item->transform()->parent() != transformParent) item->transform()->SetParent(transformParent, true);
    auto* st = item->GetComponent<StringText>();
    if (st) {
        st->Floating();
        st->SetText(strText);
        if (auto* label = st->Label()) label->color = color;
    }
    engine::Tweens::DOPunchScale(item->transform(), {vecPunch.x, vecPunch.y, 0}, 0.1f, 1, 5);
    // Its own step in this pass is still to come, as it would be on its own.
    if (midPass && flight.object && flight.order > caller->creationOrder() && st && st->started() &&
        st->isActiveAndEnabled())
        st->Rise(stepDt_);
    return item;
}
