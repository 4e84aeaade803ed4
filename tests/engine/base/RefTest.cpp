// Reference counting and the autorelease pool: a created object lives to
// the end of the frame unless someone keeps it.
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"

namespace {

struct Tracked : engine::Ref {
    explicit Tracked(int& alive) : m_alive(alive) { ++m_alive; }
    ~Tracked() override { --m_alive; }
    static Tracked* create(int& alive) { return engine::autoreleased(new Tracked(alive)); }
    int& m_alive;
};

}  // namespace

TEST(Ref, PoolFreesWhatNobodyRetained) {
    auto& pool = engine::AutoreleasePool::current();
    pool.clear();
    int alive = 0;
    Tracked* dropped = Tracked::create(alive);
    Tracked* kept = Tracked::create(alive);
    kept->retain();
    EXPECT_TRUE(pool.contains(dropped));
    EXPECT_EQ(2, alive);
    pool.clear();
    EXPECT_EQ(1, alive);
    EXPECT_EQ(1u, kept->getReferenceCount());
    kept->release();
    EXPECT_EQ(0, alive);
}
