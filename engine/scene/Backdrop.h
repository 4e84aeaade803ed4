// Backdrop: a sprite drawn first, under pictures that hide parts of it. On
// every draw it asks for the nodes in front of it that may; each one shown
// at full opacity with an opaque part (Node::getOpaqueRect) and no turn
// against the backdrop leaves that part out, so software GL does not paint
// those pixels twice. The nodes must draw after the backdrop in the same
// frame and tree, and outside any clip, or the part left out stays unpainted.
//
//   Backdrop* background = Backdrop::create("tex_bg.pvr.ccz");
//   background->setOccluders([board](std::vector<const Node*>& out) { board->CollectCover(out); });
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Cuts a rectangle into the parts that none of a set of rectangles covers:
// pieces that do not overlap, bands of y with one run of x each, a piece
// running on with the same x as the one below it joined to it. Hidden
// rectangles that touch along a side are joined first (hidden changes so).
// Reuses its buffers.
class RectCutter {
public:
    void cut(const Rect& whole, std::vector<Rect>& hidden, std::vector<Rect>& out);

private:
    static void join(std::vector<Rect>& rects);

    std::vector<float> m_ys;
    std::vector<std::pair<float, float>> m_runs;
};

class Backdrop : public Sprite {
public:
    using Occluders = std::function<void(std::vector<const Node*>&)>;

    // The whole picture file; null with a log line when it cannot be had.
    static Backdrop* create(const std::string& file);
    static Backdrop* createWithSpriteFrameName(const std::string& frameName);
    void setOccluders(Occluders occluders) { m_occluders = std::move(occluders); }

    void draw(Renderer& renderer, const Mat4& transform) override;

    // The rectangle of node's opaque part in the backdrop's space, when it
    // hides the backdrop there now.
    bool hiddenRect(const Node* node, const Mat4& worldToBackdrop, Rect& out) const;

private:
    Backdrop() = default;

    Occluders m_occluders;
    // Reused each frame, so steady frames allocate nothing.
    std::vector<const Node*> m_nodes;
    std::vector<Rect> m_hidden;
    std::vector<Rect> m_pieces;
    std::vector<Quad> m_quads;
    RectCutter m_cutter;
};

}  // namespace engine
