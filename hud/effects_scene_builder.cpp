/*
 * Builds the scene's effects: particle templates, the fly-in layer with its label and centre coin,
 * the share button and the sound objects. Templates are factories registered under path strings,
 * and ParticleManager receives those strings, so registration and SetTemplates have to agree
 * letter for letter. Build registers the templates first, then creates and links the objects, with
 * waking held until the end. Parts made elsewhere are looked up in the tree and linked only when
 * found, so the top bar, the windows and the track have to exist before Build runs.
 */
#include "hud/effects_scene_builder.h"
#include "hud/hud_scene_builder.h"

#include <array>
#include <string>

#include "boosters/booster_anim_lable_controller.h"
#include "core/diamond_manager.h"
#include "core/important_points_repository.h"
#include "core/parents_repository.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/particle_emitter.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "engine/world.h"
#include "gameplay/race_track_builder.h"
#include "gameplay/trash_controller.h"
#include "hud/center_coin_reward.h"
#include "hud/click_sound_fx_controller.h"
#include "hud/collect_coins.h"
#include "hud/collect_diamonds.h"
#include "hud/hud_evenet_handler.h"
#include "hud/level_up_sound_fx_controller.h"
#include "hud/merge_sound_fx_controller.h"
#include "hud/particle_controller.h"
#include "hud/particle_manager.h"
#include "hud/shoping_sound_fx_controller.h"
#include "hud/shot_manager.h"
#include "hud/sound_manager.h"
#include "hud/ui_builder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kCoin{1.00f, 0.82f, 0.25f, 1};
constexpr Color kDiamond{0.40f, 0.85f, 1.00f, 1};
constexpr Color kWhite = UiBuilder::kWhite;
constexpr Color kStar{1.00f, 0.95f, 0.55f, 1};
constexpr Color kSmoke{0.60f, 0.60f, 0.62f, 0.9f};
constexpr Color kLabelPanel = UiBuilder::kPanelColor;
constexpr int kEffectOrder = 15;  // over the cars and the track

// How a particle effect looks; positions in world units, or canvas units on a screen element.
struct Look {
    float duration = 1;
    float lifetime = 0.6f;
    float speed = 1.5f;
    float size = 0.15f;
    // One-shot effects use a burst with rate 0. The looping ones set burst to 0 and give a rate;
    // leaving burst out there would bring in this default of 12.
    int burst = 12;
    float rate = 0;
    bool looping = false;
    Color color = kStar;
};

// Copies every Look field, so one left out at the call takes the struct's default, such as the
// star colour or the 0.6 s lifetime. The emitter is returned for settings that Look does not hold,
// such as playOnAwake.
engine::ParticleEmitter* AddEmitter(GameObject& object, const Look& look) {
    auto* emitter = object.addComponent<engine::ParticleEmitter>();
    emitter->duration = look.duration;
    emitter->startLifetime = look.lifetime;
    emitter->startSpeed = look.speed;
    emitter->startSize = look.size;
    emitter->burstCount = look.burst;
    emitter->rateOverTime = look.rate;
    emitter->looping = look.looping;
    emitter->startColor = look.color;
    emitter->sortingOrder = kEffectOrder;
    return emitter;
}

// Anchor and pivot are both the middle, so the offset runs from the parent's centre to the
// element's own: {0, -60} lies 60 units below it.
GameObject* UiElement(engine::World& world, const char* name, GameObject* parent, Vec2 size,
                      Vec2 offset, bool active = true) {
    return UiBuilder(world).element(name, parent, size, {0.5f, 0.5f}, offset, {0.5f, 0.5f}, active);
}

void Paint(GameObject& object, Color color) {
    // The fly-in layer covers the HUD, so its images must not catch the clicks meant for the
    // buttons and windows beneath.
    UiBuilder::image(&object, color)->raycastTarget = false;
}

