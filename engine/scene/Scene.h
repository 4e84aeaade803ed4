// The root of a scene graph: what the director runs. It covers the window
// (its size is the director's window size in points).
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();

protected:
    Scene();
};

}  // namespace engine
