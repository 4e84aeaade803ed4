// Fitting a picture into a box: one uniform scale that keeps its shape.
#pragma once

namespace engine {
class Node;
}

// Sets the node's uniform scale to the smaller of width / content width and
// height / content height and returns the node. A zero content side has no
// ratio and is left out; with both zero the scale is left as it is.
engine::Node* RescaleNode(engine::Node* node, float width, float height);
