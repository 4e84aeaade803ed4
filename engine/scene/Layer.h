// A full-window container node: positioned by its bottom-left corner,
// scaled and turned about its centre. Screens and pop-ups are layers.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();

protected:
    Layer();
};

}  // namespace engine
