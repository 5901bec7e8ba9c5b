/*
 * Builds the board's effect prefabs from particle settings written in code. A settings function
 * describes the motion and colours, Effect wraps it with a sprite into a prefab whose builder
 * assembles the object later, and BoardEffectTemplates collects the prefabs under their registered
 * names. Burst effects end by themselves, while the burn loops and depends on its follower to be
 * stopped. The flight trail takes another path: it is added straight to an existing object and has
 * no return component.
 */
#include "game/board/effects/BoardEffectTemplates.h"

#include <functional>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/board/effects/EffectReturn.h"
#include "game/board/effects/FollowWorldSpaceObject.h"
#include "game/board/effects/MergeFullParticle.h"

namespace kyv {

namespace {

using eng::Color;
using eng::ParticleSettings;

// Takes channels from 0 to 255. The end colours in this file pass alpha 0, so particles fade out
// instead of popping away.
Color Rgb(int r, int g, int b, int a = 255) {
    return Color::FromRgba8(r, g, b, a);
}

// A one-shot burst: `count` particles at once, then the system stops once they have ended.
ParticleSettings Burst(int count, eng::FloatRange speed, eng::FloatRange size,
                       eng::FloatRange lifetime, Color from, Color to) {
    ParticleSettings settings;
    settings.looping = false;
    // The system lasts as long as its longest-lived particle: a lifetime range of 0.35 to 0.6
    // gives a duration of 0.6.
    settings.duration = lifetime.max;
    // No steady emission; the single burst at time 0 supplies the particles.
    settings.rateOverTime = 0.0f;
    settings.bursts.push_back({0.0f, count});
    settings.startLifetime = lifetime;
    settings.startSpeed = speed;
    settings.startSize = size;
    settings.startColor = from;
    settings.endColor = to;
    return settings;
}

// Adds to a new object what a pooled effect needs: the system, its drawing and its return.
using Extra = std::function<void(eng::GameObject&)>;

eng::Prefab Effect(const char* name, ParticleSettings settings, std::shared_ptr<eng::Sprite> sprite,
                   Extra extra = {}) {
    // The builder runs after this function has returned, so it captures by value. The name is
    // captured as a bare pointer and must outlive the prefab, which the string constants passed
    // here do.
    return eng::Prefab(name,
                       [name, settings, sprite, extra](eng::Scene& scene,
                                                       eng::Transform* parent) -> eng::GameObject& {
                           eng::GameObject& root = scene.CreateGameObject(name, parent);
                           root.AddComponent<eng::ParticleSystem>(settings);
                           auto& drawing = root.AddComponent<eng::ParticleSystemRenderer>();
                           drawing.SetSprite(sprite);
                           drawing.SetSortingOrder(kBoardEffectOrder);
                           // Extra components go on before EffectReturn, whose Awake looks up the
                           // particle system and the follower once and keeps the result. A
                           // follower added after it would be missed, and a looping effect would
                           // then not be stopped when its follow ends.
                           if (extra) {
                               extra(root);
                           }
                           root.AddComponent<EffectReturn>();
                           return root;
                       });
}

ParticleSettings MergeBurst() {
    // The three ranges are speed, size and lifetime, in that order; they share one type, so the
    // compiler will not catch a swap.
    ParticleSettings s = Burst(16, {3.0f, 6.0f}, {0.35f, 0.6f}, {0.35f, 0.6f}, Rgb(255, 236, 140),
                               Rgb(255, 150, 60, 0));
    s.endSizeFactor = 0.2f;
    s.drag = 3.0f;
    s.shapeRadius = 0.2f;
    return s;
}

ParticleSettings SmokePuff() {
    ParticleSettings s = Burst(10, {0.4f, 1.4f}, {0.6f, 1.0f}, {0.6f, 0.9f},
                               Rgb(236, 236, 244, 220), Rgb(200, 200, 214, 0));
    // Above 1, unlike the other effects here, so the smoke swells while it fades.
    s.endSizeFactor = 1.7f;
    s.drag = 1.5f;
    s.shapeRadius = 0.35f;
    // The small positive y pull makes the smoke drift upwards.
    s.gravity = {0.0f, 0.6f, 0.0f};
    return s;
}

ParticleSettings MergeSparkle() {
    ParticleSettings s = Burst(10, {1.5f, 3.0f}, {0.4f, 0.7f}, {0.4f, 0.65f}, Rgb(255, 255, 255),
                               Rgb(170, 220, 255, 0));
    s.endSizeFactor = 0.3f;
    s.drag = 2.0f;
    s.shapeRadius = 0.3f;
    return s;
}

ParticleSettings StickerBurst() {
    ParticleSettings s = Burst(16, {3.0f, 6.0f}, {0.45f, 0.75f}, {0.6f, 0.9f}, Rgb(255, 255, 255),
                               Rgb(255, 255, 255, 0));
    s.endSizeFactor = 0.35f;
    s.drag = 1.0f;
    // A strong downward pull lets the sticker pieces fall like confetti after the burst.
    s.gravity = {0.0f, -7.0f, 0.0f};
    return s;
}

ParticleSettings Burn() {
    ParticleSettings s;
    // A looping system does not run out by itself. EffectReturn stops it once the follower follows
    // nothing, and the object goes back when the last flames have ended.
    s.looping = true;
    s.duration = 1.0f;
    // At 45 a second and lifetimes of 0.3 to 0.6 s, roughly 13 to 27 flames are alive at once.
    s.rateOverTime = 45.0f;
    s.startLifetime = {0.3f, 0.6f};
    s.startSpeed = {0.8f, 2.0f};
    s.startSize = {0.35f, 0.65f};
    s.endSizeFactor = 0.15f;
    s.direction = 90.0f;
    s.spread = 50.0f;
    s.shapeRadius = 0.55f;
    s.startColor = Rgb(255, 214, 90);
    s.endColor = Rgb(230, 60, 20, 0);
    return s;
}

ParticleSettings BubbleBurst() {
    ParticleSettings s = Burst(12, {1.5f, 3.2f}, {0.2f, 0.4f}, {0.35f, 0.55f},
                               Rgb(210, 244, 255, 240), Rgb(150, 220, 255, 0));
    s.endSizeFactor = 0.4f;
    s.drag = 2.5f;
    s.shapeRadius = 0.3f;
    return s;
}

ParticleSettings FlightTrail() {
    ParticleSettings s;
    s.looping = true;
    s.duration = 1.0f;
    // Roughly 10 to 18 sparkles are alive at once: 40 a second, each living 0.25 to 0.45 s.
    s.rateOverTime = 40.0f;
    s.startLifetime = {0.25f, 0.45f};
    s.startSpeed = {0.1f, 0.5f};
    s.startSize = {0.25f, 0.45f};
    s.endSizeFactor = 0.1f;
    s.shapeRadius = 0.25f;
    s.startColor = Rgb(255, 246, 190);
    s.endColor = Rgb(255, 200, 90, 0);
    return s;
}

// The merge burst of a special item, in its currency's colours.
ParticleSettings CurrencyBurst(Color from, Color to) {
    // Starts from the plain merge burst and swaps the colours, so a change to MergeBurst's count,
    // speed or size also reaches the energy and gem bursts.
    ParticleSettings s = MergeBurst();
    s.startColor = from;
    s.endColor = to;
    return s;
}

}  // namespace

std::vector<eng::Prefab> BoardEffectTemplates(std::shared_ptr<BoardEffectArt> art) {
    // The art must not be null. Its sprites are fetched here and held by the prefabs, so the
    // prefabs do not need the art set afterwards.
    std::vector<eng::Prefab> templates;
    templates.push_back(Effect(kMergeParticlePrefab, MergeBurst(), art->Spark()));
    templates.push_back(Effect(kSmokeParticlePrefab, SmokePuff(), art->Puff()));
    templates.push_back(Effect(kMergeItemParticlePrefab, MergeSparkle(), art->Twinkle()));
    // The finished sticker's picture replaces the spark's texture on each use.
    templates.push_back(
        Effect(kMergeFullParticlePrefab, StickerBurst(), art->Spark(),
               [](eng::GameObject& root) { root.AddComponent<MergeFullParticle>(); }));
    // The follower is what ties this looping effect to a piece; without it EffectReturn would have
    // no signal to stop the emission.
    templates.push_back(
        Effect(kBurnParticlePrefab, Burn(), art->Spark(),
               [](eng::GameObject& root) { root.AddComponent<FollowWorldSpaceObject>(); }));
    templates.push_back(Effect(kBubbleExplodePrefab, BubbleBurst(), art->Ring()));
    templates.push_back(Effect(kMergeEnergyParticlePrefab,
                               CurrencyBurst(Rgb(255, 226, 110), Rgb(255, 160, 40, 0)),
                               art->Spark()));
    templates.push_back(Effect(kMergeGemParticlePrefab,
                               CurrencyBurst(Rgb(140, 210, 255), Rgb(90, 130, 255, 0)),
                               art->Twinkle()));
    return templates;
}

void AddFlightTrail(eng::GameObject& object, BoardEffectArt& art) {
    // No EffectReturn is added: the trail lives on the board object itself, which must not be sent
    // back to the pool when its particles stop.
    object.AddComponent<eng::ParticleSystem>(FlightTrail());
    auto& drawing = object.AddComponent<eng::ParticleSystemRenderer>();
    drawing.SetSprite(art.Twinkle());
    drawing.SetSortingOrder(kBoardEffectOrder);
}

}  // namespace kyv
