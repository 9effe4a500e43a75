/*
 * Assembles everything a stage needs in code: world objects under one "Battlefield" root, the
 * battle canvas, and the windows on a second canvas. Build runs the small builders in dependency
 * order. World parts and pools come first, then the screen, then the hero, because WireHero hands
 * him pointers to pieces the earlier steps made. What passes between the steps is raw pointers, in
 * the hub or in small structs such as BattleScreen and RangePreviews. Objects whose components
 * need finished references are created inactive and switched on once those are set. BuildWindows
 * is a separate entry point that fills in the hub's window references.
 */
#include "battle/Battlefield.h"

#include <cmath>
#include <memory>
#include <string>

#include "battle/Boomerang.h"
#include "battle/ChangeBody.h"
#include "battle/Bullet.h"
#include "battle/ChainGlacierPatrol.h"
#include "battle/CoinPoolManager.h"
#include "battle/EnergyBall.h"
#include "battle/FieldParts.h"
#include "battle/OptionSelectUI.h"
#include "battle/PlayerLaserSkill.h"
#include "battle/Monster.h"
#include "battle/MonsterAttack.h"
#include "battle/PetTemplates.h"
#include "battle/Player.h"
#include "battle/PlayerScanner.h"
#include "battle/PlayerShield.h"
#include "battle/PlayerSkill.h"
#include "battle/PlayPause.h"
#include "battle/PlayerSummonButton.h"
#include "battle/Skill.h"
#include "battle/SkillButton.h"
#include "battle/SpriteAnimation.h"
#include "battle/SelectPetUI.h"
#include "battle/StageInfoUI.h"
#include "battle/SuportPetSettingUI.h"
#include "battle/StageResultUI.h"
#include "battle/StageScene.h"
#include "pets/PetTamingUI.h"
#include "battle/VictoryAndFailUI.h"
#include "core/WidgetStyle.h"
#include "core/FloatingText.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/effects/ShakeEffect.h"
#include "core/PoolManager.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteLibrary.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/SpriteResolver.h"
#include "engine/gfx/WorldText.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/UI.h"

