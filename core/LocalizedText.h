#pragma once
#include <string>

#include "engine/assets/LocaleTable.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// A normal stage's name as every screen writes it (tile, information window, battlefield, pause):
// the string table's "스테이지", a space and the stage's number counted from 1 ("Stage 12").
std::string StageTitle(int stageIndex, engine::Locale locale);

// A fixed label of the string table: shows its key's text in the selected locale and follows a
// locale switch on the next frame. Labels that code fills look their key up themselves.
class LocalizedText : public engine::Component {
public:
    LocalizedText() = default;
    LocalizedText(const LocalizedText&) = default;

    std::string key;
    engine::Text* text = nullptr;

    void OnEnable() override { Refresh(); }
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override { text = map.Remap(text); }
    void Refresh();

    static LocalizedText* Attach(engine::Text* label, const std::string& key);
    // On the button's child label "Text" (make the button with a label so that it has one).
    static LocalizedText* AttachToButton(engine::Button* button, const std::string& key);

private:
    int shown_ = -1;  // the locale last written
};
