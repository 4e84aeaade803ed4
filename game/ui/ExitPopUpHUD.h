// IExitPopUpHUD: what the exit pop-up asks of the HUD it opens over: pause
// the game if it runs, resume it, or leave it for the title screen. The
// track scene hands its HUD to the pop-up it opens.
#pragma once

namespace engine {
class Ref;
}

class IExitPopUpHUD {
public:
    virtual void BroadcastPauseIfNeeded() = 0;
    virtual void BroadcastResumeIfNeeded() = 0;
    virtual void MCB_PlayExit(engine::Ref* pcSender) = 0;

protected:
    ~IExitPopUpHUD() = default;
};
