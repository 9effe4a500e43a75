#pragma once
// A new player at home over the embedded back end, for the daily windows: their widgets found
// inside their windows, the reward pop-up read back as "icon x count", refused payments injected.
#include <string>
#include <vector>

#include "content/MissionRewardUI.h"
#include "content_fixture.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Image.h"
#include "equipment/ItemSlot.h"
#include "support/find_object.h"

class DailyScene : public ContentScene {
protected:
    // An object inside a window, by its path below the window's object.
    engine::GameObject* In(const std::string& window, const std::string& path) const {
        engine::GameObject* w = FindAny(window);
        engine::Transform* t = w ? w->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    engine::GameObject* FindAny(const std::string& name) const {
        return testsupport::FindIncludingInactive(eng->world(), name);
    }
    bool ShownIn(const std::string& window, const std::string& path) const {
        engine::GameObject* g = In(window, path);
        return g && g->activeInHierarchy();
    }
    std::string TextIn(const std::string& window, const std::string& path) const {
        engine::GameObject* g = In(window, path);
        auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text " + path + ">";
    }
    // Waits (as a player does) until the saves are through and the server-wait veil is gone, then
    // taps: a save's next request may put the veil up again on the frame of the tap.
    void TapIn(const std::string& window, const std::string& path) {
        ASSERT_TRUE(SavesDone());
        ASSERT_TRUE(RunUntil([&] { return hub->ServerLoadingCount() == 0; })) << "the veil stays up";
        engine::GameObject* g = In(window, path);
        ASSERT_NE(g, nullptr) << path;
        ASSERT_TRUE(g->activeInHierarchy()) << path << " is not shown";
        TapAt(g->GetComponent<engine::RectTransform>()->CanvasRect().Center());
    }

    // What a list of item cards shows: "<icon's last segment> x <count>" for each shown card.
    static std::vector<std::string> Cards(const std::vector<ItemSlot*>& slots) {
        std::vector<std::string> out;
        for (ItemSlot* s : slots) {
            if (!s->gameObject()->activeInHierarchy()) continue;
            std::string icon = s->imageItemIcon && s->imageItemIcon->sprite ? s->imageItemIcon->sprite->path : "?";
            icon = icon.substr(icon.find_last_of('/') + 1);
            out.push_back(icon + " x " + (s->textItemCount ? s->textItemCount->text() : "?"));
        }
        return out;
    }
    std::vector<std::string> RewardPopUp() const {
        if (!hub->missionRewardUI->bIsActive) return {};
        return Cards(hub->missionRewardUI->itemSlots);
    }
    void CloseRewardPopUp() {
        if (!hub->missionRewardUI->bIsActive) return;
        Cool();
        TapIn("missionRewardUI", "buttonOk");
    }

    // The back end refuses the next `count` currency grants (an error that is not retried).
    void RefuseGrants(int count = 1) { Op().AddFault({"/Inventory/AddInventoryItems", 1000, 0, false, count}); }
    // The back end holds its answer to the next grant.
    void DelayGrant(int ms) { Op().AddFault({"/Inventory/AddInventoryItems", 0, ms, false, 1}); }
};
