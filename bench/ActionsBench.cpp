// One frame of action stepping (no renderer) for a scene of 1,000 nodes, each looping a
// five-member sequence: move, scale, rotate, delay and a callback. Reports ns per node per frame.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kNodes = 1000;

void actionsFrame(benchmark::State& state) {
    using namespace eng;
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop(1 / 60.f);
    long calls = 0;
    for (int i = 0; i < kNodes; ++i) {
        auto node = Node::create();
        node->setPosition(static_cast<float>(i % 40) * 20, static_cast<float>(i / 40) * 20);
        scene->addChild(node);
        // Staggered durations so rounds end on different frames, as in a real scene.
        const float f = 1 + static_cast<float>(i % 7) * 0.1f;
        node->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(0.5f * f, {10, 5}), ScaleTo::create(0.3f * f, 1.2f), RotateBy::create(0.4f * f, 90),
            DelayTime::create(0.2f * f), CallFunc::create([&calls] { ++calls; }))));
    }
    for (auto _ : state) Director::getInstance()->mainLoop(1 / 60.f);
    benchmark::DoNotOptimize(calls);
    // Seconds per node and frame, printed with an SI prefix (e.g. "21ns").
    state.counters["per_node"] = benchmark::Counter(static_cast<double>(state.iterations()) * kNodes,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Director::destroyInstance();
}

BENCHMARK(actionsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
