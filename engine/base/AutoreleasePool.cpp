#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::clear() {
    // A destructor may autorelease more objects; they wait for the next frame.
    m_draining.swap(m_objects);
    for (Ref* object : m_draining) object->release();
    m_draining.clear();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