namespace battlefield {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UI;
using engine::Vector2;
using engine::Vector3;

// Tied to the row in BuildSkillButtons: ten buttons 120 units apart, each 110 wide, run from -595
// to 595 and just fit its 1200 units. A higher count needs a wider row or a smaller step, and a
// new starting x.
constexpr int kSkillButtonCount = 10;   // every hero skill can be held at once
// An odd count keeps the fan in BuildHero symmetric: one point straight ahead and three pairs, so
// the outermost lie at 24 degrees above and below.
constexpr int kMuzzlePoints = 7;        // the widest volley the options can reach

// Returns the collider with its own type, so a caller can set size or radius on the result in the
// same statement. C must be a component with an isTrigger field.
template <class C>
C* AddTrigger(GameObject* g) {
    auto* c = g->AddComponent<C>();
    c->isTrigger = true;
    return c;
}

// Shot is entered through a trigger parameter, and the way back to Idle carries no condition, so
// no parameter has to be reset to end a shot. Both states use the labels "0" and "1", each in the
// category of its own name.
std::shared_ptr<engine::AnimatorController> HeroController() {
    using engine::AnimatorConditionMode;
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool("Idle", true).AddBool("Action").AddTrigger("Shot");
    c->AddState({"Idle", 1.0f, true, "Idle", {"0", "1"}});
    c->AddState({"Shot", 0.3f, false, "Shot", {"0", "1"}});
    c->AddTransition({"", "Shot", {{"Shot", AnimatorConditionMode::Trigger}}});
    c->AddTransition({"Shot", "Idle", {}, true, 1.0f});
    c->SetDefaultState("Idle");
    return c;
}

// The one monster body that the pool clones; it has no picture of its own, because the sprite path
// is left blank and the body carries a SpriteLibrary and a SpriteResolver. The holder must be
// inactive: Monster is added before the fields it points to are filled, so it must not start
// running halfway through.
GameObject* MonsterTemplate(engine::Transform* holder) {
    GameObject* m = Make("Monster", holder, {0, 0, 0});
    m->tag = "Monster";
    m->layer = kLayerMonster;
    AddFloatingBody(m);
    auto* body = AddTrigger<engine::BoxCollider2D>(m);
    body->size = {0.8f, 0.8f};
    auto* scanner = m->AddComponent<PlayerScanner>();
    // targetLayer is a bit mask, not a layer number: layer 6 becomes 1 << 6 = 64. Passing the
    // plain number 6 would select layers 1 and 2 instead.
    scanner->targetLayer = 1 << kLayerPlayer;
    m->AddComponent<engine::NavMeshAgent>();
    m->AddComponent<engine::Animator>()->SetController(CreatureController());
    auto* monster = m->AddComponent<Monster>();

    GameObject* bodyObj = Make("Body", m->transform(), {0, 0, 0});
    monster->spriter = AddSprite(bodyObj, "", 10);
    bodyObj->AddComponent<engine::SpriteLibrary>();
    bodyObj->AddComponent<engine::SpriteResolver>();
    monster->changeBody = bodyObj->AddComponent<ChangeBody>();

    // The hit box is a child of its own and keeps the default layer 0, apart from the body's
    // monster layer. SetLayerCollisions relies on that split: layer 0 ignores monster bodies but
    // can still meet the shield and the battle pets. It starts switched off, so a fresh clone
    // strikes nothing.
    GameObject* box = Make("AttackBox", m->transform(), {0.6f, 0, 0});
    monster->colAttackBox = AddTrigger<engine::BoxCollider2D>(box);
    box->AddComponent<MonsterAttack>();
    box->SetActive(false);

    // The sorting orders stack the pieces on one monster: body 10, status overlays 11, thunder 12,
    // its shine 13. Switching off thunder hides the shine too, as that is its child.
    GameObject* overlay = Make("SpriteAnimation", m->transform(), {0, 0, 0});
    monster->spriteAnimation = overlay->AddComponent<SpriteAnimation>();
    GameObject* effect = Make("Effect", overlay->transform(), {0, 0, 0});
    GameObject* thunder = Make("Thunder", effect->transform(), {0, 0, 0});
    AddSprite(thunder, "Effect/Thunder", 12);
    AddSprite(Make("shining", thunder->transform(), {0, 0, 0}), "Effect/shining", 13);
    thunder->SetActive(false);

    // Each status overlay sits half a unit above the monster's origin and starts hidden. The
    // returned object is stored in the Monster, so every clone needs its own copy of these
    // children under it.
    auto overlayOf = [&](const char* name, const char* path) {
        GameObject* g = Make(name, m->transform(), {0, 0.5f, 0});
        AddSprite(g, path, 11);
        g->SetActive(false);
        return g;
    };
    monster->objectElectric = overlayOf("objectElectric", "Effect/Electric");
    monster->objectBurn = overlayOf("objectBurn", "Effect/Burn");
    monster->objectFreezing = overlayOf("objectFreezing", "Effect/Freezing");
    return m;
}

// The hero-skill object of one type, as its pool clones it.
GameObject* SkillTemplate(engine::Transform* holder, PlayerSkillType type) {
    // The English name serves as both the object's name and the sprite path, so a new skill type
    // needs an entry in this table at its own index and a picture under "PlayerSkill/" with the
    // same name. The type must be below Count.
    const std::string name = PlayerSkillData::strPlayerSkillNameEng[static_cast<size_t>(type)];
    GameObject* g = Make("PlayerSkill_" + name, holder, {0, 0, 0});
    g->layer = kLayerPlayerSkill;
    g->tag = "PlayerSkill";
    AddSprite(g, "PlayerSkill/" + name, 20);
    // The glacier spawner, the laser and the energy ball hit with logic of their own.
    if (type != PlayerSkillType::ChainGlacier && type != PlayerSkillType::Laser && type != PlayerSkillType::EnergyBall)
        g->AddComponent<PlayerSkill>();
    // The cases differ in collider shape, in whether the object gets a rigidbody, and in which
    // component drives it. A type without a case falls to the default and keeps just the sprite
    // and PlayerSkill, with no collider to hit anything.
    switch (type) {
        case PlayerSkillType::Arrow:
        case PlayerSkillType::Bullet:
        case PlayerSkillType::Sword: {
            // These three may turn, so the box can follow the direction of flight. The sword's box
            // is tall (0.5 by 1.4), while the arrow's and the bullet's lie flat (0.6 by 0.2).
            AddFloatingBody(g)->SetFreezeRotation(false);
            auto* c = AddTrigger<engine::BoxCollider2D>(g);
            c->size = type == PlayerSkillType::Sword ? Vector2{0.5f, 1.4f} : Vector2{0.6f, 0.2f};
            break;
        }
        case PlayerSkillType::Lightning: {
            AddTrigger<engine::CircleCollider2D>(g)->radius = 0.6f;
            g->AddComponent<engine::Animator>()->SetController(OneShotController(0.5f));
            break;
        }
        case PlayerSkillType::Earthquake: {
            // A wave along the field from the shield, at the struck monster's height.
            auto* c = AddTrigger<engine::BoxCollider2D>(g);
            // Offsetting the box by half its length puts its left edge on the object's origin.
            // Placed at the shield, x -7, it covers x -7 to 9 and stops just short of the spawn
            // column at 9.5. Change size and offset together.
            c->size = {16.0f, 1.6f};
            c->offset = {8.0f, 0};
            g->AddComponent<engine::Animator>()->SetController(OneShotController(1.0f));
            g->AddComponent<SkillEffect>();
            break;
        }
        case PlayerSkillType::DarkBurnFlame: {
            AddTrigger<engine::CircleCollider2D>(g)->radius = 1.0f;
            g->AddComponent<engine::Animator>()->SetController(OneShotController(1.0f));
            g->AddComponent<SkillEffect>();
            break;
        }
        case PlayerSkillType::Boomerang: {
            AddFloatingBody(g);
            AddTrigger<engine::BoxCollider2D>(g)->size = {0.6f, 0.6f};
            g->AddComponent<Boomerang>();
            break;
        }
        case PlayerSkillType::ChainGlacier: {
            // The drifting spawner: its ice strikes are sub-effect 2.
            AddFloatingBody(g);
            AddTrigger<engine::CircleCollider2D>(g)->radius = 0.3f;
            g->AddComponent<ChainGlacierPatrol>();
            break;
        }
        case PlayerSkillType::Laser: {
            // Its pivot is the hero's end: the picture and collider reach 7 units up at scale 1.
            auto* beam = g->AddComponent<PlayerLaserSkill>();
            // The beam and the energy ball look for monsters through this mask (1 << 7 = 128), so
            // moving monsters to another layer means changing the constant, not these lines.
            beam->targetLayer = 1 << kLayerMonster;
            auto* c = g->AddComponent<engine::BoxCollider2D>();
            c->size = {0.5f, PlayerLaserSkill::kLengthPerScale};
            c->offset = {0, PlayerLaserSkill::kLengthPerScale / 2};
            c->isTrigger = true;
            c->SetEnabled(false);  // only its width is read: the damage tick finds its own targets
            beam->laserCollider = c;
            break;
        }
        case PlayerSkillType::EnergyBall: {
            AddFloatingBody(g);
            AddTrigger<engine::CircleCollider2D>(g)->radius = 0.5f;
            g->AddComponent<EnergyBall>()->targetLayer = 1 << kLayerMonster;
            break;
        }
        default: break;
    }
    return g;
}

// The hero-skill sub-effects, by pool index: 0 the bullet explosion, 1 the magnetic field,
// 2 the ChainGlacier ice strike.
GameObject* SubEffectTemplate(engine::Transform* holder, int index) {
    // The order of these names is the pool index, and BuildPools asks for exactly 0 to 2. There is
    // no range check, so a fourth effect needs a name here as well as a higher loop bound there.
    static const char* const kNames[] = {"BulletBoom", "MagneticField", "ChainGlacierIce"};
    GameObject* g = Make(std::string("PlayerSkillSubEffect_") + kNames[index], holder, {0, 0, 0});
    g->layer = kLayerPlayerSkill;
    g->tag = "PlayerSkill";
    AddSprite(g, std::string("PlayerSkill/") + kNames[index], 21);
    // The magnetic field reaches 1.5 units; the explosion and the ice strike reach 1.
    AddTrigger<engine::CircleCollider2D>(g)->radius = index == 1 ? 1.5f : 1.0f;
    // The ice strike carries PlayerSkill like an ordinary skill object, while the other two carry
    // Bullet. The magnetic field is the one without a one-shot animation or SkillEffect, so
    // nothing added here ends it by itself.
    if (index == 2) {
        g->AddComponent<PlayerSkill>();
        g->AddComponent<engine::Animator>()->SetController(OneShotController(0.6f));
        g->AddComponent<SkillEffect>();
    } else {
        g->AddComponent<Bullet>();
        if (index == 0) {
            // The explosion has no hold time: it plays once and ends.
            g->AddComponent<engine::Animator>()->SetController(OneShotController(0.4f));
            g->AddComponent<SkillEffect>();
        }
    }
    return g;
}

// The tag and the layer do separate jobs: the layer decides which objects can meet the wall at
// all, and the tag lets whatever meets it recognise it.
GameObject* Wall(engine::Transform* parent, const char* name, Vector3 at, Vector2 size) {
    GameObject* w = Make(name, parent, at);
    w->tag = "Wall";
    w->layer = kLayerWall;
    AddTrigger<engine::BoxCollider2D>(w)->size = size;
    return w;
}

// A slider used as a gauge: it is not interactable, so the player cannot drag it, and its value is
// left to whoever holds the returned pointer.
engine::Slider* Bar(engine::Transform* parent, const std::string& name, Vector2 at, Vector2 size, Color fill) {
    engine::Slider* s = UI::CreateSlider(parent, name, at, size, 0, 1, 0, false);
    s->SetInteractable(false);
    // The fill is found by its path inside the slider. If that child or its Image is absent, the
    // bar keeps its default colour and nothing else changes.
    if (auto* f = s->transform()->Find("Fill Area/Fill"))
        if (auto* img = f->gameObject()->GetComponent<engine::Image>()) img->color = fill;
    return s;
}

}  // namespace

