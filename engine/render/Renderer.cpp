/*
 * Turns quads, meshes and solid shapes into batched OpenGL ES draws, and keeps the stack of render
 * targets and the stencil bits that clip nested content. Draw calls append already transformed
 * vertices to a few waiting batches through batchFor, and flush sends these to GL in order through
 * drawBatch. A batch takes the projection, framebuffer, stencil state and alpha threshold in force
 * when it is flushed, not when it was filled, so each method that changes one of them flushes
 * first. A frame runs from beginFrame to endFrame, and its colour clear is held back until the
 * first draw shows whether it is needed at all.
 */
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>  // min, max
#include <cmath>      // fabs
#include <cstddef>    // offsetof, for vertex attributes

#include "engine/base/Log.h"
#include "engine/render/FrameGeometry.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// These slots are bound to the attribute names in linkProgram and used again for the vertex
// pointers in drawBatch, so every program reads one vertex layout.
constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kColorAttribute = 1;
constexpr GLuint kTexCoordAttribute = 2;
// Indices are 16-bit, so one batch holds at most this many vertices.
constexpr int kMaxBatchVertices = 65532;
// Each nested clip owns one stencil bit, and the masks used here are eight bits wide (0xFF).
constexpr int kMaxClipLevels = 8;
// Batches that wait together, and the draws looked past to join one.
constexpr size_t kMaxPendingBatches = 8;
// Counts boxes, not batches: every draw looked past costs an overlap test, so this bounds the
// search in batchFor.
constexpr size_t kMaxBoxesPassed = 64;

const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kTextureColorShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// A discarded fragment never reaches the stencil test, so a mask drawn with this program sets its
// bit only where the picture's alpha is above the threshold.
const char* const kAlphaTestShader = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_threshold;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    vec4 color = v_color * texture2D(u_texture, v_texCoord);
    if (color.a <= u_threshold) discard;
    gl_FragColor = color;
}
)";

// A failed compile is only logged. The shader name is still returned, so the link fails as well
// and logs its own message.
GLuint compileShader(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log("Renderer: shader does not compile: %s", text);
    }
    return shader;
}

GLuint linkProgram(const char* fragmentSource) {
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute locations take effect at link time, so these bindings must come before
    // glLinkProgram.
    glBindAttribLocation(program, kPositionAttribute, "a_position");
    glBindAttribLocation(program, kColorAttribute, "a_color");
    glBindAttribLocation(program, kTexCoordAttribute, "a_texCoord");
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        log("Renderer: program does not link: %s", text);
    }
    return program;
}

// Twice the signed area of triangle o, a, b: positive when it turns counter-clockwise. For (0,0),
// (1,0), (0,1) it gives 1.
float cross(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Area of triangle abc clipped to [0, w] x [0, h] (Sutherland-Hodgman over
// the four edges; a triangle clipped by four lines has at most 7 corners).
double clippedTriangleArea(const Vec2& a, const Vec2& b, const Vec2& c, float w, float h) {
    // Most lie inside: their own area, without clipping.
    if (std::min({a.x, b.x, c.x}) >= 0.f && std::max({a.x, b.x, c.x}) <= w && std::min({a.y, b.y, c.y}) >= 0.f &&
        std::max({a.y, b.y, c.y}) <= h) {
        // The absolute value makes either winding count, so mirrored quads add area instead of
        // taking it away.
        return std::fabs((double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y)) * 0.5;
    }
    // Two buffers that swap roles: each edge reads the polygon from one and writes the clipped one
    // into the other. Eight slots leave room for the seven corners possible.
    Vec2 ring[2][8] = {{a, b, c}};
    int count = 3;
    int from = 0;
    for (int edge = 0; edge < 4 && count > 0; ++edge) {
        // Signed distance inside the edge: x, w - x, y, h - y.
        auto inside = [edge, w, h](const Vec2& p) {
            return edge == 0 ? p.x : edge == 1 ? w - p.x : edge == 2 ? p.y : h - p.y;
        };
        const Vec2* in = ring[from];
        Vec2* out = ring[1 - from];
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const Vec2& p = in[i];
            const Vec2& q = in[(i + 1) % count];
            const float dp = inside(p), dq = inside(q);
            if (dp >= 0.f) out[kept++] = p;
            // The side p-q crosses the edge, so the crossing point joins the ring. With dp = 3 and
            // dq = -1, t is 0.75. The divisor cannot be zero, because one distance is negative and
            // the other is not.
            if ((dp >= 0.f) != (dq >= 0.f)) {
                const float t = dp / (dp - dq);
                out[kept++] = Vec2(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t);
            }
        }
        count = kept;
        from = 1 - from;
    }
    // Shoelace sum over the clipped ring. A triangle wholly outside leaves count at 0 and so an
    // area of 0.
    double twice = 0.0;
    for (int i = 0; i < count; ++i) {
        const Vec2& p = ring[from][i];
        const Vec2& q = ring[from][(i + 1) % count];
        twice += double(p.x) * q.y - double(q.x) * p.y;
    }
    return std::fabs(twice) * 0.5;
}

// Expects a, b, c counter-clockwise. A point on a side counts as inside, so drawSolidPolygon will
// not cut an ear whose edge touches another corner.
bool insideTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    return cross(a, b, p) >= 0.f && cross(b, c, p) >= 0.f && cross(c, a, p) >= 0.f;
}

