// test-label: render
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/RenderTestContext.h"

using namespace engine;

// Opaque means every pixel: one translucent pixel anywhere, or no pixels
// at all (a render target), and the texture must blend.
TEST(Texture2D, IsOpaqueOnlyWhenEveryAlphaIs255) {
    ASSERT_RENDER_CONTEXT();
    std::vector<uint8_t> rgba(3 * 2 * 4, 255);
    Texture2D* texture = Texture2D::createWithRGBA(rgba.data(), 3, 2);
    EXPECT_TRUE(texture->isOpaque());
    rgba[(1 * 3 + 2) * 4 + 3] = 254;  // the last pixel
    EXPECT_TRUE(texture->initWithRGBA(rgba.data(), 3, 2));
    EXPECT_FALSE(texture->isOpaque()) << "a new upload finds anew";
    EXPECT_FALSE(Texture2D::createWithRGBA(rgba.data(), 3, 2, false)->isOpaque());
    EXPECT_FALSE(Texture2D::createEmpty(4, 4)->isOpaque());
}
