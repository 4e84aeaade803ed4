// test-label: render
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureContainer.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "support/LogCapture.h"
#include "support/RenderTestContext.h"
#include "support/ScratchDirectory.h"

using namespace engine;
using engine_test::near;
using engine_test::RenderTestContext;

namespace {

// The one key the tests seal with. A test that writes a container with it must hand it to the
// cache too, or the load is refused; a null key instead of it writes an unsealed container.
const uint32_t kKey[4] = {11, 22, 33, 44};

// Gives tightly packed rows of four bytes a pixel, so solid(4, 4, c) is 64 bytes. Callers pass
// data() of the temporary result, which lives only to the end of that full expression; keep the
// vector in a variable where the pixels are needed longer.
std::vector<uint8_t> solid(int w, int h, Color4B c) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    return rgba;
}

// The ASSERT macros need a void function and return from this helper alone, so after a failed
// write the calling test is marked failed but still runs on.
void writePng(const std::string& path, Color4B c) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(encodePng(solid(4, 4, c).data(), 4, 4, true, png));
    ASSERT_TRUE(writeFileAtomically(path, png.data(), png.size()));
}

// The 8 x 2 size differs from the 4 x 4 of writePng, and tests rely on it when they check for a
// width of 8. A null key leaves the container unsealed.
void writeContainer(const std::string& path, Color4B c, const uint32_t* key) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(encodeTextureContainer(solid(8, 2, c).data(), 8, 2, key, bytes));
    ASSERT_TRUE(writeFileAtomically(path, bytes.data(), bytes.size()));
}

// Draws texture over the whole window and reads the middle pixel.
Color4B drawn(RenderTestContext& context, Texture2D* texture) {
    context.beginFrame();
    Quad q;
    const Color4B white(255, 255, 255, 255);
    // The texture's v runs from 0 at the top edge to 1 at the bottom, against the vertices' y, so
    // the first row of pixels lands at the top.
    q.bl = Vertex{0, 0, white, 0, 1};
    q.br = Vertex{256, 0, white, 1, 1};
    q.tl = Vertex{0, 256, white, 0, 0};
    q.tr = Vertex{256, 256, white, 1, 0};
    // This blend adds the source colour as it is, so it gives the right result only for textures
    // whose colour is already multiplied by alpha.
    context.renderer().drawQuads(texture, &q, 1, BlendFunc::ALPHA_PREMULTIPLIED);
    context.endFrame();
    return RenderTestContext::pixel(128, 128);
}

class TextureCacheTest : public ::testing::Test {
protected:
    // The cache is one shared instance, so its state would reach the next test. The key goes
    // first: getInstance() after destroyInstance() would make a new cache and leave it behind.
    // This runs even when a test stops at a failed ASSERT.
    void TearDown() override {
        TextureCache::getInstance()->setTextureContainerKey(nullptr);
        TextureCache::destroyInstance();
    }
    // Built anew for each test and destroyed after TearDown, so the cache is gone before the
    // directory its files came from.
    ScratchDirectory dir;
};

}  // namespace

TEST_F(TextureCacheTest, LoadsPngAndContainersOnceByKey) {
    ASSERT_RENDER_CONTEXT();
    TextureCache* cache = TextureCache::getInstance();
    cache->setTextureContainerKey(kKey);
    writePng(dir.file("a.png"), Color4B(255, 0, 0, 255));
    // Written without a key although the cache has one: setting a key must not shut out unsealed
    // containers.
    writeContainer(dir.file("b.pvr.ccz"), Color4B(0, 255, 0, 255), nullptr);
    writeContainer(dir.file("c.pvr.ccz"), Color4B(0, 0, 255, 255), kKey);

    Texture2D* a = cache->addImage(dir.file("a.png"));
    Texture2D* b = cache->addImage(dir.file("b.pvr.ccz"));
    Texture2D* c = cache->addImage(dir.file("c.pvr.ccz"));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(cache->addImage(dir.file("a.png")), a);
    // The same file named through the search paths is the same texture.
    const std::vector<std::string> searchPaths = FileUtils::getInstance()->getSearchPaths();
    // FileUtils is shared by the whole process, so the paths saved above are put back below. The
    // checks in between are EXPECTs, which go on after a failure and so still reach the restore.
    FileUtils::getInstance()->addSearchPath(dir.path(), true);
    EXPECT_EQ(cache->addImage("a.png"), a);
    EXPECT_EQ(cache->getTextureForKey("b.pvr.ccz"), b);
    FileUtils::getInstance()->setSearchPaths(searchPaths);
    EXPECT_EQ(cache->getTextureForKey(dir.file("b.pvr.ccz")), b);
    EXPECT_EQ(c->getPixelsWide(), 8);
    EXPECT_TRUE(c->hasPremultipliedAlpha());
    EXPECT_PRED3(near, drawn(context, a), Color4B(255, 0, 0, 255), 1);
    EXPECT_PRED3(near, drawn(context, c), Color4B(0, 0, 255, 255), 1);
    // Five addImage calls for three files leave three entries: neither the repeated full path nor
    // the short name added one.
    EXPECT_EQ(cache->getTextureCount(), 3u);
}

