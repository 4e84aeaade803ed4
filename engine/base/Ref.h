// Intrusive reference counting. An object starts with one reference owned by
// whoever created it; create() factories hand that one to the autorelease
// pool, which drops it at the end of the frame unless someone retained it.
#pragma once

#include <cstdint>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    uint32_t getReferenceCount() const { return m_referenceCount; }

protected:
    Ref() = default;

private:
    uint32_t m_referenceCount = 1;
};

// Hands a freshly made object to the autorelease pool: create() factories
// end with `return autoreleased(new Thing(...));`.
template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// Releases r if it is set. Handy in destructors and setters.
inline void safeRelease(Ref* r) {
    if (r) r->release();
}

}  // namespace engine
