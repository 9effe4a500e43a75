// Drawing cost of a battle-sized frame on the off-screen software target: a full-screen map
// background, 300 sprites, and 25 images with a label each on the canvas. Reported per target size
// as the mean and the 99th percentile of one frame's drawing, in milliseconds and as a share of
// the 16.7 ms a frame has at 60 frames per second (1.0 = the whole frame). DrawWindowFrame draws
// the same with a full-screen window over it, as the pet list stands over the home screen: an
// opaque background, a list panel, and 27 cards of a frame, a face, a lock and a name.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/UI.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kSprites = 300;
constexpr int kWidgets = 25;

struct BattleScene {
    std::unique_ptr<engine::Engine> engine;
    engine::RenderSystem* render = nullptr;

    BattleScene(int width, int height, bool window = false) {
        engine = std::make_unique<engine::Engine>();
        render = &engine->GetSystem<engine::RenderSystem>();
        if (!render->UseOffscreen(width, height)) return;

        auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        cam->gameObject()->tag = "MainCamera";
        cam->orthographicSize = 5;  // 10 units tall, about 21 wide

        // The map fills the view (the placeholder map is 7.8 x 3.7 units).
        auto* map = engine::GameObject::Create("MapBG")->AddComponent<engine::SpriteRenderer>();
        map->sprite = engine::Resources::LoadSprite("MapBG/Stage1");
        map->sortingOrder = -100;
        map->transform()->SetLocalScale({2.75f, 2.75f, 1});

        // Pets and monsters spread over the field, a few kinds as in a battle.
        const char* kinds[] = {"PetSpriteAsset/BrownMushroom", "PetSpriteAsset/RedRex", "Monster/Slime",
                               "Monster/Bat", "PetSpriteAsset/BlueBird"};
        uint32_t seed = 12345;
        auto unit = [&seed] {  // the same spread every run
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < kSprites; ++i) {
            auto* s = engine::GameObject::Create("unit" + std::to_string(i))->AddComponent<engine::SpriteRenderer>();
            s->sprite = engine::Resources::LoadSprite(kinds[i % 5]);
            float x = -10.0f + 20.0f * unit();
            float y = -4.5f + 8.0f * unit();
            s->transform()->SetPosition({x, y, 0});
            s->flipX = i % 2 == 0;
        }

        // The battle's top bar: icons with their numbers.
        engine::Canvas* canvas = engine::UI::CreateCanvas();
        for (int i = 0; i < kWidgets; ++i) {
            engine::Vector2 at{-1100.0f + 90.0f * static_cast<float>(i), 480.0f - 60.0f * static_cast<float>(i % 3)};
            engine::UI::CreateImage(canvas->transform(), "icon" + std::to_string(i), at, {80, 80},
                                    engine::Color::White(), "ItemIcon/" + std::to_string(10101 + i));
            engine::UI::CreateText(canvas->transform(), "count" + std::to_string(i), {at.x, at.y - 50}, {90, 30},
                                   std::to_string(1000 * i + 7), 24);
        }
        if (window) {
            engine::Canvas* front = engine::UI::CreateCanvas("WindowCanvas", 10);
            engine::UI::CreateImage(front->transform(), "Background", {0, 0}, {2340, 1110}, {0.08f, 0.09f, 0.12f, 1});
            engine::UI::CreateImage(front->transform(), "list", {0, -60}, {2200, 960}, {0.25f, 0.27f, 0.32f, 1});
            for (int i = 0; i < 27; ++i) {
                engine::Vector2 at{-960.0f + 240.0f * static_cast<float>(i % 9), 300.0f - 300.0f * static_cast<float>(i / 9)};
                engine::UI::CreateImage(front->transform(), "card" + std::to_string(i), at, {210, 270},
                                        {0.05f, 0.05f, 0.07f, 1});
                engine::UI::CreateImage(front->transform(), "face" + std::to_string(i), at, {190, 250},
                                        {0.12f, 0.13f, 0.18f, 1});
                engine::UI::CreateImage(front->transform(), "lock" + std::to_string(i), {at.x, at.y + 30}, {150, 150},
                                        engine::Color::White(), "UI/Lock");
                engine::UI::CreateText(front->transform(), "name" + std::to_string(i), {at.x, at.y - 110}, {190, 40},
                                       "Pet " + std::to_string(i), 28);
            }
        }
        engine->AdvanceFrames(2);  // start everything and upload the textures once
    }
};

void Measure(benchmark::State& state, bool window) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    engine::Log::SetStderr(false);
    BattleScene scene(width, height, window);
    if (scene.render->DriverKind() != engine::RenderDriverKind::Offscreen) {
        state.SkipWithError("no off-screen target");
        return;
    }
    // BENCH_DRAW_PNG=folder keeps a picture of the measured frame.
    if (const char* dir = std::getenv("BENCH_DRAW_PNG"))
        (void)scene.render->SaveScreenshot(std::string(dir) + (window ? "/window-" : "/draw-") + std::to_string(width) +
                                           ".png");
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        scene.render->RenderFrame();
        auto end = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
    }
    if (ms.empty()) return;
    double mean = 0;
    for (double v : ms) mean += v;
    mean /= static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    double p99 = ms[std::min(ms.size() - 1, static_cast<size_t>(std::ceil(0.99 * static_cast<double>(ms.size()))) - 1)];
    state.counters["mean_ms"] = mean;
    state.counters["p99_ms"] = p99;
    state.counters["mean_of_frame"] = mean / kFrameMs;
    state.counters["p99_of_frame"] = p99 / kFrameMs;
    engine::Log::SetStderr(true);
}

void DrawFrame(benchmark::State& state) { Measure(state, false); }
void DrawWindowFrame(benchmark::State& state) { Measure(state, true); }

// Both at the phone's full size and at a small window's.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({2340, 1110})->Args({1280, 608})->ArgNames({"w", "h"})->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
}
BENCHMARK(DrawFrame)->Apply(Sizes);
BENCHMARK(DrawWindowFrame)->Apply(Sizes);

}  // namespace
