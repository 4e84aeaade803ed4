// The gameplay-video bridge's callback; never called on this platform.
#pragma once

class EveryplayXDelegate {
public:
    virtual void onEveryplayThumbnailReadyAtFilePath(const char* path) = 0;

protected:
    ~EveryplayXDelegate() = default;
};
