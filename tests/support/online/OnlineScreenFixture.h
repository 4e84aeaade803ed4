// What the online screens' tests share: the fixed-step director on the
// offscreen view with the game's sheets and styles loaded, a 640 x 960
// screen, a scratch writable path with the cache folders, a pinned clock,
// an online user data reached as the game reaches it, and the ParseX calls
// the Java side would have been asked, in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "support/RenderedAssets.h"
#include "support/ScratchDirectory.h"

class CParseUserData;

namespace online_test {

class OnlineScreenTest : public engine_test::RenderedAssets {
protected:
    void SetUp() override;
    void TearDown() override;

    CParseUserData& Parse() { return *m_pcParse; }
    std::vector<std::string> TakeParseCalls();
    void StepSeconds(float seconds) { step(static_cast<int>(seconds * 60.f + 0.5f)); }

    // Linked to Facebook as "Ada Lovelace", best phase nMyPhase, with these
    // friends who play (id, first name, best phase); the listeners hear it.
    struct SFriend {
        std::string id;
        std::string name;
        int phase;
    };
    void LinkWithFriends(int nMyPhase, const std::vector<SFriend>& friends);
    // Invitable friends (id, full name); the fetch is recent, so no new one is due.
    void SetInviteFriends(const std::vector<std::pair<std::string, std::string>>& friends);

    // The centre of a node, in GL space.
    static engine::Vec2 Centre(const engine::Node* pcNode);
    std::string CacheDir() const;

    ScratchDirectory m_cDir;

private:
    std::unique_ptr<CParseUserData> m_pcParse;
    std::vector<std::string> m_vecCalls;
    std::string m_strPreviousPath;
};

}  // namespace online_test
