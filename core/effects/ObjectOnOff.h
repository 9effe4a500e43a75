#pragma once
#include "engine/core/Object.h"

// A pair of switches for a row: its target object and its blind (cover).
class ObjectOnOff : public engine::Component {
public:
    ObjectOnOff() = default;
    ObjectOnOff(const ObjectOnOff&) = default;

    engine::GameObject* objectTarget = nullptr;
    engine::GameObject* objectBlind = nullptr;

    void SetActiveTargetObject(bool bIsOn) {
        if (objectTarget) objectTarget->SetActive(bIsOn);
    }
    void SetActiveBlind(bool bIsOn) {
        if (objectBlind) objectBlind->SetActive(bIsOn);
    }
    void OnCloned(const engine::CloneMap& map) override {
        objectTarget = map.Remap(objectTarget);
        objectBlind = map.Remap(objectBlind);
    }
};
