// The pool of objects waiting for their autorelease; the director empties it
// once a frame, after drawing.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void add(Ref* object);
    // Releases everything added so far; objects added while it runs are kept
    // for the next call.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
    std::vector<Ref*> m_draining;
};

}  // namespace engine
