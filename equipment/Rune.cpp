#include "data/Rune.h"

#include "data/PlaceholderArt.h"
#include "engine/assets/LocaleTable.h"
#include "engine/text/Format.h"

const std::array<std::string, 5> Rune::strRuneRatingKr = {"노말", "레어", "유니크", "레전드", "에픽"};

namespace {

constexpr int kRuneTypeCount = static_cast<int>(RuneType::RuneTypeCount);

// Effect per rating step, by RuneType.
constexpr float kFactor[kRuneTypeCount] = {
    2.0f,   // StrPer
    2.0f,   // DexPer
    2.0f,   // IntPer
    1.5f,   // AtkPer
    1.5f,   // DefPer
    2.0f,   // HpPer
    1.5f,   // CriPer
    3.0f,   // AtkSpd
    3.0f,   // MoveSpd
    2.0f,   // SkillDmg
    3.0f,   // DefIgnore
    5.0f,   // STR
    5.0f,   // DEX
    5.0f,   // INT
    4.0f,   // AllStat
    1.5f,   // Atk
    1.0f,   // Def
    20.0f,  // HP
};

bool IsDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

Rune::Rune(int nRuneId_) {
    nRuneId = nRuneId_;
    // All ratings of a kind share one icon: the kind's two digits at the end of the id.
    const std::string text = std::to_string(nRuneId);
    placeholderart::Install();
    if (text.size() > 3) spriteRuneIcon = engine::Resources::LoadSprite("RuneIcon/" + text.substr(3));
    SetRuneEffect();
}

void Rune::SetRuneEffect() {
    // The id's first digit is the rating, the digits after it the kind ("30014": 3 and 14).
    const std::string text = std::to_string(nRuneId);
    if (text.size() < 2 || !IsDigits(text)) {
        eRuneRating = RuneRating::RuneRatingCount;
        eRuneType = RuneType::RuneTypeCount;
        return;  // not a rune id: no effect
    }
    const int rating = text[0] - '0';
    const int kind = std::stoi(text.substr(1));
    eRuneRating = static_cast<RuneRating>(rating);
    eRuneType = static_cast<RuneType>(kind);
    if (kind >= 0 && kind < kRuneTypeCount) fRuneEffect = static_cast<float>(rating) * kFactor[kind];
}

float Rune::GetRuneFactor(RuneType eType) {
    const int k = static_cast<int>(eType);
    return k >= 0 && k < kRuneTypeCount ? kFactor[k] : 0.0f;
}

int Rune::GetRunePrice() const {
    switch (eRuneRating) {
        case RuneRating::Normal: return 100;
        case RuneRating::Rare: return 300;
        case RuneRating::Unique: return 750;
        case RuneRating::Legend: return 1500;
        case RuneRating::Epic: return 3500;
        default: return 100;
    }
}

std::string Rune::GetRuneEffectString() const {
    using engine::L;
    const std::string v = engine::ToStringF(fRuneEffect, 1);
    switch (eRuneType) {
        case RuneType::StrPer: return L("펫") + " STR + " + v + "%";
        case RuneType::DexPer: return L("펫") + " DEX + " + v + "%";
        case RuneType::IntPer: return L("펫") + " INT + " + v + "%";
        case RuneType::AtkPer: return L("펫") + " " + L("공격력") + " + " + v + "%";
        case RuneType::DefPer: return L("펫") + " " + L("방어력") + " + " + v + "%";
        case RuneType::HpPer: return L("펫") + " HP + " + v + "%";
        case RuneType::CriPer: return L("펫") + " " + L("치명타율") + " + " + v + "%";
        case RuneType::AtkSpd: return L("펫") + " " + L("공격 속도") + " + " + v + "%";
        case RuneType::MoveSpd: return L("펫") + " " + L("이동 속도") + " + " + v + "%";
        case RuneType::SkillDmg: return L("펫") + " " + L("스킬대미지") + " + " + v + "%";
        case RuneType::DefIgnore: return L("방어무시율") + " + " + v + "%";
        case RuneType::STR: return L("펫") + " STR + " + v;
        case RuneType::DEX: return L("펫") + " DEX + " + v;
        case RuneType::INT: return L("펫") + " INT + " + v;
        case RuneType::AllStat: return L("모든 스탯") + " + " + v;
        case RuneType::Atk: return L("펫") + " " + L("공격력") + " + " + v;
        case RuneType::Def: return L("펫") + " " + L("방어력") + " + " + v;
        case RuneType::HP: return "HP + " + v;
        default: return {};
    }
}

std::string Rune::GetRatingColorTag(RuneRating eRating) {
    switch (eRating) {
        case RuneRating::Normal: return "<color=lime>";
        case RuneRating::Rare: return "<color=cyan>";
        case RuneRating::Unique: return "<color=magenta>";
        case RuneRating::Legend: return "<color=red>";
        case RuneRating::Epic: return "<color=orange>";
        default: return {};
    }
}

std::string Rune::DisplayRuneRating() const {
    const int r = static_cast<int>(eRuneRating);
    if (r < 1 || r > static_cast<int>(strRuneRatingKr.size())) return {};  // rating 6 has no name
    return GetRatingColorTag(eRuneRating) + engine::L(strRuneRatingKr[r - 1]) + "</color>";
}
