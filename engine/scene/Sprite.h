// Sprite: one picture, the whole of a texture or a sprite frame of an atlas,
// tinted by its displayed colour and opacity. Its content size is the
// untrimmed picture in points; the anchor starts at the centre.
//
//   Sprite* button = Sprite::createWithSpriteFrameName("button_round.png");
//   button->setColor(Color3B(0, 255, 255));
#pragma once

#include <string>

#include "engine/render/FrameGeometry.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // A sprite with no picture (draws nothing) until it gets a frame.
    static Sprite* create();
    // The whole picture file (PNG or texture container), through the texture cache.
    static Sprite* create(const std::string& file);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // rect in texture pixels, origin top-left; a zero rect means the whole texture.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect = Rect(), bool rotated = false);
    // Each returns null (with a log line) when its picture cannot be had.

    ~Sprite() override;

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return m_frame; }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame == m_frame; }
    Texture2D* getTexture() const;
    // A new rectangle of the same texture (pixels, origin top-left).
    void setTextureRect(const Rect& rect, bool rotated = false);
    Rect getTextureRect() const;

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    void draw(Renderer& renderer, const Mat4& transform) override;
    bool drawsOwnPicture() const override { return true; }
    bool getOpaqueRect(Rect& out) const override;

protected:
    Sprite();
    void updateGeometry();

private:
    SpriteFrame* m_frame = nullptr;
    LocalQuad m_quads[8];
    int m_quadCount = 0;
    bool m_flipX = false;
    bool m_flipY = false;
};

}  // namespace engine
