// The one GLES 2.0 renderer. Nodes hand it geometry already transformed to
// world space; it collects consecutive triangles that share texture, blend
// function and shader into one vertex buffer and issues one draw call per
// run. Anything that changes GL state (clipping, render targets, the end of
// a frame) flushes first. Needs a current GL context for its whole life.
//
// Software GL pays for every pixel written, so the renderer writes each as
// few times as it can: a run of opaque geometry (opaque texture, vertex
// alpha 255, a blend that then ignores what is under it) draws with
// blending off; the frame's colour clear is skipped when its first quad is
// opaque and covers the viewport; the stencil is cleared only when a clip
// is about to use it.
//
//   renderer.beginFrame(projection, 720, 1280);
//   scene->visit(renderer, Mat4::IDENTITY, false);  // nodes call drawQuads() etc.
//   renderer.endFrame();                      // getDrawCallCount() is final
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/base/Types.h"

namespace engine {

class Texture2D;
struct LocalQuad;

// One vertex in world space. Colours multiply the texel; they are used as
// given, so a premultiplied texture wants a premultiplied colour.
struct Vertex {
    float x = 0.f, y = 0.f;
    Color4B color;
    float u = 0.f, v = 0.f;
};

// Corners of one quad: bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex bl, br, tl, tr;
};

// The fragment programs the renderer owns.
enum class ShaderKind : uint8_t {
    TEXTURE_COLOR,  // texel * vertex colour
    // As TEXTURE_COLOR, but discards fragments whose alpha is at or below
    // the threshold of the clip being masked (clipping stencils).
    TEXTURE_COLOR_ALPHA_TEST,
};

// The blend to draw a premultiplied texture with when a node asks for
// blend: a source factor of src-alpha would apply alpha twice, so it becomes
// one (vertex colours being premultiplied too). Others stand as they are.
BlendFunc blendForTexture(const BlendFunc& blend, bool premultipliedTexture);

// Over a source alpha of 1 the blend gives the source whatever lies under
// it, so opaque geometry drawn with it hides what is under it.
bool blendHidesWhatIsUnder(const BlendFunc& blend);

// The vertex colour for a tint and an opacity, premultiplied when asked.
Color4B vertexColor(const Color3B& color, uint8_t opacity, bool premultiplied);

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a frame: sets the viewport and default state, and resets the
    // draw-call counter. The clear to the clear colour follows, unless the
    // first thing drawn hides the whole frame.
    void beginFrame(const Mat4& projection, int viewportWidthPixels, int viewportHeightPixels);
    // Flushes the batch; the frame's draw calls become getDrawCallCount().
    void endFrame();
    // Draw calls of the last finished frame.
    int getDrawCallCount() const { return m_lastFrameDrawCalls; }
    // Fill of the last finished frame, in screens: the pixels its triangles
    // cover inside their target (stencil masks too, clears not), over the
    // screen's pixels. Software GL's frame time follows it.
    double getFilledScreens() const { return m_lastFrameFilledScreens; }
    // One draw call of a frame, for finding what fills it.
    struct DrawRecord {
        const Texture2D* texture;  // null: the white texture of solid shapes
        BlendFunc blend;
        int triangles;
        double screens;  // as getFilledScreens(), this draw alone
        bool mask;       // drawn into a clip's stencil
    };
    // While on, each frame keeps its draws; getLastFrameDraws() gives the
    // last finished frame's (textures valid while they live).
    void setDrawRecording(bool on) { m_recordDraws = on; }
    const std::vector<DrawRecord>& getLastFrameDraws() const { return m_lastFrameDraws; }
    void setClearColor(const Color4F& color) { m_clearColor = color; }
    const Mat4& getProjection() const { return m_projection; }

    // Textured geometry. A null texture draws with a white texel, so solid
    // shapes of one blend function batch with each other.
    void drawQuads(const Texture2D* texture, const Quad* quads, int count, const BlendFunc& blend,
                   ShaderKind shader = ShaderKind::TEXTURE_COLOR);
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, const BlendFunc& blend, ShaderKind shader = ShaderKind::TEXTURE_COLOR);

    // A backdrop drawn as pieces of whole, which leave out only what opaque
    // pictures drawn later in the frame hide: the frame's colour clear is
    // settled as if whole were drawn.
    void drawBackdrop(const Texture2D* texture, const Quad& whole, const Quad* pieces, int count,
                      const BlendFunc& blend);

    // Solid colour, for colour layers and draw nodes: rect and points are in
    // the node's space and go through transform. The colour is used as given
    // (straight colours want BlendFunc::ALPHA_NON_PREMULTIPLIED).
    void drawSolidRect(const Mat4& transform, const Rect& rect, const Color4B& color, const BlendFunc& blend);
    // A simple polygon (convex or not, no self-crossing), filled by ear clipping.
    void drawSolidPolygon(const Mat4& transform, const Vec2* points, int count, const Color4B& color,
                          const BlendFunc& blend);

    // Issues the pending batch now.
    void flush();

    // Batch nodes draw everything beneath them with their own blend function:
    // while an override is pushed, it replaces the blend of every draw.
    void pushBlendOverride(const BlendFunc& blend) { m_blendOverrides.push_back(blend); }
    void popBlendOverride() {
        if (!m_blendOverrides.empty()) m_blendOverrides.pop_back();
    }

    // Stencil clipping, nestable. Between beginClipMask and beginClipContent
    // the stencil shape is drawn: it marks the stencil and nothing else (with
    // an alpha threshold below 1, only where its alpha is above it). Then the
    // content draws only inside the mask, or only outside it when inverted.
    void beginClipMask(bool inverted, float alphaThreshold);
    void beginClipContent();
    void endClip();

    // Render targets (framebuffer objects). Push flushes, binds framebuffer,
    // sets its viewport and projection; pop flushes and restores the previous.
    void pushRenderTarget(uint32_t framebuffer, int widthPixels, int heightPixels, const Mat4& projection);
    void popRenderTarget();

    // After the GL context was lost and made anew: rebuilds programs and
    // buffers (textures are the texture cache's job).
    void recreateGLObjects();

    // Software GL builds code for each program and GL state on its first
    // draw (10-20 ms each on llvmpipe). This draws one pixel in every
    // program, blend, clip and texture-sampling state the game uses, into
    // the bound framebuffer, then clears it: outside a frame, so that no
    // play frame pays. Again after recreateGLObjects().
    void warmUp();
    // The same draws, one at the start of each frame from the next on,
    // while a screen that needs few of them stands (the title): what its
    // first frame needs it builds itself, the rest is ready before play.
    void warmUpBehind();

    // Helper for nodes: (x, y) through transform, as a vertex.
    static Vertex makeVertex(const Mat4& transform, float x, float y, const Color4B& color, float u, float v);
    // A quad of a node's picture (FrameGeometry.h) through transform.
    static Quad makeQuad(const Mat4& transform, const LocalQuad& q, const Color4B& color);