bool opaqueTexels(const Texture2D* texture) { return !texture || texture->isOpaque(); }  // null: white

bool opaqueVertices(const Vertex* vertices, int count) {
    for (int i = 0; i < count; ++i) {
        if (vertices[i].color.a != 255) return false;
    }
    return true;
}

bool opaqueQuads(const Quad* quads, int count) {
    for (int i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        // 255 has all eight bits set, so the AND stays 255 only when all four alphas are 255; a
        // single 254 makes it 254.
        if ((q.bl.color.a & q.br.color.a & q.tl.color.a & q.tr.color.a) != 255) return false;
    }
    return true;
}

// Side of the warm-up textures, one per way the game samples them:
// clamped with sides not a power of two, clamped, tiled (software GL builds
// code for each). Mipmapped sampling only follows a lost context, and its
// warm-up cost a mipmap generation of its own: it is built on first use.
constexpr int kSamplingKinds = 3;

}  // namespace

// Apart from DISABLE, the answer holds only for a source of full alpha: the destination factor is
// then 1 - 1 = 0 and the source factor 1. Callers therefore check opacity separately.
bool blendHidesWhatIsUnder(const BlendFunc& blend) {
    if (blend == BlendFunc::DISABLE) return true;
    return blend.dst == GL_ONE_MINUS_SRC_ALPHA && (blend.src == GL_ONE || blend.src == GL_SRC_ALPHA);
}

// Premultiplied texels already carry their alpha. With GL_SRC_ALPHA it would be applied twice:
// white at half alpha is stored as 0.5 and would add only 0.25.
BlendFunc blendForTexture(const BlendFunc& blend, bool premultipliedTexture) {
    if (premultipliedTexture && blend.src == GL_SRC_ALPHA) return BlendFunc{GL_ONE, blend.dst};
    return blend;
}

// Adding 127 before the division rounds to the nearest value: 200 at opacity 128 gives 25727 / 255
// = 100. At opacity 255 the colour comes out unchanged.
Color4B vertexColor(const Color3B& color, uint8_t opacity, bool premultiplied) {
    if (!premultiplied) return Color4B(color, opacity);
    const unsigned a = opacity;
    return Color4B(uint8_t((color.r * a + 127) / 255), uint8_t((color.g * a + 127) / 255),
                   uint8_t((color.b * a + 127) / 255), opacity);
}

// Needs a current GL context, as it creates GL objects at once. The batches are made here and
// reused for good, so their vectors keep the capacity they grow to.
Renderer::Renderer() {
    m_batches.resize(kMaxPendingBatches);
    m_batches[0].vertices.reserve(4096);
    m_batches[0].indices.reserve(6144);
    createGLObjects();
}

Renderer::~Renderer() { destroyGLObjects(); }

