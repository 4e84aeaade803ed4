// One headless fixed-step frame of the director (no drawing) over N nodes,
// each with a looping eased move and a looping tint, and every tenth with a
// repeating timer: the cost of the action manager, the scheduler and the
// frame bookkeeping a busy screen pays every frame.
#include <benchmark/benchmark.h>

#include "engine/action/EaseActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/action/TintActions.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

void BM_SceneFrame(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    director->setRenderer(nullptr);
    Application::getInstance()->setFrameSize(Size(640, 960));
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Node* n = Node::create();
        n->runAction(
            RepeatForever::create(Sequence::create(EaseSineInOut::create(MoveBy::create(0.5f, Vec2(10, 0))),
                                                   EaseSineInOut::create(MoveBy::create(0.5f, Vec2(-10, 0))))));
        n->runAction(
            RepeatForever::create(Sequence::create(TintTo::create(0.3f, 255, 0, 0), TintTo::create(0.3f, 0, 0, 255))));
        if (i % 10 == 0) n->schedule([](float) {}, "tick", 0.1f);
        scene->addChild(n);
    }
    director->stepFixedFrame();
    for (auto _ : state) director->stepFixedFrame();
    state.counters["nodes"] = static_cast<double>(count);
    director->reset();
}
BENCHMARK(BM_SceneFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
