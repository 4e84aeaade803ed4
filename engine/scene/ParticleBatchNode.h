// A parent for particle systems that share one texture. Like the sprite
// batch node it only holds the texture; everything beneath it draws with
// its blend function, which it takes from the first particle system added
// when none was set.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class ParticleSystem;
class Texture2D;

class ParticleBatchNode : public Node {
public:
    // Null with a log line when the texture cannot be had.
    static ParticleBatchNode* create(const std::string& file, int capacity = 500);
    static ParticleBatchNode* createWithTexture(Texture2D* texture, int capacity = 500);
    ~ParticleBatchNode() override;

    // Adds a system; the first one gives the batch its blend function
    // unless setBlendFunc was called.
    void addParticleSystem(ParticleSystem* system, int localZOrder = 0, int tag = INVALID_TAG);
    void setBlendFunc(const BlendFunc& blend) override;
    Texture2D* getTexture() const { return m_texture; }

    void visit(Renderer& renderer, const Mat4& parentTransform, bool parentDirty) override;

private:
    ParticleBatchNode() = default;

    Texture2D* m_texture = nullptr;
    bool m_blendChosen = false;
};

}  // namespace engine