void Renderer::createGLObjects() {
    // The alpha-test program waits for its first use (programFor): the
    // first screen clips nothing by alpha, and every program compiled before
    // it shows is time the player waits.
    programFor(ShaderKind::TEXTURE_COLOR);
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    // Draws without a texture sample this single white texel. They can then use the ordinary
    // texture program, where white leaves the vertex colour as it is.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
    // Sampled like the atlases (one white texel reads white either way), so
    // a solid shape and a picture under one blend share one software-GL state.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

// Resetting each Program also forgets that a link was tried, so programFor builds it again if it
// is asked for later.
void Renderer::destroyGLObjects() {
    for (Program& program : m_programs) {
        if (program.id) glDeleteProgram(program.id);
        program = Program();
    }
    if (m_vertexBuffer) glDeleteBuffers(1, &m_vertexBuffer);
    if (m_indexBuffer) glDeleteBuffers(1, &m_indexBuffer);
    if (m_whiteTexture) glDeleteTextures(1, &m_whiteTexture);
    m_vertexBuffer = m_indexBuffer = m_whiteTexture = 0;
}

void Renderer::recreateGLObjects() {
    // The old names died with the old context; deleting them could hit new objects.
    for (Program& program : m_programs) program = Program();
    m_vertexBuffer = m_indexBuffer = m_whiteTexture = 0;
    // Waiting batches are dropped, not flushed, because the texture names they hold belong to the
    // lost context.
    m_pendingBatches = 0;
    createGLObjects();
}

// Lists the combinations of sampling, blend and clip state to draw once ahead of need. warmUp runs
// the whole list, while warmUpBehind spreads it over coming frames.
std::vector<Renderer::WarmUpDraw> Renderer::warmUpDraws() {
    // Textures are premultiplied, so pictures blend over (or, opaque, not at
    // all) or glow; solid shapes (colour layers, drawn shapes, clip
    // rectangles) send premultiplied colours too and never glow. A mask's
    // blend does not matter, as it writes no colour; clipped content does
    // not glow.
    const BlendFunc glow{GL_ONE, GL_ONE};
    const std::vector<BlendFunc> pictureBlends = {BlendFunc::DISABLE, BlendFunc::ALPHA_PREMULTIPLIED, glow};
    const std::vector<BlendFunc> solidBlends = {BlendFunc::DISABLE, BlendFunc::ALPHA_PREMULTIPLIED};
    std::vector<WarmUpDraw> draws;
    // Runs one step past the sampling kinds on purpose: the extra value, 3, stands for the white
    // texture, and drawWarmUp then makes no texture.
    for (int kind = 0; kind <= kSamplingKinds; ++kind) {
        const bool solid = kind == kSamplingKinds;  // the white texture of solid shapes
        const std::vector<BlendFunc>& blends = solid ? solidBlends : pictureBlends;
        for (const BlendFunc& blend : blends) draws.push_back({kind, blend, WarmUpClip::NONE});
        if (!solid) draws.push_back({kind, BlendFunc::ALPHA_PREMULTIPLIED, WarmUpClip::ALPHA_MASK});
        for (const BlendFunc& blend : blends) {
            if (blend.dst != GL_ONE) draws.push_back({kind, blend, WarmUpClip::CONTENT});
        }
    }
    return draws;
}

// Draws one pixel in the given state and puts the projection back. It must run outside a frame's
// own drawing, since it passes through the clip stack and flushes.
void Renderer::drawWarmUp(const WarmUpDraw& draw) {
    // A texture of the kind's sampling, made for the one draw (a few texels).
    Texture2D* texture = nullptr;
    if (draw.kind < kSamplingKinds) {
        const uint8_t pixels[3 * 3 * 4] = {};
        // A side of 3 is not a power of two. Side 2 is, which OpenGL ES 2.0 requires before a
        // texture may repeat.
        const int side = draw.kind == 0 ? 3 : 2;
        texture = Texture2D::createWithRGBA(pixels, side, side);
        if (!texture) return;
        texture->retain();
        if (draw.kind == 2) texture->setWrap(Texture2D::Wrap::REPEAT, Texture2D::Wrap::REPEAT);
    }
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const Mat4 projection = m_projection;
    // One unit is one pixel of the current viewport, so the unit quad below fills just its
    // bottom-left pixel.
    m_projection = Mat4::orthographic(0.f, float(viewport[2]), 0.f, float(viewport[3]), -1.f, 1.f);
    Quad pixel;
    // Alpha 128 keeps the batch from counting as opaque. Otherwise drawBatch would turn blending
    // off, and the listed blend would not be exercised.
    pixel.bl = Vertex{0.f, 0.f, Color4B(128, 128, 128, 128), 0.f, 0.f};
    pixel.br = Vertex{1.f, 0.f, Color4B(128, 128, 128, 128), 1.f, 0.f};
    pixel.tl = Vertex{0.f, 1.f, Color4B(128, 128, 128, 128), 0.f, 1.f};
    pixel.tr = Vertex{1.f, 1.f, Color4B(128, 128, 128, 128), 1.f, 1.f};
    // Flushing after each quad makes GL run the draw in the state set up so far, before the next
    // clip step changes it.
    auto one = [&](const BlendFunc& blend) {
        drawQuads(texture, &pixel, 1, blend);
        flush();
    };
    switch (draw.clip) {
        case WarmUpClip::NONE:
            one(draw.blend);
            break;
        case WarmUpClip::ALPHA_MASK:  // by alpha: the alpha-test program
            // A threshold below 1 makes batchFor choose the alpha-test program for the mask; the 1
            // used for clipped content below keeps the plain one.
            beginClipMask(false, 0.5f);
            one(draw.blend);
            endClip();
            break;
        case WarmUpClip::CONTENT:
            beginClipMask(false, 1.f);
            one(BlendFunc::ALPHA_PREMULTIPLIED);
            beginClipContent();
            one(draw.blend);
            endClip();
            break;
    }
    // Restored only after the flushes, since waiting quads would otherwise be drawn with the wrong
    // projection. The texture is released after them too, as a batch holds only a plain pointer to
    // it.
    m_projection = projection;
    if (texture) texture->release();
}

void Renderer::warmUp() {
    if (m_inFrame) {
        log("Renderer: warmUp() inside a frame does nothing");
        return;
    }
    flush();
    for (const WarmUpDraw& draw : warmUpDraws()) drawWarmUp(draw);
    // Everything on the list has now been drawn, so nothing is left for beginFrame to do piece by
    // piece.
    m_warmUpBehind.clear();
    glClearColor(m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
    // glClear obeys the stencil write mask, so all bits must be writable for the marks of the
    // warm-up clips to go.
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Queues the list instead of drawing it: each beginFrame takes one entry, which spreads the cost
// over many frames.
void Renderer::warmUpBehind() {
    m_warmUpBehind = warmUpDraws();
    std::reverse(m_warmUpBehind.begin(), m_warmUpBehind.end());  // taken from the back
}

Renderer::Program& Renderer::programFor(ShaderKind shader) {
    const bool alphaTest = shader == ShaderKind::TEXTURE_COLOR_ALPHA_TEST;
    Program& program = m_programs[alphaTest ? 1 : 0];
    if (!program.linkTried) {
        // Set before the result is known, so a program that fails to link is tried and logged
        // once, not at every draw.
        program.linkTried = true;
        program.id = linkProgram(alphaTest ? kAlphaTestShader : kTextureColorShader);
        program.projectionLocation = glGetUniformLocation(program.id, "u_projection");
        program.samplerLocation = glGetUniformLocation(program.id, "u_texture");
        // The plain program has no such uniform and gets -1, which drawBatch checks before setting
        // the threshold.
        program.thresholdLocation = glGetUniformLocation(program.id, "u_threshold");
    }
    return program;
}

void Renderer::beginFrame(const Mat4& projection, int viewportWidthPixels, int viewportHeightPixels) {
    if (!m_warmUpBehind.empty()) {
        // Outside the frame still, into its framebuffer: the frame's clear,
        // or the opaque picture that lets it skip the clear, covers the
        // pixel, and its first clip clears the stencil it set.
        drawWarmUp(m_warmUpBehind.back());
        m_warmUpBehind.pop_back();
        if (m_warmUpBehind.empty()) m_warmUpBehind.shrink_to_fit();
    }
    // Batches still waiting from before the frame are discarded. The counters below are reset
    // after the warm-up draw, so it does not show in the frame's figures.
    m_pendingBatches = 0;
    m_targets.clear();
    m_clipInverted.clear();
    m_blendOverrides.clear();
    m_drawingMask = false;
    m_drawCalls = 0;
    m_filledPixels = 0.0;
    m_frameDraws.clear();
    m_inFrame = true;
    // The bottom entry of the target stack is the window for the whole frame; endFrame measures
    // filled area against its size.
    Target screen{0, viewportWidthPixels, viewportHeightPixels, projection};
    applyTarget(screen);
    m_targets.push_back(screen);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    // The colour clear waits for the first draw, which may make it needless. The stencil is not
    // cleared here either: clearStencilBit does that when a clip needs it.
    m_colorClearPending = true;
}

// Decides the pending clear once per frame. It goes straight to GL while draws only wait in
// batches, so it lands under them even when called in the middle of a draw call.
void Renderer::settleColorClear(bool covered) {
    m_colorClearPending = false;
    if (covered) return;
    glClearColor(m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// True only when the quad is sure to paint every pixel of the current target. A wrong false costs
// one clear, while a wrong true would leave old pixels showing.
bool Renderer::coversViewport(const Quad& quad) const {
    if (m_targets.empty()) return false;
    const Target& target = m_targets.back();
    const float* p = m_projection.m;
    // Corners in the target's pixels (the projection is affine: w stays 1).
    Vec2 corner[4];
    const Vertex* vertices[4] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
    for (int i = 0; i < 4; ++i) {
        const float x = vertices[i]->x, y = vertices[i]->y;
        // Clip space runs from -1 to 1, so adding 1 and halving gives a fraction of the width: on
        // a target 800 wide, -1 maps to 0 and 1 to 800.
        corner[i].x = (p[0] * x + p[4] * y + p[12] + 1.f) * 0.5f * float(target.width);
        corner[i].y = (p[1] * x + p[5] * y + p[13] + 1.f) * 0.5f * float(target.height);
    }
    const Vec2 &bl = corner[0], &br = corner[1], &tl = corner[2], &tr = corner[3];
    // An axis-aligned rectangle (mirrored or not) reaching past every edge.
    constexpr float kSlack = 0.01f;
    // The slack forgives rounding in the transform only when testing that sides are straight; the
    // reach past the edges is tested exactly. Quads turned by a quarter fail here too.
    if (std::fabs(bl.x - tl.x) > kSlack || std::fabs(br.x - tr.x) > kSlack) return false;
    if (std::fabs(bl.y - br.y) > kSlack || std::fabs(tl.y - tr.y) > kSlack) return false;
    const float w = float(target.width), h = float(target.height);
    // The second alternative is the mirrored quad, whose right corners lie on the left. From -2 to
    // 801 covers a width of 800; from 1 to 801 does not.
    const bool coversX = (std::max(bl.x, tl.x) <= 0.f && std::min(br.x, tr.x) >= w) ||
                         (std::max(br.x, tr.x) <= 0.f && std::min(bl.x, tl.x) >= w);
    const bool coversY = (std::max(bl.y, br.y) <= 0.f && std::min(tl.y, tr.y) >= h) ||
                         (std::max(tl.y, tr.y) <= 0.f && std::min(bl.y, br.y) >= h);
    return coversX && coversY;
}

void Renderer::endFrame() {
    // A frame in which nothing was drawn still has to show the clear colour.
    if (m_colorClearPending) settleColorClear(false);
    // Must come before the figures are read, since drawBatch adds to the draw count and filled
    // area.
    flush();
    m_lastFrameDrawCalls = m_drawCalls;
    const double screenPixels =
        m_targets.empty() ? 0.0 : double(m_targets.front().width) * double(m_targets.front().height);
    // Filled area in whole screens: 960000 pixels drawn on an 800 x 600 window give 2.0, meaning
    // each pixel was painted twice on average.
    m_lastFrameFilledScreens = screenPixels > 0.0 ? m_filledPixels / screenPixels : 0.0;
    if (m_recordDraws) {
        // Until here each record holds pixels. The swap then publishes the list and hands the old
        // one back for beginFrame to empty.
        for (DrawRecord& draw : m_frameDraws) draw.screens = screenPixels > 0.0 ? draw.screens / screenPixels : 0.0;
        m_lastFrameDraws.swap(m_frameDraws);
    }
    m_inFrame = false;
    m_targets.clear();
}

// Callers flush or discard waiting batches first, because those would otherwise be drawn into the
// new framebuffer with its projection.
void Renderer::applyTarget(const Target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    m_projection = target.projection;
}

// The innermost override replaces whatever blend a draw asks for, so decisions about covering or
// batching must use this result and not the request.
const BlendFunc& Renderer::effectiveBlend(const BlendFunc& requested) const {
    return m_blendOverrides.empty() ? requested : m_blendOverrides.back();
}

namespace {

// Strict comparisons let boxes that only share an edge pass as separate: 0..10 and 10..20 do not
// overlap, so neighbouring tiles do not block each other.
bool overlaps(const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// Needs at least one vertex; the draw methods return earlier on empty input.
Rect boundsOf(const Vertex* vertices, int count) {
    float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].x);
        x1 = std::max(x1, vertices[i].x);
        y0 = std::min(y0, vertices[i].y);
        y1 = std::max(y1, vertices[i].y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace

// Finds a waiting batch the draw can join, newest first, or opens one. Joining an older batch
// moves the draw beneath the newer ones, so it is allowed only while its box overlaps none of
// theirs. The caller must add the box and vertices at once, or later draws could wrongly slip
// past.
Renderer::Batch& Renderer::batchFor(const Texture2D* texture, const BlendFunc& requestedBlend, ShaderKind shader,
                                    int vertexCount, bool opaque, const Rect& box) {
    const BlendFunc& blend = effectiveBlend(requestedBlend);
    // Inside a mask a threshold below 1 overrides the requested program, so drawing code needs no
    // knowledge of clipping.
    if (m_drawingMask && m_alphaThreshold < 1.f) shader = ShaderKind::TEXTURE_COLOR_ALPHA_TEST;
    const uint32_t name = texture ? texture->getName() : m_whiteTexture;
    size_t passed = 0;
    for (size_t i = m_pendingBatches; i-- > 0;) {
        Batch& batch = m_batches[i];
        if (batch.texture == name && batch.blend == blend && batch.shader == shader &&
            int(batch.vertices.size()) + vertexCount <= kMaxBatchVertices) {
            // Opacity does not split batches: one translucent draw makes the
            // whole run blend, which draws its opaque parts the same.
            batch.opaque = batch.opaque && opaque;
            return batch;
        }
        // A batch that matched but had no room is passed over like any other, so its boxes block
        // the way too.
        passed += batch.boxes.size();
        if (passed > kMaxBoxesPassed) break;
        bool blocked = false;
        for (const Rect& other : batch.boxes) blocked = blocked || overlaps(other, box);
        if (blocked) break;
    }
    // With no slot free all batches go out together, which keeps their order.
    if (m_pendingBatches == kMaxPendingBatches) flush();
    Batch& batch = m_batches[m_pendingBatches++];
    batch.texture = name;
    batch.textureObject = texture;
    batch.blend = blend;
    batch.shader = shader;
    batch.opaque = opaque;
    batch.vertices.clear();
    batch.indices.clear();
    batch.boxes.clear();
    return batch;
}

void Renderer::drawQuads(const Texture2D* texture, const Quad* quads, int count, const BlendFunc& blend,
                         ShaderKind shader) {
    if (count <= 0) return;
    // Comes first, because the opacity test and the texture name read below depend on the loaded
    // texture.
    if (texture) texture->loadDeferred();
    const bool opaque = opaqueTexels(texture) && opaqueQuads(quads, count);
    if (m_colorClearPending) {
        // Only the first quad is tested: it lies at the bottom, and the others merely paint over
        // it. With the alpha-test program pixels may be discarded, so that never counts as
        // covering.
        settleColorClear(opaque && shader == ShaderKind::TEXTURE_COLOR &&
                         blendHidesWhatIsUnder(effectiveBlend(blend)) && coversViewport(quads[0]));
    }
    while (count > 0) {
        // 65532 / 4 = 16383 quads at most per round, whose highest index, 65531, still fits 16
        // bits. Longer runs go on in another batch.
        const int chunk = count < kMaxBatchVertices / 4 ? count : kMaxBatchVertices / 4;
        // Reads the quad as four vertices in a row starting at bl, so Quad must hold its corners
        // side by side with nothing between them.
        Rect box = boundsOf(&quads[0].bl, 4);
        for (int i = 1; i < chunk; ++i) box = box.unionWithRect(boundsOf(&quads[i].bl, 4));
        Batch& batch = batchFor(texture, blend, shader, chunk * 4, opaque, box);
        batch.boxes.push_back(box);
        for (int i = 0; i < chunk; ++i) {
            const auto base = uint16_t(batch.vertices.size());
            const Quad& q = quads[i];
            batch.vertices.push_back(q.bl);
            batch.vertices.push_back(q.br);
            batch.vertices.push_back(q.tl);
            batch.vertices.push_back(q.tr);
            // Two triangles sharing the diagonal br-tl. For a quad starting at vertex 4 the
            // indices are 4, 5, 6 and 6, 5, 7.
            const uint16_t corners[6] = {base,
                                         uint16_t(base + 1),
                                         uint16_t(base + 2),
                                         uint16_t(base + 2),
                                         uint16_t(base + 1),
                                         uint16_t(base + 3)};
            batch.indices.insert(batch.indices.end(), corners, corners + 6);
        }
        quads += chunk;
        count -= chunk;
    }
}

// Judges the pending clear by the whole picture, since no single piece may cover the target. This
// relies on the pieces together painting all of whole; any gap would show what the framebuffer
// held before.
void Renderer::drawBackdrop(const Texture2D* texture, const Quad& whole, const Quad* pieces, int count,
                            const BlendFunc& blend) {
    if (m_colorClearPending) {
        if (texture) texture->loadDeferred();
        settleColorClear(opaqueTexels(texture) && opaqueQuads(&whole, 1) &&
                         blendHidesWhatIsUnder(effectiveBlend(blend)) && coversViewport(whole));
    }
    drawQuads(texture, pieces, count, blend);
}

// Takes vertices that are already transformed. A mesh is never tested for covering the target, so
// one drawn first in a frame always causes the clear.
void Renderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                             int indexCount, const BlendFunc& blend, ShaderKind shader) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    // A mesh is never split, as its indices may link any of its vertices, so one too big for a
    // batch is left out entirely.
    if (vertexCount > kMaxBatchVertices) {
        log("Renderer: %d vertices in one mesh, at most %d drawn", vertexCount, kMaxBatchVertices);
        return;
    }
    if (m_colorClearPending) settleColorClear(false);
    if (texture) texture->loadDeferred();
    const Rect box = boundsOf(vertices, vertexCount);
    Batch& batch = batchFor(texture, blend, shader, vertexCount,
                            opaqueTexels(texture) && opaqueVertices(vertices, vertexCount), box);
    batch.boxes.push_back(box);
    // The mesh's indices start at 0 and must be shifted past the vertices already in the batch:
    // with 100 there, index 2 becomes 102.
    const auto base = uint16_t(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertexCount) continue;  // a stray index would read past the mesh
        batch.indices.push_back(uint16_t(base + indices[i]));
    }
}

Quad Renderer::makeQuad(const Mat4& t, const LocalQuad& q, const Color4B& color) {
    Quad out;
    out.bl = makeVertex(t, q.bl.x, q.bl.y, color, q.uvBl.x, q.uvBl.y);
    out.br = makeVertex(t, q.br.x, q.br.y, color, q.uvBr.x, q.uvBr.y);
    out.tl = makeVertex(t, q.tl.x, q.tl.y, color, q.uvTl.x, q.uvTl.y);
    out.tr = makeVertex(t, q.tr.x, q.tr.y, color, q.uvTr.x, q.uvTr.y);
    return out;
}

// Applies the transform on the CPU, so shapes from nodes with different transforms can share one
// batch. z is taken as 0, and m[12] and m[13] are the translation.
Vertex Renderer::makeVertex(const Mat4& t, float x, float y, const Color4B& color, float u, float v) {
    Vertex out;
    out.x = t.m[0] * x + t.m[4] * y + t.m[12];
    out.y = t.m[1] * x + t.m[5] * y + t.m[13];
    out.color = color;
    out.u = u;
    out.v = v;
    return out;
}

// The null texture stands for the white texel, so all four texture coordinates can be 0.
void Renderer::drawSolidRect(const Mat4& transform, const Rect& rect, const Color4B& color, const BlendFunc& blend) {
    Quad quad;
    quad.bl = makeVertex(transform, rect.getMinX(), rect.getMinY(), color, 0.f, 0.f);
    quad.br = makeVertex(transform, rect.getMaxX(), rect.getMinY(), color, 0.f, 0.f);
    quad.tl = makeVertex(transform, rect.getMinX(), rect.getMaxY(), color, 0.f, 0.f);
    quad.tr = makeVertex(transform, rect.getMaxX(), rect.getMaxY(), color, 0.f, 0.f);
    drawQuads(nullptr, &quad, 1, blend);
}

// Handles concave outlines in either winding by cutting off one corner triangle at a time. Fewer
// than three points, or more than a batch holds, draw nothing.
void Renderer::drawSolidPolygon(const Mat4& transform, const Vec2* points, int count, const Color4B& color,
                                const BlendFunc& blend) {
    if (count < 3 || count > kMaxBatchVertices) return;
    // Twice the signed area; only its sign matters, for the direction the points run in.
    float area = 0.f;
    for (int i = 0; i < count; ++i) {
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % count];
        area += a.x * b.y - b.x * a.y;
    }
    // Ear clipping over a counter-clockwise ring of indices.
    std::vector<uint16_t>& ring = m_ringScratch;
    ring.clear();
    // Clockwise points are taken backwards, so four of them enter as 3, 2, 1, 0 and the tests
    // below can assume counter-clockwise order.
    for (int i = 0; i < count; ++i) ring.push_back(uint16_t(area >= 0.f ? i : count - 1 - i));
    std::vector<uint16_t>& triangles = m_triangleScratch;
    triangles.clear();
    // Counts corners refused in a row. After two full rounds without an ear, as a self-crossing
    // outline may cause, the loop gives up instead of running for ever.
    size_t guard = 0;
    size_t i = 0;
    while (ring.size() > 3 && guard < ring.size() * 2) {
        const size_t n = ring.size();
        const Vec2& a = points[ring[(i + n - 1) % n]];
        const Vec2& b = points[ring[i % n]];
        const Vec2& c = points[ring[(i + 1) % n]];
        // A corner that bends inwards or lies on a straight line cannot be an ear.
        bool ear = cross(a, b, c) > 0.f;
        for (size_t k = 0; ear && k < n; ++k) {
            const uint16_t index = ring[k];
            if (index == ring[(i + n - 1) % n] || index == ring[i % n] || index == ring[(i + 1) % n]) continue;
            if (insideTriangle(points[index], a, b, c)) ear = false;
        }
        if (ear) {
            triangles.insert(triangles.end(), {ring[(i + n - 1) % n], ring[i % n], ring[(i + 1) % n]});
            // Only the middle corner goes. i then already points at the one after it, and the wrap
            // below catches the case where the last entry was removed.
            ring.erase(ring.begin() + long(i % n));
            guard = 0;
        } else {
            ++i;
            ++guard;
        }
        i %= ring.size();
    }
    // Whatever is left (the last triangle, or a degenerate remainder) goes out as a fan.
    for (size_t k = 1; k + 1 < ring.size(); ++k) triangles.insert(triangles.end(), {ring[0], ring[k], ring[k + 1]});
    std::vector<Vertex>& vertices = m_vertexScratch;
    // All points are kept as vertices, since the triangles refer to positions in the original
    // array, not in the shrinking ring.
    vertices.resize(size_t(count));
    for (int k = 0; k < count; ++k)
        vertices[size_t(k)] = makeVertex(transform, points[k].x, points[k].y, color, 0.f, 0.f);
    drawTriangles(nullptr, vertices.data(), count, triangles.data(), int(triangles.size()), blend);
}

// Oldest first, which is the painting order batchFor preserves. Only the count is reset; each
// batch is emptied when it is next opened.
void Renderer::flush() {
    for (size_t i = 0; i < m_pendingBatches; ++i) drawBatch(m_batches[i]);
    m_pendingBatches = 0;
}

void Renderer::drawBatch(Batch& batch) {
    if (batch.indices.empty()) return;
    Program& program = programFor(batch.shader);
    glUseProgram(program.id);
    glUniformMatrix4fv(program.projectionLocation, 1, GL_FALSE, m_projection.m);
    glUniform1i(program.samplerLocation, 0);
    if (program.thresholdLocation >= 0) glUniform1f(program.thresholdLocation, m_alphaThreshold);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    // With an opaque batch such blends give the plain source colour, so turning blending off
    // changes nothing in the picture and spares reading the framebuffer.
    if (batch.blend == BlendFunc::DISABLE || (batch.opaque && blendHidesWhatIsUnder(batch.blend))) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(batch.blend.src, batch.blend.dst);
    }

    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.vertices.size() * sizeof(Vertex)), batch.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(batch.indices.size() * sizeof(uint16_t)), batch.indices.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(kPositionAttribute);
    glEnableVertexAttribArray(kColorAttribute);
    glEnableVertexAttribArray(kTexCoordAttribute);
    // The last argument is an offset into the buffer bound at this moment, so the vertex buffer
    // must be bound before these calls.
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    // GL_TRUE scales the colour bytes from 0..255 to 0..1 for the shader.
    glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glDrawElements(GL_TRIANGLES, GLsizei(batch.indices.size()), GL_UNSIGNED_SHORT, nullptr);
    ++m_drawCalls;
    // Warm-up and other drawing outside a frame is left out of the fill figures.
    if (m_inFrame) {
        const double covered = batchCoverage(batch);
        m_filledPixels += covered;
        if (m_recordDraws) {
            m_frameDraws.push_back(
                {batch.textureObject, batch.blend, int(batch.indices.size() / 3), covered, m_drawingMask});
        }
    }
}

// Sums the on-screen area of all triangles in pixels. Overlaps count each time, so two full-screen
// quads give two screens; pixels lost to clipping or the alpha test still count.
double Renderer::batchCoverage(const Batch& batch) const {
    if (m_targets.empty()) return 0.0;
    const Target& target = m_targets.back();
    const float* p = m_projection.m;
    const float w = float(target.width), h = float(target.height);
    auto pixel = [p, w, h](const Vertex& v) {
        return Vec2((p[0] * v.x + p[4] * v.y + p[12] + 1.f) * 0.5f * w,
                    (p[1] * v.x + p[5] * v.y + p[13] + 1.f) * 0.5f * h);
    };
    double covered = 0.0;
    for (size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
        covered +=
            clippedTriangleArea(pixel(batch.vertices[batch.indices[i]]), pixel(batch.vertices[batch.indices[i + 1]]),
                                pixel(batch.vertices[batch.indices[i + 2]]), w, h);
    }
    return covered;
}

// Starts a clip: draws from here to beginClipContent shape the stencil and leave no colour. Each
// call needs a matching endClip, even when nothing is drawn in between.
void Renderer::beginClipMask(bool inverted, float alphaThreshold) {
    // Has to happen before colour writes are turned off below, because glClear obeys the colour
    // mask.
    if (m_colorClearPending) settleColorClear(false);
    flush();
    if (int(m_clipInverted.size()) >= kMaxClipLevels) {
        log("Renderer: clipping nested deeper than %d levels is not clipped", kMaxClipLevels);
    }
    // Pushed even when nested too deep, so that endClip stays balanced. Such a level gets bit 0,
    // which writes nothing.
    m_clipInverted.push_back(inverted);
    const int level = int(m_clipInverted.size());
    // Level 1 owns bit 1, level 2 bit 2, level 3 bit 4, and so on to 128 for level 8.
    const GLuint bit = level <= kMaxClipLevels ? 1u << (level - 1) : 0u;
    glEnable(GL_STENCIL_TEST);
    // Goes before the stencil mask is set for the shape, as it may set a mask of its own.
    clearStencilBit(bit);
    glStencilMask(bit);
    // Every fragment of the shape fails the test and so writes the bit.
    glStencilFunc(GL_NEVER, GLint(bit), bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    m_alphaThreshold = alphaThreshold;
    m_drawingMask = true;
}

// Clears a level's bit only if an earlier mask on this target may have left it set. With dirty at
// binary 011, a clip at level 2 clears only bit 2 and keeps the outer clip's bit 1.
void Renderer::clearStencilBit(uint32_t bit) {
    if (!bit) return;
    // Outside a frame nothing is known of the bound stencil.
    uint32_t unknown = ~0u;
    uint32_t& dirty = m_targets.empty() ? unknown : m_targets.back().stencilDirty;
    if (dirty & bit) {
        // The outermost clip has no outer bits to keep: all go at once.
        const bool outermost = m_clipInverted.size() == 1;
        glStencilMask(outermost ? 0xFF : bit);
        glClear(GL_STENCIL_BUFFER_BIT);
        dirty = outermost ? 0u : dirty & ~bit;
    }
    dirty |= bit;  // the mask is about to set it
}

void Renderer::beginClipContent() {
    // The mask's shapes may still be waiting and must reach the stencil before colour writes and
    // the content test come back.
    flush();
    m_drawingMask = false;
    m_alphaThreshold = 1.f;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyStencilForContent();
}

// Content passes where every normal level's bit is set and every inverted level's bit is clear. A
// normal clip holding an inverted one gives levels 11 and wanted 01 in binary. Levels beyond the
// limit are not tested.
void Renderer::applyStencilForContent() {
    GLuint levels = 0;
    GLuint wanted = 0;
    for (size_t i = 0; i < m_clipInverted.size() && i < size_t(kMaxClipLevels); ++i) {
        levels |= 1u << i;
        if (!m_clipInverted[i]) wanted |= 1u << i;
    }
    // Content may read the mask but not change it.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, GLint(wanted), levels);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void Renderer::endClip() {
    // The content must be drawn while its own clip still applies. The clip's bit stays in the
    // stencil; the dirty record has it cleared when the level is used again.
    flush();
    if (m_clipInverted.empty()) return;
    m_clipInverted.pop_back();
    m_drawingMask = false;
    m_alphaThreshold = 1.f;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (m_clipInverted.empty()) {
        glDisable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
    } else {
        // Back inside the outer clip, whose bits were left untouched, so its mask need not be
        // drawn again.
        applyStencilForContent();
    }
}

// Redirects drawing until popRenderTarget. Pushes may nest, since the whole target, projection
// included, is kept on the stack.
void Renderer::pushRenderTarget(uint32_t framebuffer, int widthPixels, int heightPixels, const Mat4& projection) {
    if (m_colorClearPending) settleColorClear(false);  // while the frame's own target is bound
    flush();
    if (m_targets.empty()) {
        // Drawn outside a frame: remember whatever is bound now.
        GLint viewport[4] = {};
        GLint bound = 0;
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        // This entry goes under the new target so that the matching pop has something to return
        // to.
        m_targets.push_back(Target{uint32_t(bound), viewport[2], viewport[3], m_projection});
    }
    Target target{framebuffer, widthPixels, heightPixels, projection};
    m_targets.push_back(target);
    applyTarget(target);
}

void Renderer::popRenderTarget() {
    flush();
    // The bottom entry is the window or the remembered binding and is never popped here, so one
    // pop too many leaves the current target in place.
    if (m_targets.size() <= 1) {
        log("Renderer: render target popped more often than pushed");
        return;
    }
    m_targets.pop_back();
    applyTarget(m_targets.back());
    // Outside a frame the remembered binding is forgotten after the last pop, so the next push
    // asks GL afresh what is bound.
    if (m_targets.size() == 1 && !m_inFrame) m_targets.clear();
}

}  // namespace engine