TEST_F(TextureCacheTest, RefusesMissingAndMalformedFilesWithALogLine) {
    ASSERT_RENDER_CONTEXT();
    TextureCache* cache = TextureCache::getInstance();
    // No key is given to the cache in this test, which is what makes this otherwise sound
    // container unreadable.
    writeContainer(dir.file("secret.pvr.ccz"), Color4B(0, 0, 255, 255), kKey);
    const char junk[] = "not a picture at all";
    ASSERT_TRUE(writeFileAtomically(dir.file("junk.png"), junk, sizeof junk));
    for (const std::string name : {"missing.png", "junk.png", "secret.pvr.ccz"}) {
        // A fresh capture for each name, so that a line logged for one file cannot pass for the
        // next one's.
        engine_test::LogCapture log;
        EXPECT_EQ(cache->addImage(dir.file(name)), nullptr) << name;
        EXPECT_FALSE(log.empty()) << name;
    }
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, RemovesOnlyTexturesNobodyHolds) {
    ASSERT_RENDER_CONTEXT();
    TextureCache* cache = TextureCache::getInstance();
    writePng(dir.file("kept.png"), Color4B(1, 2, 3, 255));
    writePng(dir.file("dropped.png"), Color4B(1, 2, 3, 255));
    Texture2D* kept = cache->addImage(dir.file("kept.png"));
    ASSERT_NE(cache->addImage(dir.file("dropped.png")), nullptr);
    kept->retain();
    // The pool still holds references to newly loaded textures. Without this clear, dropped.png
    // would count as held and removeUnusedTextures() would keep it.
    AutoreleasePool::current().clear();  // the end of the frame that loaded them
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey(dir.file("kept.png")), kept);
    EXPECT_EQ(cache->getTextureForKey(dir.file("dropped.png")), nullptr);
    // Gives back the reference taken by retain() above. The cache's own entry remains until the
    // removal by key, after which kept must not be used.
    kept->release();
    cache->removeTextureForKey(dir.file("kept.png"));
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, ReloadsEveryTextureAfterTheContextLostThem) {
    ASSERT_RENDER_CONTEXT();
    TextureCache* cache = TextureCache::getInstance();
    cache->setTextureContainerKey(kKey);
    writeContainer(dir.file("file.pvr.ccz"), Color4B(0, 255, 0, 255), kKey);
    Texture2D* fromFile = cache->addImage(dir.file("file.pvr.ccz"));
    const std::vector<uint8_t> yellow = solid(2, 2, Color4B(255, 255, 0, 255));
    Texture2D* fromMemory = cache->addImage("made in memory", yellow.data(), 2, 2);
    ASSERT_TRUE(fromFile && fromMemory);
    // Set before the loss and unlike the default filter, so the check at the end can tell restored
    // settings from fresh ones.
    fromFile->setFilters(Texture2D::Filter::NEAREST, Texture2D::Filter::NEAREST);

    // What a lost context does: every texture object is gone.
    for (Texture2D* t : {fromFile, fromMemory}) {
        // Deleting the names directly through GL goes past the Texture2D objects, which are left
        // holding names that no longer stand for an image.
        const GLuint name = t->getName();
        glDeleteTextures(1, &name);
    }
    // GL samples a texture without an image as (0, 0, 0, 1), hence opaque black and not the file's
    // green.
    EXPECT_PRED3(near, drawn(context, fromFile), Color4B(0, 0, 0, 255), 1) << "lost";

    cache->reloadAllTextures();
    EXPECT_PRED3(near, drawn(context, fromFile), Color4B(0, 255, 0, 255), 1);
    EXPECT_PRED3(near, drawn(context, fromMemory), Color4B(255, 255, 0, 255), 1);
    GLint minify = 0;
    // Filters belong to the GL texture object and were lost with it, so they have to be set again
    // on the new one. The name is asked for anew because the reload may have changed it.
    glBindTexture(GL_TEXTURE_2D, fromFile->getName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minify);
    EXPECT_EQ(minify, GL_NEAREST) << "settings survive the reload";
}