// Works on the physics matrix shared by the whole engine and only adds ignored pairs, so running
// it again changes nothing. Pairs it does not name keep their setting. Those the battle depends on
// include skills with monsters, skills with walls, skills with the hero, and monster hit boxes
// with pets and with the shield.
void SetLayerCollisions() {
    using engine::Physics2D;
    for (int l = 0; l < Physics2D::LayerCount; ++l) Physics2D::IgnoreLayerCollision(kLayerEffect, l, true);
    // Monsters may overlap freely, and so may skill objects, so a crowd or a volley raises no
    // contacts among its own kind.
    Physics2D::IgnoreLayerCollision(kLayerMonster, kLayerMonster, true);
    Physics2D::IgnoreLayerCollision(kLayerPlayerSkill, kLayerPlayerSkill, true);
    Physics2D::IgnoreLayerCollision(kLayerPlayerSkill, 0, true);  // the shield and monster hit boxes
    Physics2D::IgnoreLayerCollision(kLayerPlayerSkill, kLayerPlayer, true);
    Physics2D::IgnoreLayerCollision(0, kLayerMonster, true);  // a monster's hit box and bodies
    Physics2D::IgnoreLayerCollision(kLayerWall, kLayerMonster, true);
    Physics2D::IgnoreLayerCollision(kLayerWall, 0, true);
    Physics2D::IgnoreLayerCollision(kLayerWall, kLayerWall, true);
    // The hero's own body is there for his returning boomerangs alone.
    for (int l = 0; l < Physics2D::LayerCount; ++l)
        if (l != kLayerPlayerSkill) Physics2D::IgnoreLayerCollision(kLayerHero, l, true);
}

