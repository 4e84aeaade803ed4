// The gameplay-video bridge's callback; never called on this platform. It
// stands with the board model, which implements it, so that the model
// sees no bridge header; the bridge includes it from here.
#pragma once

class EveryplayXDelegate {
public:
    virtual void onEveryplayThumbnailReadyAtFilePath(const char* path) = 0;

protected:
    ~EveryplayXDelegate() = default;
};
