/*
 * Plays scripted answers to the game's skipped calls on the online bridge. Load sorts the file
 * into a queue of answers per method name; Start launches the worker and installs the listener.
 * Hear, on the main thread, takes the front answer for the called method and moves it to m_queDue
 * under m_mutex. The worker in Run takes answers from there in order, waits the delay, and passes
 * each callback to the bridge's delegate through Call. Load must be finished before Start, since
 * it fills the delay and the answers without locking.
 */
#include "OnlineFixture.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>  // strtol
#include <cstring>
#include <fstream>
#include <functional>

#include "app/AppDataAccessHelper.h"
#include "bridges/BridgeInstance.h"
#include "bridges/JavaSide.h"
#include "bridges/ParseX.h"
#include "engine/base/Log.h"
#include "engine/jni/StaticMethod.h"
#include "online/ParseUserData.h"

namespace {

// Start compares this with the class path of each skipped call, so calls to other Java classes
// pass unheard.
constexpr const char* ONLINE_BRIDGE_CLASS = "com/orvane/ParseX/ParseXBridge";

// A missing argument reads as empty text. The pointer goes into the callback's own string, so it
// is good only while that callback is kept, which Run does until the delegate has returned.
const char* S(const std::vector<std::string>& a, size_t i) { return i < a.size() ? a[i].c_str() : ""; }
// Only the exact text "1" is true; "0", "true" and a missing argument are all false.
bool B(const std::vector<std::string>& a, size_t i) { return i < a.size() && a[i] == "1"; }
// Follows strtol: "12x" gives 12, while text that does not start with a number, like a missing
// argument, gives 0.
int I(const std::vector<std::string>& a, size_t i) {
    return i < a.size() ? static_cast<int>(std::strtol(a[i].c_str(), nullptr, 10)) : 0;
}

using Forward = std::function<void(ParseXDelegate&, const std::vector<std::string>&)>;

// Every incoming operation, by name; a[0] is the name itself.
const std::map<std::string, Forward>& Forwards() {
    // Built on the first call and constant afterwards, so the main thread in Load and the worker
    // in Call can both read it. Arguments a line leaves out are filled in by the helpers above,
    // and surplus ones are ignored.
    static const std::map<std::string, Forward> forwards = {
        {"parseUserRegistering", [](ParseXDelegate& d, auto&) { d.parseUserRegistering(); }},
        {"parseUserTempered", [](ParseXDelegate& d, auto&) { d.parseUserTempered(); }},
        {"parseUserRecoveringByRefresh", [](ParseXDelegate& d, auto&) { d.parseUserRecoveringByRefresh(); }},
        {"parseUserRecoveringByLoginToFacebook",
         [](ParseXDelegate& d, auto&) { d.parseUserRecoveringByLoginToFacebook(); }},
        {"parseUserSetObjectId", [](ParseXDelegate& d, auto& a) { d.parseUserSetObjectId(S(a, 1)); }},
        {"parseUserSetAuthenticated", [](ParseXDelegate& d, auto&) { d.parseUserSetAuthenticated(); }},
        {"parseUserLoginDone", [](ParseXDelegate& d, auto& a) { d.parseUserLoginDone(B(a, 1)); }},
        {"parseUserLogoutDone", [](ParseXDelegate& d, auto&) { d.parseUserLogoutDone(); }},
        {"parseUserSaveToServerDone",
         [](ParseXDelegate& d, auto& a) { d.parseUserSaveToServerDone(B(a, 1), S(a, 2)); }},
        {"parseUserRefreshFromServerDone",
         [](ParseXDelegate& d, auto& a) { d.parseUserRefreshFromServerDone(B(a, 1)); }},
        {"parseUserSetMyBestScore", [](ParseXDelegate& d, auto& a) { d.parseUserSetMyBestScore(I(a, 1), I(a, 2)); }},
        {"parseUserSetMyBestPhase", [](ParseXDelegate& d, auto& a) { d.parseUserSetMyBestPhase(I(a, 1)); }},
        {"parseUserSetDataDone", [](ParseXDelegate& d, auto&) { d.parseUserSetDataDone(); }},
        {"facebookSetIdAndName", [](ParseXDelegate& d, auto& a) { d.facebookSetIdAndName(S(a, 1), S(a, 2)); }},
        {"facebookSetLinked", [](ParseXDelegate& d, auto& a) { d.facebookSetLinked(B(a, 1), B(a, 2)); }},
        {"facebookSetAccessToken", [](ParseXDelegate& d, auto& a) { d.facebookSetAccessToken(S(a, 1)); }},
        {"facebookLoginDone", [](ParseXDelegate& d, auto& a) { d.facebookLoginDone(B(a, 1)); }},
        {"facebookLogoutDone", [](ParseXDelegate& d, auto& a) { d.facebookLogoutDone(B(a, 1)); }},
        {"inviteSetFriend", [](ParseXDelegate& d, auto& a) { d.inviteSetFriend(S(a, 1), S(a, 2), S(a, 3)); }},
        {"inviteFriendsGetDone", [](ParseXDelegate& d, auto& a) { d.inviteFriendsGetDone(B(a, 1)); }},
        {"socialSetFacebookFriend", [](ParseXDelegate& d, auto& a) { d.socialSetFacebookFriend(S(a, 1), S(a, 2)); }},
        {"socialFacebookFriendsRefreshDone", [](ParseXDelegate& d, auto&) { d.socialFacebookFriendsRefreshDone(); }},
        {"socialSetParseFriend", [](ParseXDelegate& d, auto& a) { d.socialSetParseFriend(S(a, 1), S(a, 2), I(a, 3)); }},
        {"socialParseFriendsRefreshDone", [](ParseXDelegate& d, auto&) { d.socialParseFriendsRefreshDone(); }},
        {"socialMyFriendsRefreshDone", [](ParseXDelegate& d, auto& a) { d.socialMyFriendsRefreshDone(B(a, 1)); }},
        {"socialSetFacebookSendRequest",
         [](ParseXDelegate& d, auto& a) { d.socialSetFacebookSendRequest(S(a, 1), S(a, 2)); }},
        {"socialSetFacebookSendAllRequestsDone",
         [](ParseXDelegate& d, auto& a) { d.socialSetFacebookSendAllRequestsDone(B(a, 1)); }},
        {"socialSetFacebookRetrieveRequest",
         [](ParseXDelegate& d, auto& a) { d.socialSetFacebookRetrieveRequest(S(a, 1), S(a, 2), S(a, 3), S(a, 4)); }},
        {"socialFacebookRequestsRetrieveDone",
         [](ParseXDelegate& d, auto& a) { d.socialFacebookRequestsRetrieveDone(B(a, 1)); }},
        {"promoSetBegin", [](ParseXDelegate& d, auto&) { d.promoSetBegin(); }},
        {"promoSetData",
         [](ParseXDelegate& d, auto& a) {
             d.promoSetData(S(a, 1), S(a, 2), S(a, 3), S(a, 4), S(a, 5), S(a, 6), S(a, 7));
         }},
        {"promoSetEnd", [](ParseXDelegate& d, auto& a) { d.promoSetEnd(B(a, 1)); }},
    };
    return forwards;
}

// Returns at least one part, so callback[0] exists for any line. Empty fields are kept in their
// places: "a||b" gives "a", "" and "b", and "a|" gives "a" and "".
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1) {
        parts.push_back(line.substr(start, bar - start));
    }
    parts.push_back(line.substr(start));
    return parts;
}

}  // namespace

