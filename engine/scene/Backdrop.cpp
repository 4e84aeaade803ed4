/*
 * Draws a picture but leaves out the rectangles that other, opaque nodes cover, so those pixels
 * are not painted twice. At each draw the m_occluders callback lists nodes, hiddenRect turns each
 * that qualifies into a rectangle in the backdrop's own space, and RectCutter splits what remains
 * into pieces that become quads. The listed nodes are taken to be drawn over the backdrop; their
 * order is not checked here. The member vectors are scratch space, refilled at each draw.
 */
#include "engine/scene/Backdrop.h"

#include <algorithm>  // sort, unique, min, max
#include <cmath>      // fabs
#include <utility>    // pair

#include "engine/render/FrameGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawingScale.h"
#include "engine/scene/SpriteBatchNode.h"

namespace engine {

namespace {

// For a backdrop of 1024x1024 units this is an area of 256, a square of 16x16.
constexpr float kSmallestShare = 1.f / 4096.f;  // of the backdrop's area

// Whether the node and every ancestor are visible, and every batch above it
// draws with a blend that hides what is under it.
bool shownOpaquely(const Node* node) {
    for (const Node* at = node; at; at = at->getParent()) {
        if (!at->isVisible()) return false;
        const auto* batch = dynamic_cast<const SpriteBatchNode*>(at);
        // Covers only batches above the node; when the node itself is a batch, its own blend is
        // not judged here. The blend is first adapted to the batch texture's kind of alpha, since
        // that decides what is really drawn.
        if (batch && at != node &&
            !blendHidesWhatIsUnder(
                blendForTexture(batch->getBlendFunc(), batch->getTexture()->hasPremultipliedAlpha())))
            return false;
    }
    return true;
}

}  // namespace

Backdrop* Backdrop::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    auto* backdrop = new Backdrop();
    backdrop->autorelease();
    // The frame spans the whole texture, so draw handles a plain file and an atlas frame alike.
    const Rect whole(0.f, 0.f, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    backdrop->setSpriteFrame(SpriteFrame::create(texture, whole));
    return backdrop;
}

Backdrop* Backdrop::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) return nullptr;
    auto* backdrop = new Backdrop();
    backdrop->autorelease();
    backdrop->setSpriteFrame(frame);
    return backdrop;
}

// Gives the rectangle of the backdrop, in its own coordinates, that the node surely covers. When
// in doubt it answers false, which costs only some overdraw, whereas a rectangle too large would
// leave a hole in the picture. The climb through the ancestors comes last, after the cheaper
// tests.
bool Backdrop::hiddenRect(const Node* node, const Mat4& worldToBackdrop, Rect& out) const {
    Rect local;
    if (node->getDisplayedOpacity() != 255 || !node->getOpaqueRect(local) || !shownOpaquely(node)) return false;
    const Mat4 t = worldToBackdrop * node->getNodeToWorldTransform();
    // Turned or skewed, its rectangle is no longer one of ours.
    constexpr float kTurn = 1e-4f;
    // These two are the terms that mix x into y and y into x. A quarter turn is refused too,
    // although its outline would still be upright.
    if (std::fabs(t.m[1]) > kTurn || std::fabs(t.m[4]) > kTurn) return false;
    // With no turn left, scale and offset are enough. A mirrored node swaps the ends, hence the
    // min and fabs below: scale -1 and offset 50 take 0..10 to 50 and 40, giving a start of 40 and
    // a width of 10.
    const float x0 = t.m[0] * local.getMinX() + t.m[12], x1 = t.m[0] * local.getMaxX() + t.m[12];
    const float y0 = t.m[5] * local.getMinY() + t.m[13], y1 = t.m[5] * local.getMaxY() + t.m[13];
    out = Rect(std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0));
    return out.size.width > 0.f && out.size.height > 0.f;
}

