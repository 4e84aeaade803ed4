// A particle system node: the emitter of ParticleEmitter.h driven by the
// node's per-frame update and drawn as one textured quad per particle, in
// the node's own space. Built from a particle record (the property-list
// dictionary of 54 fields); the texture comes from the record's
// "textureFileName" through the texture cache. With auto-remove on, it
// removes itself from its parent once its duration is over and its last
// particle has died.
#pragma once

#include <vector>

#include "engine/base/Value.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleEmitter.h"

namespace engine {

class Texture2D;

class ParticleSystem : public Node {
public:
    // Null with a log line when the record is unusable or its texture missing.
    static ParticleSystem* createWithDictionary(const ValueMap& record);
    static ParticleSystem* createWithDefinition(const ParticleDefinition& definition);
    ~ParticleSystem() override;

    void setAutoRemoveOnFinish(bool remove) { m_autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    // Stops emitting; the living particles play out.
    void stopSystem() { m_emitter.stopEmitting(); }
    void resetSystem() { m_emitter.reset(); }
    // Still emitting, or still has particles to show.
    bool isActive() const { return !m_emitter.isDone(); }
    size_t getParticleCount() const { return m_emitter.getParticles().size(); }
    Texture2D* getTexture() const { return m_texture; }

    void update(float dt) override;
    void draw(Renderer& renderer, const Mat4& transform) override;
    bool drawsOwnPicture() const override { return true; }

private:
    ParticleSystem() = default;
    bool init(const ParticleDefinition& definition);

    ParticleEmitter m_emitter;
    Texture2D* m_texture = nullptr;
    bool m_autoRemoveOnFinish = false;
    std::vector<Quad> m_quads;  // reused every frame
};

}  // namespace engine
