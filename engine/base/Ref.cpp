/*
 * Keeps the count inside the object: release deletes it at zero, and autorelease passes a
 * reference to the current pool without changing the count here.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(m_referenceCount > 0 && "retain of an object already freed");
    ++m_referenceCount;
}

void Ref::release() {
    assert(m_referenceCount > 0 && "release of an object already freed");
    if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

}  // namespace engine