namespace {

// A main camera that already exists is kept as it is, including its size; the layout then relies
// on it showing the same area. The camera made here has an orthographic size of 5, which is half
// the height, so 10 units are visible from top to bottom.
void EnsureCamera() {
    if (engine::Camera::main()) return;
    GameObject* cam = Make("Main Camera", nullptr, {0, 0, -10});
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>()->orthographicSize = 5;
}

// The root (element 0, never used) and five points below it. The root stands above the field:
// nothing ever spawns there.
void BuildSpawnPoints(engine::Transform* field, GameManager& hub) {
    // The children are placed relative to this root. With the root at y 5, point 0 is at 5 - 2 = 3
    // and each next one 1.5 lower: 3, 1.5, 0, -1.5, -3. Moving the root moves the whole column.
    GameObject* spawn = Make("transformMonsterSpawn", field, {kSpawnX, 5.0f, 0});
    hub.transformMonsterSpawn = spawn->transform();
    // Assigns rather than appends, so points from an earlier field are dropped. The root takes
    // element 0, which makes 1 to 5 the valid indexes when picking a place to spawn.
    hub.transformMonsterSpawnPos = {spawn->transform()};
    for (int i = 0; i < 5; ++i) {
        GameObject* p = Make("spawnPoint_" + std::to_string(i), spawn->transform(), {0, -2.0f - 1.5f * static_cast<float>(i), 0});
        hub.transformMonsterSpawnPos.push_back(p->transform());
    }
}

// The shield stays on the default layer, so monster bodies and hero skills pass through it and
// only colliders such as a monster's hit box can touch it. Its picture is a separate child, which
// lets PlayerShield handle the art apart from the collider.
PlayerShield* BuildShield(engine::Transform* field) {
    GameObject* shield = Make("objectShield", field, {kShieldX, kFieldY, 0});
    shield->tag = "PlayerShield";
    // Centred on y -0.5 and 9 units tall, the trigger spans y -5 to 4, which covers all the spawn
    // rows from -3 to 3.
    AddTrigger<engine::BoxCollider2D>(shield)->size = {0.6f, 9.0f};
    GameObject* shieldArt = Make("transformShieldContents", shield->transform(), {0, 0, 0});
    AddSprite(shieldArt, "ShieldIcon/1", 5);
    auto* playerShield = shield->AddComponent<PlayerShield>();
    auto* shieldShake = shield->AddComponent<ShakeEffect>();
    shieldShake->duration = 0.2f;
    shieldShake->strength = 0.08f;  // world units
    playerShield->transformShieldContents = shieldArt->transform();
    return playerShield;
}

// Just outside the view: projectiles end there.
void BuildWalls(engine::Transform* field) {
    // The inner faces lie at x 11.3 and -11.3 and at y 5.3 and -5.3, a little beyond the view's
    // 10.54 by 5, so a projectile is out of sight before it ends. The strips overlap at the
    // corners and leave no gap to slip through.
    Wall(field, "wallRight", {11.8f, 0, 0}, {1, 14});
    Wall(field, "wallLeft", {-11.8f, 0, 0}, {1, 14});
    Wall(field, "wallTop", {0, 5.8f, 0}, {26, 1});
    Wall(field, "wallBottom", {0, -5.8f, 0}, {26, 1});
}

// Carries the two preview objects from BuildRangePreviews to WireHero; the field owns them, not
// this struct.
struct RangePreviews {
    GameObject* circle = nullptr;
    GameObject* box = nullptr;
};

// Both previews start hidden at the hero's position. Sorting order -1 draws them beneath the
// bodies, and a quarter opacity keeps the field visible through them.
RangePreviews BuildRangePreviews(engine::Transform* field) {
    RangePreviews r;
    r.circle = Make("objectSkillRangeCircle", field, {kHeroX, kFieldY, 0}, false);
    AddSprite(r.circle, "Effect/RangeCircle", -1)->color = Color(1, 1, 1, 0.25f);
    r.box = Make("objectSkillRangeBox", field, {kHeroX, kFieldY, 0}, false);
    AddSprite(r.box, "Effect/RangeBox", -1)->color = Color(1, 1, 1, 0.25f);
    return r;
}

// The pools and their templates (kept active under an inactive holder, which is returned).
engine::Transform* BuildPools(engine::Transform* field, GameManager& hub) {
    // Clones copy the template's own active flag, so the templates stay switched on and only the
    // holder is off. That keeps the originals from running or showing, while a clone placed under
    // an active parent is live at once.
    GameObject* templates = Make("poolTemplates", field, {0, 0, 0}, false);
    // Created inactive so that PoolManager does not wake with empty lists; it is switched on
    // below, after all templates are in.
    GameObject* poolObj = Make("poolManager", field, {0, 0, 0}, false);
    auto* pool = poolObj->AddComponent<PoolManager>();
    // The list index is the numeric value of the skill type, so the loop must run in enum order
    // and skip none, even a type that has no case in SkillTemplate.
    for (int t = 0; t < static_cast<int>(PlayerSkillType::Count); ++t)
        pool->objectPlayerBullets.push_back(SkillTemplate(templates->transform(), static_cast<PlayerSkillType>(t)));
    for (int i = 0; i < 3; ++i) pool->objectPlayerBulletSubEffects.push_back(SubEffectTemplate(templates->transform(), i));
    pool->objectMonsters.push_back(MonsterTemplate(templates->transform()));
    AddPetTemplates(*pool, templates->transform());
    poolObj->SetActive(true);
    hub.poolManager = pool;
    return templates->transform();
}

// Coins that pop out of dying monsters.
void BuildCoinPool(engine::Transform* field, engine::Transform* templates) {
    // Shares the inactive holder returned by BuildPools, so the pools have to be built first.
    GameObject* coinTemplate = Make("objectCoinTemplate", templates, {0, 0, 0});
    coinTemplate->layer = kLayerEffect;
    AddSprite(coinTemplate, "Effect/Coin", 30);
    // A plain rigidbody instead of the floating one used for monsters and skills, and no collider:
    // a coin moves but touches nothing.
    coinTemplate->AddComponent<engine::Rigidbody2D>()->SetFreezeRotation(true);
    coinTemplate->AddComponent<DropCoin>();
    GameObject* coins = Make("coinPoolManager", field, {0, 0, 0}, false);
    coins->AddComponent<CoinPoolManager>()->objectCoinTemplate = coinTemplate;
    coins->SetActive(true);
}

// What the hero reads on the battle screen.
struct BattleScreen {
    // BuildBattleBars fills everything except skills and summons, which Build sets from the two
    // button builders. WireHero copies the pointers, so all of them must be set by then.
    GameObject* hud = nullptr;
    engine::Slider* wave = nullptr;
    engine::Slider* shieldBar = nullptr;
    engine::Image* shieldIcon = nullptr;
    engine::Slider* expBar = nullptr;
    engine::Slider* meatBar = nullptr;
    engine::Text* meatText = nullptr;
    engine::Transform* skills = nullptr;
    engine::Transform* summons = nullptr;
};

// The canvas with the stage's name, the bars, and the pause and speed buttons.
BattleScreen BuildBattleBars(GameManager& hub) {
    BattleScreen s;
    auto* canvas = UI::CreateCanvas("battleCanvas", 0);
    s.hud = canvas->gameObject();
    engine::Transform* hud = s.hud->transform();
    hub.objectBattleCanvas = s.hud;
    hub.imageStageBG = UI::CreateImage(hud, "imageStageBG", {-1040, 480}, {220, 120});
    hub.textStageName = UI::CreateText(hud, "textStageName", {-700, 500}, {400, 80}, "", 44);
    s.wave = Bar(hud, "sliderWaveProgress", {0, 500}, {800, 40}, Color(1, 0.8f, 0.2f, 1));
    s.shieldBar = Bar(hud, "sliderShieldHp", {-780, 400}, {600, 44}, Color(0.3f, 0.7f, 1, 1));
    // Shake strength is in the units of the object that shakes. The shield in the world uses 0.08
    // and this bar uses 8; swapping them would leave the bar almost still and throw the shield off
    // the screen.
    auto* barShake = s.shieldBar->gameObject()->AddComponent<ShakeEffect>();
    barShake->duration = 0.2f;
    barShake->strength = 8;  // canvas units
    s.shieldIcon = UI::CreateImage(hud, "imageShieldHpIcon", {-1130, 400}, {80, 80});
    s.expBar = Bar(hud, "sliderExp", {0, -520}, {2340, 20}, Color(0.5f, 1, 0.5f, 1));
    s.meatBar = Bar(hud, "sliderMeat", {-700, -460}, {700, 40}, Color(1, 0.5f, 0.4f, 1));
    s.meatText = UI::CreateText(s.meatBar->transform(), "textMeatCount", {0, 0}, {400, 40}, "0 / 200", 30);
    hub.buttonPause = UI::CreateButton(hud, "buttonPause", {1100, 490}, {110, 110}, "II");
    hub.buttonGameSpeed = UI::CreateButton(hud, "buttonGameSpeed", {960, 490}, {140, 110}, "");
    hub.textGameSpeed = UI::CreateText(hub.buttonGameSpeed->transform(), "textGameSpeed", {0, 0}, {140, 110}, "x1.0", 44);
    widgetstyle::Apply(hub.buttonPause, widgetstyle::Corner::Pause);
    widgetstyle::Apply(hub.buttonGameSpeed, widgetstyle::Corner::Speed);
    // Both corner buttons start hidden, so whatever begins a stage has to show them.
    hub.buttonPause->gameObject()->SetActive(false);
    hub.buttonGameSpeed->gameObject()->SetActive(false);
    return s;
}

// Returns the row, whose children are the buttons in slot order. Within a button the order of
// creation is the drawing order: icon, then the cooldown shade, then the level number, which
// therefore stays readable during a cooldown.
engine::Transform* BuildSkillButtons(engine::Transform* hud) {
    auto* skills = UI::CreateRect(hud, "transformSkillButtons", {560, -420}, {1200, 130});
    for (int i = 0; i < kSkillButtonCount; ++i) {
        auto* b = UI::CreateRect(skills->transform(), "skillButton_" + std::to_string(i),
                                 {-540.0f + 120.0f * static_cast<float>(i), 0}, {110, 110});
        auto* sb = b->gameObject()->AddComponent<SkillButton>();
        sb->imageSkillIcon = UI::CreateImage(b->transform(), "imageSkillIcon", {0, 0}, {110, 110});
        // Round as the badge it darkens.
        sb->imageCoolDown = UI::CreateImage(b->transform(), "imageCoolDown", {0, 0}, {110, 110}, Color(0, 0, 0, 0.6f),
                                            "UI/SkillCoolDown");
        sb->imageCoolDown->type = engine::Image::Type::Filled;
        sb->imageCoolDown->fillMethod = engine::Image::FillMethod::Vertical;
        // The shade covers the whole badge, so it must let touches through to what lies beneath
        // it.
        sb->imageCoolDown->raycastTarget = false;
        sb->textCurSkillLevel = UI::CreateText(b->transform(), "textCurSkillLevel", {35, -35}, {50, 40}, "1", 28);
    }
    return skills->transform();
}

// Slots are 160 apart starting at -320, so five of them are centred in the 800-unit row (-320 to
// 320). A larger Player::kSummonButtonCount would run past its right edge.
engine::Transform* BuildSummonButtons(engine::Transform* hud) {
    auto* summons = UI::CreateRect(hud, "transformSummonList", {-700, -350}, {800, 150});
    for (int i = 0; i < Player::kSummonButtonCount; ++i) {
        auto* b = UI::CreateButton(summons->transform(), "buttonSummon_" + std::to_string(i),
                                   {-320.0f + 160.0f * static_cast<float>(i), 0}, {140, 140}, "", Color(0.3f, 0.3f, 0.35f, 1));
        auto* sb = b->gameObject()->AddComponent<PlayerSummonButton>();
        sb->imagePetSprite = UI::CreateImage(b->transform(), "imagePetSprite", {0, 10}, {110, 110});
        sb->imagePropertySprite = UI::CreateImage(b->transform(), "imagePropertySprite", {-45, 45}, {40, 40});
        sb->textMeatCost = UI::CreateText(b->transform(), "textMeatCost", {0, -50}, {140, 36}, "", 28);
        sb->textLevel = UI::CreateText(b->transform(), "textLevel", {30, 45}, {90, 30}, "", 24);
        sb->imageCoolDown = UI::CreateImage(b->transform(), "imageCoolDown", {0, 0}, {140, 140}, Color(0, 0, 0, 0.6f));
        sb->imageCoolDown->type = engine::Image::Type::Filled;
        sb->imageCoolDown->fillMethod = engine::Image::FillMethod::Vertical;
        sb->imageCoolDown->raycastTarget = false;
        // The pictures lie on top of the button and would otherwise be what a tap hits, so they
        // are taken out of hit testing along with the shade.
        for (engine::Image* img : {sb->imagePetSprite, sb->imagePropertySprite}) img->raycastTarget = false;
        // Every slot starts hidden, so a slot without a pet leaves no blank button on the screen.
        b->gameObject()->SetActive(false);
    }
    return summons->transform();
}

// The boss warning and the victory and defeat banners.
void BuildBanners(engine::Transform* hud, GameManager& hub) {
    // The warning spans the middle of the screen, so its image is not a touch target and does not
    // block what is under it.
    auto* warning = UI::CreateImage(hud, "objectBossWarning", {0, 200}, {1200, 160}, Color(0.8f, 0.1f, 0.1f, 0.8f));
    warning->raycastTarget = false;
    auto* warningText = UI::CreateText(warning->transform(), "textBossWarning", {0, 0}, {1200, 160}, "", 80);
    LocalizedText::Attach(warningText, "보스 등장");
    warning->gameObject()->AddComponent<BossWarning>();
    hub.objectBossWarning = warning->gameObject();
    auto* banners = UI::CreateStretched(hud, "victoryAndFailUI");
    auto* vf = banners->gameObject()->AddComponent<VictoryAndFailUI>();
    auto* fail = UI::CreateImage(banners->transform(), "obejctFail", {0, 100}, {1200, 300}, Color(0.2f, 0.2f, 0.3f, 0.9f),
                                 "UI/Defeat");
    LocalizedText::Attach(UI::CreateText(fail->transform(), "textFail", {0, 0}, {1200, 300}, "", 110), "패배");
    // Both banners begin at scale zero, so switching on their parent shows neither until one is
    // scaled up. They sit in the same place, so only one should be grown at a time.
    fail->transform()->SetLocalScale({0, 0, 0});
    auto* victory = UI::CreateImage(banners->transform(), "objectVictory", {0, 100}, {1200, 300}, Color(1, 0.8f, 0.2f, 0.9f),
                                    "UI/Victory");
    LocalizedText::Attach(UI::CreateText(victory->transform(), "textVictory", {0, 0}, {1200, 300}, "", 110), "승리");
    victory->transform()->SetLocalScale({0, 0, 0});
    vf->obejctFail = fail->gameObject();
    vf->objectVictory = victory->gameObject();
    banners->gameObject()->SetActive(false);
    hub.victoryAndFailUI = vf;
}

// World labels over the bodies, from one template; a hub that has them keeps its own.
void BuildFloatingText(engine::Transform* field, GameManager& hub) {
    // The early return makes this step safe to repeat for one hub, but it also means that an
    // existing FloatingText stays where it was and is not moved under the new field.
    if (hub.floatingText) return;
    GameObject* numbers = Make("floatingText", field, {0, 0, 0});
    auto* ft = numbers->AddComponent<FloatingText>();
    ft->transformParent = numbers->transform();
    // The template is inactive itself, unlike the pool templates, so a copy has to be switched on
    // before it shows. Sorting order 200 puts labels well above the coins at 30.
    GameObject* label = Make("objectTextTemplate", numbers->transform(), {0, 0, 0}, false);
    auto* text = label->AddComponent<engine::WorldText>();
    text->fontSize = 0.45f;
    text->sortingOrder = 200;
    label->AddComponent<StringText>()->text = text;
    ft->objectTextTemplate = label;
    hub.floatingText = ft;
}

// The hero's body with his muzzle fan, the pets' entry points and the support pets; left
// inactive until he is wired.
Player* BuildHero(engine::Transform* field) {
    // He is inactive from the start because Player is added here while its shield, bars and
    // buttons arrive only in WireHero. The entry points and support pets hang from the field, not
    // from him, so his being switched off does not affect them.
    GameObject* hero = Make("player", field, {kHeroX, kFieldY, 0}, false);
    AddSprite(Make("Body", hero->transform(), {0, 0, 0}), "Hero/Body", 10);
    hero->AddComponent<engine::Animator>()->SetController(HeroController());
    auto* scanner = hero->AddComponent<PlayerScanner>();
    scanner->targetLayer = 1 << kLayerMonster;
    scanner->targetPlayerLayer = 1 << kLayerPlayer;
    hero->tag = "Player";
    hero->layer = kLayerHero;
    AddTrigger<engine::BoxCollider2D>(hero)->size = {0.8f, 1.2f};
    auto* player = hero->AddComponent<Player>();
    // The muzzle's children lie on a circle of radius 1 around it, so the offset from the muzzle
    // to a point is also that shot's unit direction. The index order matters: a volley of n shots
    // that takes the first n points stays gathered around the centre.
    GameObject* muzzle = Make("transformBulletStartPos", hero->transform(), {0.5f, 0.3f, 0});
    for (int i = 0; i < kMuzzlePoints; ++i) {
        // A fan: straight ahead first, then alternately above and below, 8 degrees apart.
        const int k = (i + 1) / 2;
        // Worked through: i 0 gives 0 degrees, 1 gives +8, 2 gives -8, 3 gives +16, and so on to 6
        // at -24.
        const float deg = (i % 2 == 1 ? 1.0f : -1.0f) * 8.0f * static_cast<float>(k);
        const float rad = deg * engine::kDeg2Rad;
        Make("bulletPoint_" + std::to_string(i), muzzle->transform(), {std::cos(rad), std::sin(rad), 0});
    }
    // The entry points stand just in front of the shield at x -6, at heights 1.5, -0.5 and -2.5.
    GameObject* entry = Make("transformPetEntryPos", field, {-6.0f, kFieldY, 0});
    for (int i = 0; i < 3; ++i)
        Make("petEntryPoint_" + std::to_string(i), entry->transform(), {0, 2.0f - 2.0f * static_cast<float>(i), 0});
    player->transformBulletStartPos = muzzle->transform();
    player->transformPetEntryPos = entry->transform();
    // The support pets stand half a unit in front of the hero, the first at y 1 and each next one
    // 3 units lower, so a second is at y -2. The slot index is also passed on to MakeSupportPet.
    for (int i = 0; i < Player::kSupportPetCount; ++i)
        player->petSuport[static_cast<size_t>(i)] =
            MakeSupportPet(field, kHeroX + 0.5f, kFieldY + 1.5f - 3.0f * static_cast<float>(i), i);
    player->playerScanner = scanner;
    return player;
}

// Completes the inactive hero. It must run after every screen builder, since it copies their
// pointers, and before he is switched on.
void WireHero(Player* player, PlayerShield* playerShield, const RangePreviews& ranges, const BattleScreen& screen) {
    player->objectShield = playerShield->gameObject();
    player->playerShield = playerShield;
    player->objectSkillRangeCircle = ranges.circle;
    player->objectSkillRangeBox = ranges.box;
    player->transformSkillButtons = screen.skills;
    player->transformSummonList = screen.summons;
    player->imageShieldHpIcon = screen.shieldIcon;
    player->sliderMeat = screen.meatBar;
    player->textMeatCount = screen.meatText;
    player->sliderExp = screen.expBar;
    player->sliderShieldHp = screen.shieldBar;
    player->sliderWaveProgress = screen.wave;
    // Last on the battle screen, so that it lies above everything else there.
    player->optionSelectUI = BuildOptionSelectUI(screen.hud->transform());
    player->optionSelectUI->player = player;
}

}  // namespace

