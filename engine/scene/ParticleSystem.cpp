/*
 * Builds a particle node from a definition, steps its emitter in update and rebuilds the whole
 * quad list in draw. Both creators end in init, which must succeed before a node is handed out,
 * because draw uses the texture without checking it. The simulation stays in the emitter: draw
 * only reads its particles and turns each into a rotated, coloured quad.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

uint32_t nextSeed() {
    // Each system its own, fixed sequence: runs repeat exactly, and the
    // application's own random draws are left alone.
    static uint32_t seed = 1;
    return seed++;
}

// Clamps before scaling so that an out-of-range colour cannot wrap in the byte; adding 0.5 rounds
// to nearest, so 0.5 gives 127.5 + 0.5 = 128.
uint8_t channel(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

ParticleSystem* ParticleSystem::createWithDictionary(const ValueMap& record) {
    ParticleDefinition definition;
    if (!ParticleDefinition::fromValueMap(record, definition)) return nullptr;
    return createWithDefinition(definition);
}

ParticleSystem* ParticleSystem::createWithDefinition(const ParticleDefinition& definition) {
    auto* system = new ParticleSystem();
    // A failed init leaves m_texture null, so the destructor has nothing to release.
    if (!system->init(definition)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::init(const ParticleDefinition& definition) {
    // Its pixels load when it is first drawn, or behind the screen before.
    m_texture = TextureCache::getInstance()->addImageDeferred(definition.textureFileName);
    if (!m_texture) {
        log("Particle system not made: texture %s", definition.textureFileName.c_str());
        return false;
    }
    m_texture->retain();
    // The assignment replaces the whole emitter, so the definition has to be set after it.
    m_emitter = ParticleEmitter(nextSeed());
    m_emitter.setDefinition(definition);
    m_quads.reserve(size_t(definition.maxParticles));
    setBlendFunc(definition.blend);
    scheduleUpdate();
    return true;
}

ParticleSystem::~ParticleSystem() { safeRelease(m_texture); }

void ParticleSystem::update(float dt) {
    m_emitter.update(dt);
    if (m_autoRemoveOnFinish && m_emitter.isDone() && getParent()) {
        unscheduleUpdate();
        // Comes last because it may drop the last reference to this node.
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const Mat4& transform) {
    const std::vector<Particle>& particles = m_emitter.getParticles();
    if (particles.empty()) return;
    const bool premultiplied = m_texture->hasPremultipliedAlpha();
    const float opacity = getDisplayedOpacity() / 255.f;
    m_quads.clear();
    for (const Particle& p : particles) {
        const float a = p.color.a * opacity;
        // A premultiplied texture needs the colour scaled by the final alpha too: with a = 0.5,
        // red 1 is sent as 128.
        const float k = premultiplied ? a : 1.f;
        const Color4B color(channel(p.color.r * k), channel(p.color.g * k), channel(p.color.b * k), channel(a));
        const float half = p.size * 0.5f;
        // Negated so that positive degrees turn clockwise with y up: at 90, c is 0 and s is -half,
        // which puts the bottom-left corner at (x - half, y + half).
        const float radians = -p.rotation * 3.14159265f / 180.f;
        const float c = std::cos(radians) * half, s = std::sin(radians) * half;
        const float x = p.position.x, y = p.position.y;
        Quad q;
        q.bl = Renderer::makeVertex(transform, x - c + s, y - s - c, color, 0.f, 1.f);
        q.br = Renderer::makeVertex(transform, x + c + s, y + s - c, color, 1.f, 1.f);
        q.tl = Renderer::makeVertex(transform, x - c - s, y - s + c, color, 0.f, 0.f);
        q.tr = Renderer::makeVertex(transform, x + c - s, y + s + c, color, 1.f, 0.f);
        m_quads.push_back(q);
    }
    renderer.drawQuads(m_texture, m_quads.data(), int(m_quads.size()), blendForTexture(getBlendFunc(), premultiplied));
}

}  // namespace engine
