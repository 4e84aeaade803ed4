// The rate/like/share bridge. Its callbacks come on the main thread and reach
// a ViralXDelegate.
#pragma once

#include <atomic>

#include "bridges/ViralXDelegate.h"

class ViralX {
public:
    static ViralX* sharedViralX();
    // Also tells the Java side to tear its bridge down.
    static void purgeViralX();

    ViralXDelegate* getDelegate() const { return m_pcDelegate.load(); }
    void setDelegate(ViralXDelegate* delegate) { m_pcDelegate.store(delegate); }

    void shareScore(const char* text);
    void shareTitle(const char* text);
    void offerToRate();
    void offerToLike();
    void goToRate();
    void goToLike();
    void goToPrivacyPolicy();
    // False when the Java side has no answer.
    bool isAppInstalled(const char* package);
    void openInAppSheet(const char* package);

private:
    std::atomic<ViralXDelegate*> m_pcDelegate{nullptr};
};