// Expects a hub without a battlefield: a second call would build another field and canvas beside
// the first and point the hub at the new ones. The returned Parts are plain pointers to objects in
// the scene, not owners of them.
Parts Build(GameManager& hub) {
    SetLayerCollisions();
    EnsureCamera();
    engine::Transform* field = Make("Battlefield", nullptr, {0, 0, 0})->transform();
    BuildSpawnPoints(field, hub);
    PlayerShield* playerShield = BuildShield(field);
    BuildWalls(field);
    const RangePreviews ranges = BuildRangePreviews(field);
    engine::Transform* templates = BuildPools(field, hub);
    BuildCoinPool(field, templates);

    BattleScreen screen = BuildBattleBars(hub);
    // These two rows complete the BattleScreen; left out, the hero would be wired with null button
    // lists.
    screen.skills = BuildSkillButtons(screen.hud->transform());
    screen.summons = BuildSummonButtons(screen.hud->transform());
    BuildBanners(screen.hud->transform(), hub);
    BuildFloatingText(field, hub);

    Player* player = BuildHero(field);
    WireHero(player, playerShield, ranges, screen);
    // The switch-on comes only after the wiring, so when Player wakes, its shield, bars, buttons
    // and option window are already in place.
    player->gameObject()->SetActive(true);
    hub.player = player;
    return {player, hub.poolManager, screen.hud};
}

// With the default order of 20 this canvas draws above the battle canvas, which uses 0. A caller
// that passes its own order has to keep it above that.
void BuildWindows(GameManager& hub, int sortingOrder) {
    auto* canvas = UI::CreateCanvas("stageCanvas", sortingOrder);
    hub.stageScene = BuildStageScene(canvas->transform());
    hub.stageInfoUI = BuildStageInfoUI(canvas->transform());
    // One picker serves both decks; it is built last of the two so it covers them.
    SelectPetUI* picker = BuildSelectPetUI(canvas->transform(), "selectPetUI");
    hub.stageInfoUI->selectPetUI = picker;
    hub.stageInfoUI->suportPetSettingUI = BuildSuportPetSettingUI(canvas->transform(), picker);
    // The support window takes the picker as an argument, so the picker has to be created before
    // it and would lie underneath. Moving it to the end here puts it on top again. The pause,
    // result and taming windows are built afterwards on purpose of order: later siblings cover it.
    picker->transform()->SetAsLastSibling();
    hub.playPause = BuildPlayPause(canvas->transform());
    hub.stageResultUI = BuildStageResultUI(canvas->transform());
    hub.petTamingUI = BuildPetTamingUI(canvas->transform());
}

}  // namespace battlefield
