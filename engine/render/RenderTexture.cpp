/*
 * Builds an off-screen framebuffer from a colour texture and a stencil renderbuffer, and lets a
 * Renderer draw into it. Beginning pushes the framebuffer onto the renderer's target stack and
 * ending pops it, so the two calls must pair up. Geometry is queued by the renderer and reaches
 * this picture at the latest when the target is popped, so pixels are to be read or saved after
 * end().
 */
#include "engine/render/RenderTexture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cmath>
#include <cstring>  // strstr, for the extension list

#include "engine/base/Log.h"
#include "engine/base/Mat4.h"
#include "engine/render/FramebufferPixels.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
constexpr int kMaxSide = 8192;

bool hasExtension(const char* name) {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, name) != nullptr;
}
}  // namespace

RenderTexture* RenderTexture::create(const Size& sizeInPoints, float contentScale) {
    auto* texture = new RenderTexture();
    // A failed init may leave some GL objects made; the destructor frees those that exist, as the
    // others are still 0 or null.
    if (!texture->init(sizeInPoints, contentScale)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool RenderTexture::init(const Size& sizeInPoints, float contentScale) {
    m_width = int(std::lround(sizeInPoints.width * contentScale));
    m_height = int(std::lround(sizeInPoints.height * contentScale));
    // The negated comparison also refuses a NaN scale.
    if (!(contentScale > 0.f) || m_width <= 0 || m_height <= 0 || m_width > kMaxSide || m_height > kMaxSide) {
        log("Render texture refused: %gx%g points at scale %g", double(sizeInPoints.width), double(sizeInPoints.height),
            double(contentScale));
        return false;
    }
    m_sizeInPoints = sizeInPoints;
    m_texture = Texture2D::createEmpty(m_width, m_height);
    if (!m_texture) return false;
    m_texture->retain();

    // The caller's framebuffer is bound again below, on failure as well as on success.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture->getName(), 0);
    glGenRenderbuffers(1, &m_stencilBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_stencilBuffer);
    if (hasExtension("GL_OES_packed_depth_stencil")) {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, m_width, m_height);
        // The packed format holds depth and stencil in one renderbuffer, so the same buffer is
        // attached at both points; the other branch has stencil only.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_stencilBuffer);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, m_width, m_height);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_stencilBuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("Render texture refused: framebuffer incomplete (0x%x)", status);
        return false;
    }
    return true;
}

RenderTexture::~RenderTexture() {
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_stencilBuffer) glDeleteRenderbuffers(1, &m_stencilBuffer);
    safeRelease(m_texture);
}

void RenderTexture::beginWithoutClear(Renderer& renderer) {
    // The projection is in points while the viewport is in pixels: 100 points at scale 2 fill 200
    // pixels.
    const Mat4 projection = Mat4::orthographic(0.f, m_sizeInPoints.width, 0.f, m_sizeInPoints.height, -1024.f, 1024.f);
    renderer.pushRenderTarget(m_framebuffer, m_width, m_height, projection);
}

void RenderTexture::begin(Renderer& renderer, const Color4F& clearColor) {
    // The target must be bound before the clear, or the clear would wipe the previous one.
    beginWithoutClear(renderer);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    // glClear obeys the stencil mask, and clipped content leaves that mask at 0.
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void RenderTexture::end(Renderer& renderer) { renderer.popRenderTarget(); }

bool RenderTexture::readPixels(std::vector<uint8_t>& rgba) const {
    return readFramebufferPixels(m_framebuffer, m_width, m_height, rgba);
}

bool RenderTexture::saveToPng(const std::string& path, bool withAlpha) const {
    std::vector<uint8_t> rgba;
    if (!readPixels(rgba)) {
        log("Render texture not saved: pixels unreadable");
        return false;
    }
    return savePixelsAsPng(path, rgba, m_width, m_height, withAlpha);
}

}  // namespace engine