void Backdrop::draw(Renderer& renderer, const Mat4& transform) {
    SpriteFrame* frame = getSpriteFrame();
    if (!frame) return;
    m_nodes.clear();
    if (m_occluders) m_occluders(m_nodes);
    const LocalQuad whole = spriteQuad(*frame, drawingContentScale(), isFlippedX(), isFlippedY());
    const Rect box(whole.bl.x, whole.bl.y, whole.br.x - whole.bl.x, whole.tl.y - whole.bl.y);
    m_hidden.clear();
    // An empty box is left out because its width and height are divisors further down.
    if (!m_nodes.empty() && box.size.width > 0.f && box.size.height > 0.f) {
        const Mat4 worldToBackdrop = getNodeToWorldTransform().inverse();
        // A small part saves fewer pixels than the pieces it cuts cost.
        const float smallest = box.size.width * box.size.height * kSmallestShare;
        Rect hidden;
        for (const Node* node : m_nodes) {
            if (!node || !hiddenRect(node, worldToBackdrop, hidden)) continue;
            // Clips to the backdrop first, so the smallest-part test weighs only the area really
            // saved, not what sticks out past the edges.
            const float x0 = std::max(hidden.getMinX(), box.getMinX()), x1 = std::min(hidden.getMaxX(), box.getMaxX());
            const float y0 = std::max(hidden.getMinY(), box.getMinY()), y1 = std::min(hidden.getMaxY(), box.getMaxY());
            if (x1 > x0 && y1 > y0 && (x1 - x0) * (y1 - y0) >= smallest)
                m_hidden.push_back(Rect(x0, y0, x1 - x0, y1 - y0));
        }
    }
    const Texture2D* texture = frame->getTexture();
    const bool premultiplied = texture->hasPremultipliedAlpha();
    const Color4B color = vertexColor(getDisplayedColor(), getDisplayedOpacity(), premultiplied);
    const BlendFunc blend = blendForTexture(getBlendFunc(), premultiplied);
    const Quad wholeQuad = Renderer::makeQuad(transform, whole, color);
    if (m_hidden.empty()) {
        renderer.drawQuads(texture, &wholeQuad, 1, blend);
        return;
    }
    // Also joins the rectangles in m_hidden in place. No pieces come out when the whole backdrop
    // is covered, and drawBackdrop is then called with a count of 0.
    m_cutter.cut(box, m_hidden, m_pieces);
    m_quads.clear();
    for (const Rect& piece : m_pieces) {
        // Fractions of the whole quad, from its left and its top.
        const LocalQuad part = quadPart(whole, (piece.getMinX() - box.getMinX()) / box.size.width,
                                        (piece.getMaxX() - box.getMinX()) / box.size.width,
                                        (box.getMaxY() - piece.getMaxY()) / box.size.height,
                                        (box.getMaxY() - piece.getMinY()) / box.size.height);
        m_quads.push_back(Renderer::makeQuad(transform, part, color));
    }
    renderer.drawBackdrop(texture, wholeQuad, m_quads.data(), int(m_quads.size()), blend);
}

void RectCutter::join(std::vector<Rect>& rects) {
    // Two rectangles on one run of x (or y) that touch become one; where the
    // runs differ by a rounding, the narrower run is kept, so the union
    // never claims more than both hide.
    constexpr float kSame = 1e-3f;
    auto near = [](float a, float b) { return std::fabs(a - b) <= kSame; };
    // Starts over after each join, because the grown rectangle may now match one that was passed
    // before. Each join removes a rectangle, so this ends.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i) {
            for (size_t j = i + 1; j < rects.size() && !joined; ++j) {
                const Rect &a = rects[i], &b = rects[j];
                const bool column = near(a.getMinX(), b.getMinX()) && near(a.getMaxX(), b.getMaxX()) &&
                                    a.getMaxY() >= b.getMinY() && b.getMaxY() >= a.getMinY();
                const bool row = near(a.getMinY(), b.getMinY()) && near(a.getMaxY(), b.getMaxY()) &&
                                 a.getMaxX() >= b.getMinX() && b.getMaxX() >= a.getMinX();
                if (!column && !row) continue;
                // Across the shared run the overlap is taken, along the other axis the full
                // extent. Near-duplicates match both ways and shrink to their overlap.
                const float x0 = column ? std::max(a.getMinX(), b.getMinX()) : std::min(a.getMinX(), b.getMinX());
                const float x1 = column ? std::min(a.getMaxX(), b.getMaxX()) : std::max(a.getMaxX(), b.getMaxX());
                const float y0 = row ? std::max(a.getMinY(), b.getMinY()) : std::min(a.getMinY(), b.getMinY());
                const float y1 = row ? std::min(a.getMaxY(), b.getMaxY()) : std::max(a.getMaxY(), b.getMaxY());
                rects[i] = Rect(x0, y0, x1 - x0, y1 - y0);
                rects.erase(rects.begin() + long(j));
                joined = true;
            }
        }
    }
}

