// The gameplay-video bridge. Nothing records video on this platform: every
// operation does nothing, and the game calls them all the same.
#pragma once

#include <atomic>

#include "board_model/EveryplayXDelegate.h"

class EveryplayX {
public:
    static EveryplayX* sharedEveryplayX();
    static void purgeEveryplayX();

    EveryplayXDelegate* getDelegate() const { return m_pcDelegate.load(); }
    void setDelegate(EveryplayXDelegate* delegate) { m_pcDelegate.store(delegate); }

    void establish(const char* /*clientId*/, const char* /*clientSecret*/) {}
    void showEveryplay() {}
    void startRecording() {}
    void stopRecording() {}
    void playLastRecording() {}
    void showEveryplaySharingModal() {}
    void setDeveloperData(const char* /*key*/, const char* /*value*/) {}
    void takeThumbnail() {}

private:
    std::atomic<EveryplayXDelegate*> m_pcDelegate{nullptr};
};