void RegisterBurst(engine::World& world, const std::string& path, const Look& look, bool onScreen) {
    // Both values are captured by copy, because the factory can run after the caller's temporary
    // Look is gone.
    world.registerTemplate(path, [look, onScreen](engine::World& w, GameObject* parent) {
        // A screen burst needs a canvas element as its root, and its numbers are canvas units: the
        // collect effects use speed 120 and size 8, where the world defaults are 1.5 and 0.15.
        GameObject* root = onScreen ? UiElement(w, "Burst", parent, {10, 10}, {0, 0})
                                    : w.createObject("Effect", parent);
        AddEmitter(*root, look);
        return root;
    });
}

std::string Path(const char* name) {
    return std::string("Prefabs/Effects/") + name;
}

// Each look names just what differs from the defaults: removingCar lasts 0.5 s with 20 smoke
// particles and keeps lifetime 0.6, speed 1.5 and size 0.15. The closing `false` makes the root a
// world object instead of a canvas element.
void RegisterWorldEffects(engine::World& world) {
    RegisterBurst(world, Path("startPoint"), {.lifetime = 0.8f, .burst = 24, .color = kWhite},
                  false);
    RegisterBurst(world, Path("removingCar"), {.duration = 0.5f, .burst = 20, .color = kSmoke},
                  false);
    RegisterBurst(world, Path("removingCar2"),
                  {.duration = 0.6f, .speed = 0.8f, .burst = 10, .color = kSmoke}, false);
    RegisterBurst(world, Path("rounding"),
                  {.lifetime = 0.9f, .speed = 0.6f, .burst = 16, .color = kWhite}, false);
    RegisterBurst(world, Path("afterMerge"),
                  {.lifetime = 0.5f, .speed = 0.4f, .burst = 0, .rate = 30, .looping = true},
                  false);
    RegisterBurst(world, Path("poofStar"), {.lifetime = 1, .speed = 2, .burst = 18}, false);
    RegisterBurst(world, Path("box"), {.lifetime = 1, .speed = 2.5f, .burst = 24, .color = kCoin},
                  false);
    RegisterBurst(world, Path("fire"),
                  {.lifetime = 0.3f,
                   .speed = 0.8f,
                   .size = 0.12f,
                   .burst = 0,
                   .rate = 25,
                   .looping = true,
                   .color = {1.0f, 0.45f, 0.1f, 1}},
                  false);
    RegisterBurst(
        world, Path("earnings"),
        {.lifetime = 1.2f, .speed = 1, .burst = 0, .rate = 12, .looping = true, .color = kCoin},
        false);
    RegisterBurst(world, Path("circleStar"), {.lifetime = 0.8f, .burst = 14}, false);
    RegisterBurst(world, Path("speedBoosterReward"),
                  {.lifetime = 1, .speed = 0.5f, .burst = 0, .rate = 8, .looping = true}, false);
    RegisterBurst(world, Path("underClaimItem"),
                  {.lifetime = 1, .speed = 0.3f, .burst = 0, .rate = 6, .looping = true}, false);
    // The turbo trail: colour and lifetime come from the car.
    world.registerTemplate(Path("turbo"), [](engine::World& w, GameObject* parent) {
        // Built by hand, because RegisterBurst has no way to add the ParticleController. At 40
        // particles a second living 0.5 s each, about 20 are alive at once until the lifetime is
        // changed.
        GameObject* trail = w.createObject("Turbo", parent);
        AddEmitter(*trail, {.lifetime = 0.5f,
                            .speed = 0.3f,
                            .size = 0.12f,
                            .burst = 0,
                            .rate = 40,
                            .looping = true});
        trail->addComponent<ParticleController>();
        return trail;
    });
}