TEST_F(TextureCacheTest, TexturesTakeFiltersWrappingAndMipmapsWhereGLES2Allows) {
    ASSERT_RENDER_CONTEXT();
    const std::vector<uint8_t> pixels = solid(8, 8, Color4B(10, 20, 30, 255));
    Texture2D* square = Texture2D::createWithRGBA(pixels.data(), 8, 8);
    // Reads 6 * 5 * 4 = 120 of the buffer's 256 bytes. Neither side is a power of two, which GLES2
    // requires for mipmaps and for repeat wrapping.
    Texture2D* odd = Texture2D::createWithRGBA(pixels.data(), 6, 5);
    ASSERT_TRUE(square && odd);
    EXPECT_TRUE(square->generateMipmap());
    square->setWrap(Texture2D::Wrap::REPEAT, Texture2D::Wrap::MIRRORED_REPEAT);
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, square->getName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    // No filter was set here: generateMipmap() itself switches minification to one that uses the
    // mipmaps.
    EXPECT_EQ(value, GL_LINEAR_MIPMAP_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
    EXPECT_EQ(value, GL_MIRRORED_REPEAT);

    engine_test::LogCapture log;
    EXPECT_FALSE(odd->generateMipmap());
    odd->setWrap(Texture2D::Wrap::REPEAT, Texture2D::Wrap::REPEAT);
    // One line for the refused mipmaps and one for the refused wrap; the capture starts after the
    // square texture's calls, so nothing of theirs is counted.
    EXPECT_EQ(log.lines().size(), 2u);
    glBindTexture(GL_TEXTURE_2D, odd->getName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    // GL's own default is GL_REPEAT, so clamping here shows that the texture set it and that the
    // refused call left it alone.
    EXPECT_EQ(value, GL_CLAMP_TO_EDGE);
}

// A deferred container has its header's size at once and its pixels only
// when drawn or taken in turn; a PNG (no header to peek at) loads at once.
TEST_F(TextureCacheTest, DeferredContainersLoadWhenDrawnOrInTurn) {
    ASSERT_RENDER_CONTEXT();
    TextureCache* cache = TextureCache::getInstance();
    writeContainer(dir.file("first.pvr.ccz"), Color4B(0, 255, 0, 255), nullptr);
    writeContainer(dir.file("second.pvr.ccz"), Color4B(0, 0, 255, 255), nullptr);
    writePng(dir.file("now.png"), Color4B(255, 0, 0, 255));

    Texture2D* first = cache->addImageDeferred(dir.file("first.pvr.ccz"));
    Texture2D* second = cache->addImageDeferred(dir.file("second.pvr.ccz"));
    Texture2D* now = cache->addImageDeferred(dir.file("now.png"));
    ASSERT_TRUE(first && second && now);
    for (Texture2D* deferred : {first, second}) {
        EXPECT_TRUE(deferred->isDeferred());
        EXPECT_EQ(deferred->getName(), 0u) << "nothing uploaded yet";
        EXPECT_EQ(deferred->getPixelsWide(), 8);  // writeContainer's 8 x 2
        EXPECT_EQ(deferred->getPixelsHigh(), 2);
    }
    EXPECT_FALSE(now->isDeferred());
    // Asking again does not load it either: first must still be waiting for
    // loadNextDeferredTexture() below to return true.
    EXPECT_EQ(cache->addImage(dir.file("first.pvr.ccz")), first) << "one texture per file, deferred or not";

    // Drawn out of turn on purpose, since first was added before it. The draw must also take
    // second out of the waiting ones, or the last loadNextDeferredTexture() would find it.
    EXPECT_PRED3(near, drawn(context, second), Color4B(0, 0, 255, 255), 1);  // drawn first: loaded for the draw
    EXPECT_FALSE(second->isDeferred());
    EXPECT_TRUE(cache->loadNextDeferredTexture());  // first, whose turn it is
    EXPECT_FALSE(first->isDeferred());
    EXPECT_NE(first->getName(), 0u);
    EXPECT_FALSE(cache->loadNextDeferredTexture()) << "second was drawn already: nothing is left";
    EXPECT_PRED3(near, drawn(context, first), Color4B(0, 255, 0, 255), 1);
}

// A container stored premultiplied is uploaded as it is and draws as its
// straight twin does: half-transparent red, premultiplied (128, 0, 0, 128)
// by (255 * 128 + 127) / 255 = 128, over the black clear gives (128, 0, 0).
TEST_F(TextureCacheTest, PremultipliedContainersDrawAsTheirStraightTwins) {
    ASSERT_RENDER_CONTEXT();
    TextureCache* cache = TextureCache::getInstance();
    writeContainer(dir.file("straight.pvr.ccz"), Color4B(255, 0, 0, 128), nullptr);
    std::vector<uint8_t> bytes;
    // The closing true marks the pixels as already premultiplied. Were the mark ignored, red would
    // be multiplied again, (128 * 128 + 127) / 255 = 64, and the drawn pixel would be too dark.
    ASSERT_TRUE(encodeTextureContainer(solid(8, 2, Color4B(128, 0, 0, 128)).data(), 8, 2, nullptr, bytes, true));
    ASSERT_TRUE(writeFileAtomically(dir.file("premultiplied.pvr.ccz"), bytes.data(), bytes.size()));
    for (const char* name : {"straight.pvr.ccz", "premultiplied.pvr.ccz"}) {
        Texture2D* texture = cache->addImage(dir.file(name));
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_TRUE(texture->hasPremultipliedAlpha()) << name;
        EXPECT_PRED3(near, drawn(context, texture), Color4B(128, 0, 0, 255), 1) << name;
    }
}

// A picture read ahead on a worker uploads what the file holds when it is
// asked for, key and all; one asked for by no screen is dropped with the
// unused textures, and one that is missing leaves the later call to say so.
TEST_F(TextureCacheTest, PrefetchedPicturesUploadWhatTheFileHolds) {
    ASSERT_RENDER_CONTEXT();
    TextureCache* cache = TextureCache::getInstance();
    cache->setTextureContainerKey(kKey);
    writeContainer(dir.file("sealed.pvr.ccz"), Color4B(0, 255, 0, 255), kKey);
    writePng(dir.file("plain.png"), Color4B(0, 0, 255, 255));
    writePng(dir.file("unasked.png"), Color4B(255, 0, 0, 255));
    // The sealed file is named twice, so a repeated request must do no harm. The key is set before
    // any of these calls, as the sealed pixels cannot be read without it.
    for (const char* name : {"sealed.pvr.ccz", "plain.png", "unasked.png", "sealed.pvr.ccz"}) {
        cache->prefetchImage(dir.file(name));
    }
    cache->prefetchImage(dir.file("missing.png"));

    Texture2D* sealed = cache->addImage(dir.file("sealed.pvr.ccz"));
    Texture2D* plain = cache->addImage(dir.file("plain.png"));
    ASSERT_TRUE(sealed && plain);
    EXPECT_EQ(sealed->getPixelsWide(), 8);
    EXPECT_PRED3(near, drawn(context, sealed), Color4B(0, 255, 0, 255), 1);
    EXPECT_PRED3(near, drawn(context, plain), Color4B(0, 0, 255, 255), 1);
    cache->removeUnusedTextures();  // the unasked picture's pixels go too
    EXPECT_EQ(cache->getTextureForKey(dir.file("unasked.png")), nullptr);

    // Started only now, so the message must come from this addImage() and not from the earlier
    // prefetch of the same file.
    engine_test::LogCapture log;
    EXPECT_EQ(cache->addImage(dir.file("missing.png")), nullptr);
    EXPECT_TRUE(log.contains("Texture file missing: " + dir.file("missing.png")));
}

// Pixels that can be made again are not kept: after a lost context the
// texture is made anew from them (a label lays its text out again), and
// one that cannot be made again says so.
TEST_F(TextureCacheTest, RemadeTexturesComeBackFromTheirMakerAfterALostContext) {
    ASSERT_RENDER_CONTEXT();
    TextureCache* cache = TextureCache::getInstance();
    const std::vector<uint8_t> red = solid(4, 4, Color4B(255, 0, 0, 255));
    int remade = 0;
    // Uploaded red but remade green, so the drawn colour tells which pixels were used. The maker
    // holds remade by reference and the cache keeps the maker, so no reload may run once this
    // test's body has ended.
    Texture2D* texture =
        cache->addImage("made", red.data(), 4, 4, [&remade](std::vector<uint8_t>& rgba, int& w, int& h) {
            ++remade;
            rgba = solid(4, 4, Color4B(0, 255, 0, 255));  // what the maker makes now
            w = h = 4;
            return true;
        });
    // Returning false means the pixels cannot be made again; the reload then logs the key, "lost",
    // and still goes through the other textures.
    cache->addImage("lost", red.data(), 4, 4, [](std::vector<uint8_t>&, int&, int&) { return false; });
    ASSERT_TRUE(texture);
    EXPECT_PRED3(near, drawn(context, texture), Color4B(255, 0, 0, 255), 1);
    // The first upload uses the pixels passed in; the maker is not called until a reload.
    EXPECT_EQ(remade, 0);

    engine_test::LogCapture log;
    cache->reloadAllTextures();
    EXPECT_EQ(remade, 1);
    EXPECT_PRED3(near, drawn(context, texture), Color4B(0, 255, 0, 255), 1);
    EXPECT_TRUE(log.contains("Texture not restored after context loss: lost"));
}
