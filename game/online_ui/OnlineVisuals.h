// Pieces every online screen draws the same way: lengths in design pixels,
// the turning loading picture, and labels shrunk to fit a plate.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Label;
class Menu;
class Node;
class Ref;
}  // namespace engine
struct SFontDefinition;

constexpr const char* ONLINE_LOADING_PICTURE = "ui_main_loading.png";

// Which of CCustomUI's cap insets each online frame uses.
enum {
    ONLINE_INSETS_WELL = 2,       // "ui_common_9parts_beveled_down.png"
    ONLINE_INSETS_PANEL = 5,      // "ui_main_bubble_box.png"
    ONLINE_INSETS_AVATAR = 6,     // "ui_main_9parts_avatar_panel.png"
    ONLINE_INSETS_SCROLLBAR = 7,  // the scrollbar frames and thumbs
};

// Takes a display node out of the tree and forgets it.
template <class T>
void RemoveAndForget(T*& pcNode) {
    if (pcNode) pcNode->removeFromParent();
    pcNode = nullptr;
}

// A length of the 640 x 960 design in points.
float OnlinePx(float fDesignPixels);

// "ui_main_loading.png", turning forever by 45 degrees every 0.1 s; null
// when the picture is missing.
engine::Node* CreateLoadingPicture();

// A label of the text whose font size starts at the style's and drops by
// one until the label is no wider than fMaxWidth, or reaches 1.
engine::Label* CreateFittedLabel(const std::string& strText, const SFontDefinition& sFont, float fMaxWidth);

// The lists' offer to connect when the player is not linked: the wobbling
// Connect button fButtonDrop below the middle of pcParent, in pcMenu, and
// the message above it across the parent, its size brought down until it
// fits between the button and the parent's top.
void AddConnectPrompt(engine::Node* pcParent, engine::Menu* pcMenu, float fButtonDrop,
                      std::function<void(engine::Ref*)> onConnect, engine::Label*& pcLabel, engine::Node*& pcButton);
