// The neon boxes every HUD screen is built from: a rounded three-layer
// frame (dark surfacer, white line, coloured glow) with a title picture in
// its upper half and a number or a picture in its lower half, and the
// jump and flash its number makes when it changes.
#pragma once

#include "engine/base/Types.h"

namespace engine {
class BitmapLabel;
class Node;
class Sprite;
}  // namespace engine

namespace hud {

// A three-layer neon frame of the size at the position, scaled by scale;
// returns its surfacer, null when a part is missing.
engine::Node* AddNeonFrame(engine::Node* parent, const engine::Size& size, const engine::Vec2& position, float scale,
                           const engine::Color3B& glow);
// A box holder added to the parent; its surfacer comes back in surfacer.
engine::Node* CreateNeonBoxHolder(engine::Node* parent, engine::Node*& surfacer, const engine::Color3B& colour);
void CreateNeonBoxDetailInfo(engine::Node* holder, const char* mainPicture, const char* glowPicture,
                             const engine::Color3B& colour, engine::Sprite** mainOut = nullptr,
                             engine::Sprite** glowOut = nullptr);
engine::BitmapLabel* CreateNeonBoxDetailBMFont(engine::Node* holder, const engine::Color3B& colour);
engine::Sprite* CreateNeonBoxDetailSprite(engine::Node* holder);

// A box's number jumps when it changes (not again while it still jumps),
// and its surfacer flashes.
void Boink(engine::Node* node);
void FlashSurfacer(engine::Node* surfacer);

}  // namespace hud