void RegisterScreenEffects(engine::World& world) {
    RegisterBurst(world, Path("coinCollectFx"),
                  {.lifetime = 0.6f, .speed = 120, .size = 8, .burst = 20, .color = kCoin}, true);
    RegisterBurst(world, Path("diamondCollectFx"),
                  {.lifetime = 0.8f, .speed = 120, .size = 8, .burst = 24, .color = kDiamond},
                  true);
    world.registerTemplate(Path("coinCollect"), [](engine::World& w, GameObject* parent) {
        GameObject* coin = UiElement(w, "CoinCollect", parent, {56, 56}, {0, -60});
        Paint(*coin, kCoin);
        coin->addComponent<CollectCoins>();
        return coin;
    });
    world.registerTemplate(Path("diamondCollect"), [](engine::World& w, GameObject* parent) {
        GameObject* root = UiElement(w, "DiamondCollect", parent, {10, 10}, {0, 0});
        auto* appear = root->addComponent<engine::Animator>();
        appear->addState({"Appear", 0.5f, false, {}, {}});
        auto* flight = root->addComponent<CollectDiamonds>();
        // CollectDiamonds works on pointers filled in here, so its animator and its diamonds have
        // to be set before the root is returned.
        flight->thisAnimator = appear;
        // Nine diamonds in a small diamond-shaped heap around the screen's centre.
        constexpr std::array<Vec2, 9> kHeap{{{0, 0},
                                             {-50, 0},
                                             {50, 0},
                                             {0, 50},
                                             {0, -50},
                                             {-35, 35},
                                             {35, 35},
                                             {-35, -35},
                                             {35, -35}}};
        for (std::size_t i = 0; i < kHeap.size(); ++i) {
            GameObject* diamond = UiElement(w, "Diamond", root, {70, 70}, kHeap[i]);
            // A square turned by 45 degrees stands on its corner as a diamond, about 99 units
            // across (70 times the root of 2), so neighbours 50 units apart overlap into one heap.
            diamond->transform.localRotation = 45;
            Paint(*diamond, kDiamond);
            // Slot i holds heap position i, so a longer heap needs as many slots in the
            // component's own array.
            flight->diamonds[i] = diamond;
        }
        return root;
    });
    // A text's place in this list is its icon's number: labelIcon0 reads "x2 speed" and labelIcon8
    // reads "Cars". Raising kLabelIcons without adding a text leaves a null pointer at the end,
    // from which a std::string must not be built.
    const std::array<const char*, EffectsSceneBuilder::kLabelIcons> kIconTexts{
        "x2 speed", "x5 earnings", "Bonus box", "Ultimate boxes", "24h coins", "48h coins",
        "4h coins", "Diamonds",    "Cars"};
    for (int i = 0; i < EffectsSceneBuilder::kLabelIcons; ++i) {
        const std::string text = kIconTexts[static_cast<std::size_t>(i)];
        world.registerTemplate(
            Path("labelIcon") + std::to_string(i), [text](engine::World& w, GameObject* parent) {
                GameObject* icon = UiElement(w, "Icon", parent, {280, 60}, {0, 0});
                UiBuilder::text(icon, text, 34, kCoin);
                return icon;
            });
    }
}

void SetTemplates(ParticleManager& effects) {
    // This path belongs to RaceTrackBuilder; the others are registered above. Some fields and
    // paths are spelled differently, as poofStart takes "poofStar" and UnderClimeItem takes
    // "underClaimItem", so take the path from the registration and not from the field's name.
    effects.endPointParticle = RaceTrackBuilder::kEndPointParticle;
    effects.startPointParticle = Path("startPoint");
    effects.removingCarParticle = Path("removingCar");
    effects.removingCarParticle2 = Path("removingCar2");
    effects.roundingFX = Path("rounding");
    effects.afterMergeFX = Path("afterMerge");
    effects.BoxParticle = Path("box");
    effects.fireParticle = Path("fire");
    effects.turboParticle = Path("turbo");
    effects.earningsParticle = Path("earnings");
    effects.poofStart = Path("poofStar");
    effects.UnderClimeItem = Path("underClaimItem");
    effects.diamondCollect = Path("diamondCollect");
    effects.diamondCollectFx = Path("diamondCollectFx");
    effects.coinCollect = Path("coinCollect");
    effects.coinCollectFx = Path("coinCollectFx");
    effects.circleStarParticle = Path("circleStar");
    effects.speedBoosterRewardFx = Path("speedBoosterReward");
}

