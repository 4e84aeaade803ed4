/*
 * Searches depth-first, testing a node before its children and children in getChildren() order;
 * the first match wins, and null gives null.
 */
#include "FindTrackScene.h"

#include "engine/scene/Node.h"
#include "scene/TrackScene.h"

CTrackScene* FindTrackScene(engine::Node* pNode) {
    if (pNode == nullptr) {
        return nullptr;
    }
    if (auto* pScene = dynamic_cast<CTrackScene*>(pNode)) {
        return pScene;
    }
    for (engine::Node* pChild : pNode->getChildren()) {
        if (CTrackScene* pScene = FindTrackScene(pChild)) {
            return pScene;
        }
    }
    return nullptr;
}