// Cuts whole into horizontal bands at the hidden rectangles' edges and keeps the gaps in each
// band. With whole 0..100 both ways and x 20..50, y 30..60 hidden, the bands are 0..30, 30..60 and
// 60..100; the outer two stay in one piece and the middle one leaves x 0..20 and 50..100, four
// pieces in all.
void RectCutter::cut(const Rect& whole, std::vector<Rect>& hidden, std::vector<Rect>& out) {
    out.clear();
    join(hidden);
    // Band edges: wherever a hidden rectangle starts or ends inside whole.
    m_ys.clear();
    m_ys.push_back(whole.getMinY());
    m_ys.push_back(whole.getMaxY());
    for (const Rect& r : hidden) {
        if (r.getMinY() > whole.getMinY() && r.getMinY() < whole.getMaxY()) m_ys.push_back(r.getMinY());
        if (r.getMaxY() > whole.getMinY() && r.getMaxY() < whole.getMaxY()) m_ys.push_back(r.getMaxY());
    }
    std::sort(m_ys.begin(), m_ys.end());
    m_ys.erase(std::unique(m_ys.begin(), m_ys.end()), m_ys.end());
    for (size_t b = 0; b + 1 < m_ys.size(); ++b) {
        const float y0 = m_ys[b], y1 = m_ys[b + 1];
        // The hidden runs of x across the whole band, in order.
        m_runs.clear();
        for (const Rect& r : hidden) {
            // Since the edges inside whole are all band edges, a hidden rectangle spans a band
            // fully or not at all, and this test never meets a partial cover.
            if (r.getMinY() <= y0 && r.getMaxY() >= y1 && r.getMaxX() > whole.getMinX() &&
                r.getMinX() < whole.getMaxX()) {
                m_runs.emplace_back(std::max(r.getMinX(), whole.getMinX()), std::min(r.getMaxX(), whole.getMaxX()));
            }
        }
        std::sort(m_runs.begin(), m_runs.end());
        float x = whole.getMinX();
        for (const auto& run : m_runs) {
            if (run.first > x) out.push_back(Rect(x, y0, run.first - x, y1 - y0));
            // The max matters for overlapping runs: after 10..60, a run of 20..40 must not pull x
            // back, or a hidden stretch would be drawn.
            x = std::max(x, run.second);
        }
        if (whole.getMaxX() > x) out.push_back(Rect(x, y0, whole.getMaxX() - x, y1 - y0));
    }
    // A piece with the same run of x as the one just below it joins it.
    std::sort(out.begin(), out.end(), [](const Rect& a, const Rect& b) {
        // Sorting by the run of x first and then by y puts pieces that can be stacked next to each
        // other, so the single pass below finds them.
        if (a.getMinX() != b.getMinX()) return a.getMinX() < b.getMinX();
        if (a.getMaxX() != b.getMaxX()) return a.getMaxX() < b.getMaxX();
        return a.getMinY() < b.getMinY();
    });
    size_t kept = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        Rect& last = out[kept > 0 ? kept - 1 : 0];
        // The comparison is exact. Edges that differ by a rounding merely stay two pieces, which
        // cover the same area.
        if (kept > 0 && last.getMinX() == out[i].getMinX() && last.getMaxX() == out[i].getMaxX() &&
            last.getMaxY() == out[i].getMinY()) {
            last.size.height = out[i].getMaxY() - last.getMinY();
        } else {
            // Compacts in place: kept never runs ahead of i, so no piece is overwritten before it
            // has been read.
            out[kept++] = out[i];
        }
    }
    out.resize(kept);
}

}  // namespace engine
