// The scene inspector: writes a node tree as JSON, every node with its kind,
// names, pictures, transform (in its parent, in world points, in design
// points and in screen pixels), looks and text, children in draw order
// (negative z, then the node itself, then the rest). Numbers are written as
// the engine holds them. The layout is versioned (SCENE_DUMP_VERSION) and
// documented in docs/dumps.md.
#pragma once

#include <string>

namespace engine {

class JsonWriter;
class Node;

constexpr int SCENE_DUMP_VERSION = 1;

struct SceneDumpScales {
    // Design points per engine point (the game's content scale factor).
    float designPerPoint = 1.f;
    // Screen pixels per engine point (above 1 on a HiDPI drawable).
    float pixelsPerPoint = 1.f;
};

// The tree under root as one JSON value (null for a null root). Sorts the
// children of every node, as the next draw would.
void writeNodeTree(JsonWriter& json, Node* root, const SceneDumpScales& scales);

// A whole dump document: {"version", "scales", "scene"}.
std::string dumpSceneAsJson(Node* root, const SceneDumpScales& scales);

}  // namespace engine