GameObject* BuildLabel(engine::World& world, GameObject* layer) {
    // Created inactive, so the label stays hidden until something activates it.
    GameObject* label =
        UiElement(world, EffectsSceneBuilder::kBoosterLabel, layer, {340, 90}, {0, 140}, false);
    Paint(*label, kLabelPanel);
    auto* icons = label->addComponent<BoosterAnimLableController>();
    // Pushed in number order, so position i of iconTemplates is labelIcon i and matches text i in
    // the list above.
    for (int i = 0; i < EffectsSceneBuilder::kLabelIcons; ++i)
        icons->iconTemplates.push_back(Path("labelIcon") + std::to_string(i));
    icons->iconParent = label;
    return label;
}

// The board was built first and may not have woken yet: its parts are found in the tree.
template <class T>
T* FindComponent(engine::World& world) {
    // The first match in root order wins. A null result means that the scene has no such part; the
    // callers test for it and skip the link.
    for (const auto& root : world.roots())
        if (auto* found = root->getComponentInChildren<T>(true)) return found;
    return nullptr;
}

// The fly-in layer lies over the whole HUD (it is not a window layer: the switchboard never
// counts it). The fly-ins end at the top bar's counters, so the anchors point at them.
void BuildScreenPart(engine::World& world, GameObject* canvas, ParticleManager& effects) {
    GameObject* layer = world.createObject(EffectsSceneBuilder::kFlyInLayer, canvas);
    layer->addComponent<engine::RectTransform>()->stretchToParent();
    // Over the windows too (it comes after them), under the tour.
    HudSceneBuilder::Lift(*layer, HudSceneBuilder::kWindowsOrder);
    if (auto* points = FindComponent<ImportantPointsRepository>(world)) {
        points->diamondCollectParent = layer;
        // Each anchor is replaced only when its path is found. After a rename in the top bar the
        // earlier value would stay, without any message.
        if (GameObject* coins = canvas->find("TopStatistic/CoinText")) points->topCoin = coins;
        if (GameObject* gems = canvas->find("TopStatistic/DiamondText")) points->diamond = gems;
    }
    GameObject* center =
        UiElement(world, EffectsSceneBuilder::kCenterCoin, layer, {60, 60}, {0, 0});
    auto* coin = center->addComponent<CenterCoinReward>();
    auto* pop = center->addComponent<engine::Animator>();
    pop->addState({"Idle", 1, true, {}, {}});
    // Named by CenterCoinReward's own constant, so that the state added here and the name that the
    // component knows cannot drift apart.
    pop->addState({CenterCoinReward::kCoinState, 0.6f, false, {}, {}});
    coin->coinAnimator = pop;
    if (auto* points = FindComponent<ImportantPointsRepository>(world))
        coin->PositionInParking = points->centerCoin;
    if (auto* parents = FindComponent<ParentsRepository>(world)) parents->CenterCoinUI = layer;

    effects.speedx2AnimLabel = BuildLabel(world, layer);
    // Without the badge, levelInfoPos and lvlFx are left as they were, so code that uses them has
    // to allow for that.
    if (GameObject* badge = canvas->find("TopStatistic/LevelBar/LevelBadge")) {
        effects.levelInfoPos = badge;
        GameObject* fx = UiElement(world, "LevelFx", badge, {10, 10}, {0, 0});
        effects.lvlFx = AddEmitter(*fx, {.lifetime = 0.7f, .speed = 60, .size = 6, .burst = 16});
        // Otherwise the burst would go off once as the scene wakes. Setting the flag after
        // AddEmitter is still in time, because Build holds the waking.
        effects.lvlFx->playOnAwake = false;
    }
}

