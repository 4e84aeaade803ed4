/*
 * Walks a node tree depth first and writes it as nested JSON objects. dumpSceneAsJson writes the
 * version and scales, then hands the root to writeNodeTree, which writes null or passes the node
 * to writeNode. That writes the common fields, lets writeKindFields add those of particular
 * classes, and calls itself for the children; a clipping node's stencil goes back through
 * writeNodeTree. One JsonWriter is shared by the whole walk, so each key must be followed by
 * exactly one value before the next key.
 */
#include "engine/scene/SceneDump.h"

#include <cxxabi.h>  // __cxa_demangle, for the node's own class name

#include <cstdlib>
#include <typeinfo>

#include "engine/base/JsonWriter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// The most derived class, engine kinds without their namespace, so a game's
// own node classes name themselves.
std::string kindOf(const Node& node) {
    // typeid on a reference looks up the object's dynamic type, so a subclass reports its own name
    // and not Node.
    const char* mangled = typeid(node).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // A failed demangling falls back to the raw name, so the kind is still filled in.
    std::string kind = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc, so it is freed here once copied; free
    // accepts the null of a failed call.
    std::free(demangled);
    const std::string prefix = "engine::";
    // Strips the prefix at the start only: "engine::Sprite" becomes "Sprite", while a class in
    // another namespace keeps its full name.
    if (kind.compare(0, prefix.size(), prefix) == 0) kind.erase(0, prefix.size());
    return kind;
}

void writePair(JsonWriter& json, const char* name, float x, float y) {
    json.key(name).beginInlineArray();
    json.value(x);
    json.value(y);
    json.endArray();
}

void writeTextureFields(JsonWriter& json, const Texture2D* texture) {
    json.key("texture");
    // An empty key stands for two cases, no texture at all and a texture the cache has no key for;
    // both are written as null.
    const std::string key = texture ? TextureCache::getInstance()->getKeyForTexture(texture) : std::string();
    if (key.empty()) {
        json.null();
    } else {
        json.value(key);
    }
}

void writeKindFields(JsonWriter& json, Node& node, const SceneDumpScales& scales) {
    // The casts also match subclasses, so a game class derived from Sprite gets the sprite fields
    // under its own kind. The tests are independent ifs: a node of none of these classes adds
    // nothing.
    if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        const SpriteFrame* frame = sprite->getSpriteFrame();
        const std::string name = frame ? SpriteFrameCache::getInstance()->getNameOfSpriteFrame(frame) : std::string();
        json.key("frame");
        if (name.empty()) {
            json.null();
        } else {
            json.value(name);
        }
        writeTextureFields(json, sprite->getTexture());
    }
    if (auto* label = dynamic_cast<Label*>(&node)) {
        json.key("text").value(label->getString());
        json.key("font").value(label->getFontFile());
        json.key("fontSize").value(label->getFontSize());
    }
    if (auto* label = dynamic_cast<BitmapLabel*>(&node)) {
        json.key("text").value(label->getString());
        json.key("font").value(label->getFontFile());
    }
    if (auto* clipper = dynamic_cast<ClippingNode*>(&node)) {
        json.key("inverted").value(clipper->isInverted());
        json.key("alphaThreshold").value(clipper->getAlphaThreshold());
        json.key("stencil");
        // The stencil is dumped as a full subtree in its own field, apart from the children array;
        // a null stencil becomes null, which completes the key.
        writeNodeTree(json, clipper->getStencil(), scales);
    }
}

void writeNode(JsonWriter& json, Node& node, const SceneDumpScales& scales) {
    json.beginObject();
    json.key("kind").value(kindOf(node));
    json.key("tag").value(node.getTag());
    json.key("name").value(node.getName());

    const Vec2 position = node.getPosition();
    // A position is expressed in the parent's space, so the parent converts it. A node without a
    // parent has its position taken as world points unchanged.
    const Vec2 world = node.getParent() ? node.getParent()->convertToWorldSpace(position) : position;
    writePair(json, "position", position.x, position.y);
    json.key("world").beginObject();
    writePair(json, "points", world.x, world.y);
    // Both are plain multiples of the world point: x 100 with 2 design points and 1.5 pixels per
    // point gives 200 and 150.
    writePair(json, "design", world.x * scales.designPerPoint, world.y * scales.designPerPoint);
    writePair(json, "pixels", world.x * scales.pixelsPerPoint, world.y * scales.pixelsPerPoint);
    json.endObject();
    writePair(json, "anchor", node.getAnchorPoint().x, node.getAnchorPoint().y);
    writePair(json, "contentSize", node.getContentSize().width, node.getContentSize().height);
    writePair(json, "scale", node.getScaleX(), node.getScaleY());
    json.key("rotation").value(node.getRotation());
    writePair(json, "skew", node.getSkewX(), node.getSkewY());
    json.key("zOrder").value(node.getLocalZOrder());
    const Color3B& colour = node.getColor();
    json.key("color").beginInlineArray();
    for (int channel : {colour.r, colour.g, colour.b}) json.value(channel);
    json.endArray();
    // Widened to int so the writer gets a number and not a character-sized type.
    json.key("opacity").value(static_cast<int>(node.getOpacity()));
    json.key("displayedOpacity").value(static_cast<int>(node.getDisplayedOpacity()));
    json.key("visible").value(node.isVisible());
    json.key("blend").beginObject();
    json.key("src").value(static_cast<int64_t>(node.getBlendFunc().src));
    json.key("dst").value(static_cast<int64_t>(node.getBlendFunc().dst));
    json.endObject();
    writeKindFields(json, node, scales);

    // Draw order: negative z, then this node (its own fields above), then the rest.
    node.sortAllChildren();
    const auto& children = node.getChildren();
    size_t split = 0;
    while (split < children.size() && children[split]->getLocalZOrder() < 0) ++split;
    // Counts the leading children with negative z, which works only because the children were
    // sorted just above. With z orders -2, -1, 0, 3 it is 2: the first two entries are drawn
    // before this node, the others after it.
    json.key("childrenBehind").value(static_cast<int64_t>(split));
    json.key("children").beginArray();
    for (Node* child : children) writeNode(json, *child, scales);
    json.endArray();
    json.endObject();
}

}  // namespace

void writeNodeTree(JsonWriter& json, Node* root, const SceneDumpScales& scales) {
    if (!root) {
        json.null();
        return;
    }
    writeNode(json, *root, scales);
}

std::string dumpSceneAsJson(Node* root, const SceneDumpScales& scales) {
    JsonWriter json;
    json.beginObject();
    json.key("version").value(SCENE_DUMP_VERSION);
    json.key("scales").beginObject();
    json.key("designPerPoint").value(scales.designPerPoint);
    json.key("pixelsPerPoint").value(scales.pixelsPerPoint);
    json.endObject();
    json.key("scene");
    // Writes a value even for a null root, so the document stays well formed.
    writeNodeTree(json, root, scales);
    json.endObject();
    return json.text();
}

}  // namespace engine