private:
    struct Program {
        uint32_t id = 0;
        int projectionLocation = -1;
        int samplerLocation = -1;
        int thresholdLocation = -1;
        bool linkTried = false;  // linked on first use, once
    };
    struct Target {
        uint32_t framebuffer;
        int width, height;
        Mat4 projection;
        // Stencil bits that may be set, so a clip using one must clear it first.
        uint32_t stencilDirty = ~0u;
    };

    // One warm-up pixel: a texture-sampling kind (the last is the white
    // texture of solid shapes), a blend, and how it is clipped.
    enum class WarmUpClip : uint8_t { NONE, ALPHA_MASK, CONTENT };
    struct WarmUpDraw {
        int kind;
        BlendFunc blend;
        WarmUpClip clip;
    };
    static std::vector<WarmUpDraw> warmUpDraws();
    void drawWarmUp(const WarmUpDraw& draw);

    void createGLObjects();
    void destroyGLObjects();
    // A run of geometry waiting to be drawn with one state.
    struct Batch {
        uint32_t texture = 0;
        const Texture2D* textureObject = nullptr;
        BlendFunc blend;
        ShaderKind shader = ShaderKind::TEXTURE_COLOR;
        bool opaque = false;  // every draw in it hides what is under it
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
        std::vector<Rect> boxes;  // the bounds of each draw in it
    };
    // The batch the next vertexCount vertices of this state, covering box,
    // join: an earlier one of the same state when nothing waiting after it
    // overlaps box (so drawing them earlier changes no pixel), else a new one.
    Batch& batchFor(const Texture2D* texture, const BlendFunc& blend, ShaderKind shader, int vertexCount, bool opaque,
                    const Rect& box);
    void drawBatch(Batch& batch);
    const BlendFunc& effectiveBlend(const BlendFunc& requested) const;
    // Clears the colour unless the frame's first quad covers it opaquely.
    void settleColorClear(bool covered);
    bool coversViewport(const Quad& quad) const;
    // Pixels the pending batch's triangles cover inside the bound target.
    double batchCoverage(const Batch& batch) const;
    void clearStencilBit(uint32_t bit);
    void applyTarget(const Target& target);
    void applyStencilForContent();
    // The program of a kind, linked the first time it is asked for.
    Program& programFor(ShaderKind shader);

    Program m_programs[2];
    uint32_t m_vertexBuffer = 0;
    uint32_t m_indexBuffer = 0;
    uint32_t m_whiteTexture = 0;

    // Batches waiting, in draw order: the first m_pendingBatches of
    // m_batches (the rest keep their capacity for later frames).
    std::vector<Batch> m_batches;
    size_t m_pendingBatches = 0;

    Mat4 m_projection;
    Color4F m_clearColor{0.f, 0.f, 0.f, 1.f};
    std::vector<Target> m_targets;
    int m_drawCalls = 0;
    int m_lastFrameDrawCalls = 0;
    double m_filledPixels = 0.0;
    double m_lastFrameFilledScreens = 0.0;
    bool m_recordDraws = false;
    std::vector<DrawRecord> m_frameDraws, m_lastFrameDraws;
    bool m_inFrame = false;
    bool m_colorClearPending = false;

    std::vector<BlendFunc> m_blendOverrides;

    std::vector<WarmUpDraw> m_warmUpBehind;  // still to draw, next at the back

    // Clipping: each level owns one stencil bit; m_clipInverted per level.
    std::vector<bool> m_clipInverted;
    float m_alphaThreshold = 1.f;
    bool m_drawingMask = false;
    // Polygon filling reuses these, so steady frames allocate nothing.
    std::vector<uint16_t> m_ringScratch;
    std::vector<uint16_t> m_triangleScratch;
    std::vector<Vertex> m_vertexScratch;
};

}  // namespace engine
