// The glove that shows the player where a finger goes (the tutorial's
// drags, the desktop's drag hint): its position is the fingertip, the
// middle of the picture's top edge, so a finger put where it points lands
// on the cell it means.
#pragma once

namespace engine {
class Sprite;
}

constexpr const char* GLOVE_FRAME = "ui_main_icon_glove.png";

// Null (logged by the sprite cache) when the picture is missing.
engine::Sprite* CreateGlove();
