/*
 * Makes the row of type tabs, finds its buttons again, decides which item types a tab lists and
 * moves the focus bar. Build only creates widgets; Gather binds the clicks, and its list in child
 * order is what Focus indexes, so button order and EquipType values must stay in step.
 */
#include "equipment/EquipTypeTabs.h"

#include <string>

#include "core/WidgetStyle.h"
#include "core/LocalizedText.h"
#include "engine/ui/UI.h"
#include "equipment/WindowStyle.h"

namespace equiptabs {

// Tab numbers run one ahead of EquipType: tab 3 lists the type whose value is 2.
bool Lists(int tab, EquipType type) { return tab == 0 || tab - 1 == static_cast<int>(type); }

std::vector<engine::Button*> Gather(engine::Transform* row, const std::function<void(int)>& onPush) {
    std::vector<engine::Button*> tabs;
    if (!row) return tabs;
    for (engine::Transform* child : row->children())
        if (auto* b = child->gameObject()->GetComponent<engine::Button>()) {
            // Counts buttons, not children, so the focus bar, a plain image in the same row, takes
            // no number.
            const int index = static_cast<int>(tabs.size());
            tabs.push_back(b);
            b->onClick.AddListener([onPush, index] { onPush(index); });
        }
    return tabs;
}

void Focus(engine::GameObject* focus, const std::vector<engine::Button*>& tabs, int index, engine::Color on) {
    if (focus && index >= 0 && index < static_cast<int>(tabs.size())) {
        // As a child of the tab, the bar is centred by local zero and, as last sibling, drawn over
        // the tab's other children.
        focus->transform()->SetParent(tabs[index]->transform(), false);
        focus->transform()->SetLocalPosition({0, 0, 0});
        focus->transform()->SetAsLastSibling();
    }
    widgetstyle::MarkTabs(tabs, index, on);
}

engine::Transform* Build(engine::Transform* parent, engine::Vector2 position, engine::Vector2 size, float pitch,
                         float tabWidth, engine::GameObject*& focus) {
    using engine::UI;
    static const char* kKeys[kCount] = {"전체", "갑옷", "장갑", "반지", "투구", "신발", "목걸이"};
    auto* row = UI::CreateRect(parent, "transformTabContents", position, size);
    for (int i = 0; i < kCount; ++i) {
        // Centres the row on x = 0: with a pitch of 190, tab 0 is at -570, tab 3 at 0 and tab 6 at
        // 570.
        const float x = pitch * (static_cast<float>(i) - (kCount - 1) / 2.0f);
        engine::Button* tab = UI::CreateButton(row->transform(), "buttonTab_" + std::to_string(i), {x, 0},
                                               {tabWidth, 90}, kKeys[i]);
        widgetstyle::ApplyTab(tab);
        LocalizedText::AttachToButton(tab, kKeys[i]);
    }
    // The chosen tab is marked as in every window: a gold glow over it.
    auto* bar = UI::CreateImage(row->transform(), "objectFocus", {0, 0}, {tabWidth, 90}, engine::Color(1, 0.85f, 0.35f, 0.25f));
    bar->raycastTarget = false;
    focus = bar->gameObject();
    return row->transform();
}

}  // namespace equiptabs