// The share button at the bottom right: the screenshot goes to the share sheet.
void BuildShareButton(engine::World& world, GameObject* canvas) {
    // The button's listener keeps a plain pointer to this component, so the ShotManager object has
    // to live as long as the button can be clicked.
    auto* shots = world.createObject("ShotManager")->addComponent<ShotManager>();
    GameObject* button = UiBuilder(world).element(EffectsSceneBuilder::kShareButton, canvas,
                                                  {120, 64}, {1, 0}, {-75, 80});
    UiBuilder::image(button, {0.20f, 0.45f, 0.80f, 1});
    UiBuilder::text(button, "Share", 26, kWhite);
    button->addComponent<engine::Button>()->onClick.addListener(
        [shots] { shots->ShareBtnPress(); });
}

void BuildSounds(engine::World& world) {
    GameObject* sounds = world.createObject(EffectsSceneBuilder::kSounds);
    auto* music = sounds->addComponent<SoundManager>();
    music->backgroundMusicSource = sounds->addComponent<engine::AudioSource>();
    music->backgroundMusicArray = {EffectsSceneBuilder::kMusicTrack0,
                                   EffectsSceneBuilder::kMusicTrack1};
    // The scene's start loads the switches and starts the music, unless the loading overlay
    // (which does it as its page goes) is built after this.
    music->startMusicOnStart = true;
    // Gives an effect its own child object and AudioSource, apart from the music's source on the
    // parent. The source is there before the caller adds the controller, so the controller can
    // find it on its own object.
    auto player = [&](const char* name) {
        GameObject* object = world.createObject(name, sounds);
        object->addComponent<engine::AudioSource>();
        return object;
    };
    player("ClickSoundFx")->addComponent<ClickSoundFxController>();
    player("ShopingSoundFx")->addComponent<ShopingSoundFxController>();
    player("LevelUpSoundFx")->addComponent<LevelUpSoundFxController>();
    world.createObject("MergeSoundFx", sounds)->addComponent<MergeSoundFxController>();
}

}  // namespace

// Registers factories and nothing more: no effect object exists until a template is used.
void EffectsSceneBuilder::RegisterTemplates(engine::World& world) {
    RegisterWorldEffects(world);
    RegisterScreenEffects(world);
}

void EffectsSceneBuilder::Build(engine::World& world, GameObject* canvas) {
    RegisterTemplates(world);
    // From here to releaseWake the components are created and linked without waking, so that their
    // Awake finds the fields filled in. An early return in between would leave the hold in place.
    world.holdWake();
    auto* effects = world.createObject("ParticleManager")->addComponent<ParticleManager>();
    SetTemplates(*effects);
    // Taken as it comes: null when no object in the scene carries the tag.
    effects->endPointTransform = world.findWithTag(RaceTrackBuilder::kEndPointTag);
    // A controller without a separate trash object lends the object it sits on, so trashPosition
    // is set whenever the scene has a TrashController.
    if (auto* bin = FindComponent<TrashController>(world))
        effects->trashPosition = bin->trash != nullptr ? bin->trash : &bin->gameObject();
    // The windows the booster label waits for, as far as the scene has them.
    if (auto* switchboard = FindComponent<HudEvenetHandler>(world)) {
        // The pointers are copied once, so the switchboard's windows have to be assigned before
        // this runs; a later change there does not reach the effects.
        effects->dailyRewardGo = switchboard->dailyRewardsWindow;
        effects->limitedOfferGo = switchboard->LimitedTimeOfferObject;
    }
    // A null canvas is allowed: the templates, the track and trash links and the sounds are still
    // set up, but there are no fly-in layer, label, level burst or share button.
    if (canvas != nullptr) {
        BuildScreenPart(world, canvas, *effects);
        BuildShareButton(world, canvas);
    }
    BuildSounds(world);
    // The callback asks for ParticleManager::ins at each call instead of capturing `effects`, so
    // it holds no pointer that could dangle and does nothing while no manager is registered.
    if (auto* diamonds = FindComponent<DiamondManager>(world))
        diamonds->links.collectDiamonds = [] {
            if (ParticleManager::ins != nullptr) ParticleManager::ins->CollectDiamonds();
        };
    world.releaseWake();
}
