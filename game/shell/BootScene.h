// CBootScene: the first scene layer. It shows nothing, needs no resources
// of its own, and asks for the track scene on its first frame.
#pragma once

#include "app/GameLayer.h"

class CBootScene : public CGameLayer {
public:
    static CBootScene* create();

    void update(float dt) override;

private:
    CBootScene();

    float m_fTimer = 0.f;
};
