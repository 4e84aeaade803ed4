// ISceneSwitcher: what the screens may know of the scene switcher above
// them: which scene layer is current, and that layer. The switcher
// registers itself while it exists, so a screen never includes the shell.
#pragma once

#include "app/Scenes.h"

namespace engine {
class Node;
}

class ISceneSwitcher {
public:
    virtual K_SCENE GetCurrentScene() const = 0;
    // The root scene's child tagged with the current scene.
    virtual engine::Node* GetCurrentSceneChild() const = 0;

    // The registered switcher; null before it is made and after it is purged.
    static ISceneSwitcher* Current();
    // The current scene layer when it is the track scene, else null.
    static engine::Node* CurrentTrackSceneChild();

protected:
    ~ISceneSwitcher() = default;
    static void Register(ISceneSwitcher* pcSwitcher);
};
