// The play screen somewhere under a node (the running scene), for the
// drivers that read the board the way a person looks at the screen.
#pragma once

class CTrackScene;
namespace engine {
class Node;
}

CTrackScene* FindTrackScene(engine::Node* pNode);
