// A parent for sprites that share one texture. Drawing batches by itself,
// so this node only holds the texture and draws everything beneath it with
// its own blend function. A child with another texture still draws, but
// breaks the batch into more draw calls.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class SpriteBatchNode : public Node {
public:
    // The texture of file through the texture cache; null with a log line
    // when it cannot be had. capacity is a hint for the expected children.
    static SpriteBatchNode* create(const std::string& file, int capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, int capacity = 29);
    ~SpriteBatchNode() override;

    Texture2D* getTexture() const { return m_texture; }
    void visit(Renderer& renderer, const Mat4& parentTransform, bool parentDirty) override;

private:
    SpriteBatchNode() = default;

    Texture2D* m_texture = nullptr;
};

}  // namespace engine
