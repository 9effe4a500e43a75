#include "core/FloatingText.h"

#include "engine/base/Log.h"
#include "engine/text/Random.h"
#include "engine/tween/Tween.h"
#include "engine/gfx/WorldText.h"

engine::WorldText* StringText::Label() {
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
    const float dt = engine::Time::DeltaTime();
    if (fTime < 0) gameObject()->SetActive(false);  // still moved once in this step
    engine::Vector3 p = transform()->position();
    p.y += dt;
    transform()->SetPosition(p);
    fTime -= dt;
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

engine::GameObject* FloatingText::Show(engine::Vector3 vecPoint, const std::string& strText, engine::Color color) {
    const float dx = engine::Random::Range(-0.1f, 0.1f);
    const engine::Vector3 place{vecPoint.x + dx, vecPoint.y + 0.5f, vecPoint.z};
    const int free = freeTexts_.FirstInactive(listPoolText);
    engine::GameObject* item = free >= 0 ? listPoolText[static_cast<size_t>(free)] : nullptr;
    if (!item) {
        if (!objectTextTemplate) {
            engine::Log::Error("FloatingText: no text template in the scene");
            return nullptr;
        }
        item = engine::GameObject::Instantiate(objectTextTemplate, transformParent ? transformParent : transform());
        item->SetActive(true);
        listPoolText.push_back(item);
    }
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
    return item;
}
