// test-label: render
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/render/PngCodec.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/Scene.h"
#include "engine/storage/AtomicFile.h"
#include "support/LogCapture.h"
#include "support/RenderTestContext.h"
#include "support/ScratchDirectory.h"

using namespace engine;
using engine_test::RenderTestContext;

namespace {

// The step for the tests that call update() themselves; the first test leaves the stepping to the
// director.
constexpr float kFrame = 1.f / 60.f;

// The portal flash: a 0.25 s burst of short-lived particles.
ValueMap burst(const std::string& texture) {
    ValueMap r;
    r["maxParticles"] = Value(12);
    r["blendFuncSource"] = Value(770);
    r["blendFuncDestination"] = Value(1);
    r["duration"] = Value(0.25f);
    r["emissionRate"] = Value(60.f);
    r["particleLifespan"] = Value(0.15f);
    r["particleLifespanVariance"] = Value(0.1f);
    // Start and finish are both opaque white, so a particle doesn't fade with age and litPixels()
    // can count it at any moment of its life.
    for (const char* c : {"startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha", "finishColorRed",
                          "finishColorGreen", "finishColorBlue", "finishColorAlpha"}) {
        r[c] = Value(1.f);
    }
    r["startParticleSize"] = Value(40.f);
    r["finishParticleSize"] = Value(40.f);
    r["emitterType"] = Value(0);
    r["textureFileName"] = Value(texture);
    return r;
}

// Gives each test its own scratch directory with a white 4 x 4 PNG, which the system loads by path
// as it would a real texture. The texture cache is destroyed after each test, so no test finds a
// texture that another one loaded.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<uint8_t> white(4 * 4 * 4, 255), png;
        ASSERT_TRUE(encodePng(white.data(), 4, 4, true, png));
        ASSERT_TRUE(writeFileAtomically(texture, png.data(), png.size()));
    }
    void TearDown() override { TextureCache::destroyInstance(); }

    // Lit pixels of what the window shows now.
    static int litPixels() {
        std::vector<uint8_t> rgba(RenderTestContext::WIDTH * RenderTestContext::HEIGHT * 4);
        // Reads back the framebuffer bound at the moment of the call, so it must follow a drawn
        // frame.
        glReadPixels(0, 0, RenderTestContext::WIDTH, RenderTestContext::HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        int lit = 0;
        // Goes pixel by pixel, four bytes at a time, and tests red alone, which is enough for
        // white particles on black. Each comparison adds 0 or 1.
        for (size_t i = 0; i < rgba.size(); i += 4) lit += rgba[i] > 64;
        return lit;
    }

    // Must stay declared before texture, whose initialiser calls dir.file(): members are
    // initialised in the order of declaration.
    ScratchDirectory dir;
    const std::string texture = dir.file("par_portal_pass.png");
};

}  // namespace

TEST_F(ParticleSystemTest, EmitsThenEndsAndRemovesItselfInTheDirectorsFrames) {
    ASSERT_RENDER_CONTEXT();
    ParticleSystem* system = ParticleSystem::createWithDictionary(burst(texture));
    ASSERT_NE(system, nullptr);
    system->setAutoRemoveOnFinish(true);
    system->setPosition(128, 128);
    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(system->getTexture());
    batch->addParticleSystem(system);
    EXPECT_EQ(batch->getBlendFunc(), (BlendFunc{770, 1})) << "the first system's blend";
    // Balanced by release() at the end of the test. Without it, leaving the batch could free the
    // system while the checks still use it.
    system->retain();  // to look at it after it left

    // The real path: a running scene, the director's fixed-step frames drawing through our renderer.
    Director* director = Director::getInstance();
    // The application is shared between tests, so its frame size is kept here and put back at the
    // end.
    const Size frameSize = Application::getInstance()->getFrameSize();
    Application::getInstance()->setFrameSize(Size(RenderTestContext::WIDTH, RenderTestContext::HEIGHT));
    Scene* scene = Scene::create();
    scene->addChild(batch);
    director->runWithScene(scene);
    director->setRenderer(&context.renderer());
    // 0.1 s, well inside the 0.25 s of emission.
    for (int i = 0; i < 6; ++i) director->stepFixedFrame();
    EXPECT_GT(system->getParticleCount(), 0u);
    // A single 40 x 40 square covers 1600 pixels at one pixel a point, so 400 leaves a wide
    // margin.
    EXPECT_GT(litPixels(), 400) << "particles 40 points across at the centre";

    // Counts on from the six frames already drawn, so that the limits below are measured from the
    // start of the burst. The cap of 120 makes a system that never leaves fail the checks instead
    // of looping for ever.
    int frames = 6;
    while (system->getParent() && frames < 120) {
        director->stepFixedFrame();
        ++frames;
    }
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    // Duration 0.25 s plus the longest life 0.25 s: gone by 0.5 s, and not before 0.25 s.
    EXPECT_GE(frames, 15);
    // 0.5 s is 30 frames; two more allow for rounding and for the frame in which the removal
    // happens.
    EXPECT_LE(frames, 32);
    // Draws once more after the removal, so the pixels counted next come from a frame without the
    // system.
    director->stepFixedFrame();
    EXPECT_EQ(litPixels(), 0);
    // Takes the test's renderer away from the shared director before the director is reset, so
    // later frames can't draw through it.
    director->setRenderer(nullptr);
    director->reset();
    Application::getInstance()->setFrameSize(frameSize);
    system->release();
}

TEST_F(ParticleSystemTest, WithoutAutoRemoveItStaysAndCanRestart) {
    ASSERT_RENDER_CONTEXT();
    ParticleSystem* system = ParticleSystem::createWithDictionary(burst(texture));
    ASSERT_NE(system, nullptr);
    Node* root = Node::create();
    root->addChild(system);
    // One second, twice the 0.5 s in which the burst and its last particle must end.
    for (int i = 0; i < 60; ++i) system->update(kFrame);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParent(), root);
    system->resetSystem();
    // Two steps earn about two particles, and 0.033 s is shorter than the shortest life, 0.15 -
    // 0.1 = 0.05 s, so some must still be alive.
    system->update(kFrame * 2.f);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, UnusableRecordsOrTexturesGiveNoSystemAndALogLine) {
    // Each record has a single defect: this one names a file that was never written, the other
    // allows no particles.
    ValueMap noTexture = burst(dir.file("absent.png"));
    ValueMap empty = burst(texture);
    empty["maxParticles"] = Value(0);
    for (const ValueMap* record : {&noTexture, &empty}) {
        engine_test::LogCapture log;
        EXPECT_EQ(ParticleSystem::createWithDictionary(*record), nullptr);
        EXPECT_FALSE(log.empty());
    }
}