// The listener goes first, so that later calls no longer reach this object. The worker is joined
// before the members it uses are destroyed; answers still waiting in the queue are dropped.
COnlineFixture::~COnlineFixture() {
    engine::jni::setSkippedCallListener(nullptr);
    SetJavaSideStandIn(false);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex, so the change cannot slip in between the worker's test of its
        // condition and its going to sleep, which would lose the wake-up.
        m_bStopping = true;
    }
    m_cWake.notify_all();
    // A fixture that was never started has no thread to join.
    if (m_cWorker.joinable()) m_cWorker.join();
}

// On failure, what was read up to the bad line stays in the members, so the caller must not go on
// to Start.
bool COnlineFixture::Load(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the online fixture " + path;
        return false;
    }
    // The answer opened by the latest "on" line. The pointer stays good as the file is read, since
    // neither a map insertion nor emplace_back on a deque moves existing elements.
    Answer* current = nullptr;
    std::string line;
    // Blank and comment lines are counted too, so the number in a message matches the file.
    // Trailing carriage returns and spaces are cut, which lets files with Windows line ends read
    // the same.
    for (int number = 1; std::getline(file, line); ++number) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        // Searching backwards from position 0 can match only at the start of the line. The keyword
        // includes its space, so "delay20" falls through to the callbacks and is refused there as
        // an unknown name.
        if (line.rfind("delay ", 0) == 0) {
            m_nDelayMilliseconds = static_cast<int>(std::strtol(line.c_str() + 6, nullptr, 10));
        } else if (line.rfind("graph ", 0) == 0) {
            m_strGraphUrl = line.substr(6);
        } else if (line.rfind("on ", 0) == 0) {
            // A repeated name adds one more answer to its queue. A block without callbacks is an
            // answer too: it uses up one call and does nothing.
            std::deque<Answer>& answers = m_mapAnswers[line.substr(3)];
            answers.emplace_back();
            current = &answers.back();
        } else {
            Callback callback = Split(line);
            // Unknown names are refused here, so that Forwards().at() in Call finds each name on
            // the worker thread instead of throwing.
            if (Forwards().count(callback[0]) == 0) {
                error = where + "no such callback: " + callback[0];
                return false;
            }
            if (!current) {
                error = where + "a callback before any \"on\" line";
                return false;
            }
            current->callbacks.push_back(std::move(callback));
        }
    }
    return true;
}

void COnlineFixture::Start() {
    SetJavaSideStandIn(true);
    m_cWorker = std::thread([this] { Run(); });
    engine::jni::setSkippedCallListener([this](const char* classPath, const char* method) {
        if (std::strcmp(classPath, ONLINE_BRIDGE_CLASS) == 0) Hear(method);
    });
}

// On the main thread, where the game made the call.
void COnlineFixture::Hear(const char* method) {
    // While this is null, the launch report and the Graph address wait for a later call; answering
    // goes on regardless.
    CParseUserData* online = CAppDataAccessHelper::m_pcParseUserData;
    if (!m_bReportedLaunch && online) {
        // The first call comes at launch, right after the saved lists were read.
        m_bReportedLaunch = true;
        engine::log(
            "online fixture: at launch %d Facebook friends, %d friends who play, %d invitable friends, "
            "%d promotions",
            online->GetFacebookFriendsCount(), online->GetParseFriendsCount(), online->GetInviteFriendsCount(),
            online->GetPromosCount());
        if (!m_strGraphUrl.empty()) online->GetGraphRequests().SetBaseUrl(m_strGraphUrl);
    }
    auto found = m_mapAnswers.find(method);
    // A method the file does not name and one whose answers are used up are treated alike: logged
    // and left unanswered.
    if (found == m_mapAnswers.end() || found->second.empty()) {
        engine::log("online fixture: %s, no answer", method);
        return;
    }
    engine::log("online fixture: %s answered", method);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Only m_queDue is shared with the worker, so only this move needs the lock. The emptied
        // slot is popped afterwards, which leaves the method's next answer in front.
        m_queDue.push_back(std::move(found->second.front()));
    }
    found->second.pop_front();
    m_cWake.notify_all();
}

// The fixture's own thread, standing for the Java side's.
void COnlineFixture::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_cWake.wait(lock, [this] { return m_bStopping || !m_queDue.empty(); });
        if (m_bStopping) return;
        // Taken one at a time, in the order of the calls, and each delay starts only when the
        // answer before is finished. With a delay of 20, two calls made together are answered
        // after about 20 and 40 milliseconds, plus the time the callbacks take.
        Answer answer = std::move(m_queDue.front());
        m_queDue.pop_front();
        // Each answer comes a moment after its call, as over a network.
        if (m_cWake.wait_for(lock, std::chrono::milliseconds(m_nDelayMilliseconds), [this] { return m_bStopping; })) {
            // Only stopping cuts the delay short; the wake-up for a newly queued answer finds the
            // condition false, and the wait goes on.
            return;
        }
        // The mutex is free while the delegate runs, so a slow callback does not block Hear on the
        // main thread.
        lock.unlock();
        for (const Callback& callback : answer.callbacks) {
            // Without a bridge or delegate the rest of this answer is dropped, but the answers
            // after it are still tried.
            if (!Call(callback)) break;
        }
        lock.lock();
    }
}

bool COnlineFixture::Call(const Callback& callback) {
    // As a native method does: the bridge is held while its delegate runs.
    BridgeInstance<ParseX>::Hold hold;
    ParseXDelegate* delegate = hold.get() ? hold.get()->getDelegate() : nullptr;
    if (!delegate) return false;
    Forwards().at(callback[0])(*delegate, callback);
    return true;
}

// Everything but the flag and its file goes to rest in order, the program name included. A flag in
// last place has no file and is passed on like any other argument; if the flag is repeated, the
// last file wins.
bool COnlineFixture::TakeFromCommandLine(int argc, char** argv, COnlineFixture& fixture, std::vector<char*>& rest) {
    std::string path;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--online-fixture") == 0 && i + 1 < argc) {
            path = argv[++i];
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (path.empty()) return true;
    std::string error;
    if (!fixture.Load(path, error)) {
        std::fprintf(stderr, "velmo: %s\n", error.c_str());
        return false;
    }
    fixture.Start();
    return true;
}
