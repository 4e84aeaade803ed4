// velmo --online-fixture FILE: a desktop stand-in for the Java side of the
// online bridge, so the online layer can be seen and driven without a
// phone. The game's outgoing ParseX calls find no Java method here and are
// heard as skipped calls; the fixture answers each from FILE on a thread of
// its own after a short delay, calling the bridge's delegate as the Java
// side's natives would (with the bridge held for the call).
//
// The file, one item a line ("#" starts a comment line):
//     delay 20                       milliseconds before each answer
//     graph http://127.0.0.1:8080    the Graph API base address for this run
//     on establishAuthentication     an answer to the next such call
//     parseUserSetObjectId|user-1    a callback and its arguments, split by "|"
//     facebookSetLinked|1|1          booleans as 1 or 0, integers in decimal
// Each "on NAME" block (NAME: the Java method, e.g. doRefreshMyFriends)
// answers one call; several blocks of one name answer successive calls,
// and calls beyond them get no answer. desktop/online-fixture-sample.txt
// is a sample.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class COnlineFixture {
public:
    COnlineFixture() = default;
    ~COnlineFixture();
    COnlineFixture(const COnlineFixture&) = delete;
    COnlineFixture& operator=(const COnlineFixture&) = delete;

    // Reads FILE; false with a one-line reason when it cannot be used.
    bool Load(const std::string& path, std::string& error);
    // Starts hearing the outgoing calls and answering them.
    void Start();

    // Takes "--online-fixture FILE" out of the arguments and, when given,
    // loads and starts fixture. False (with a line on stderr) on a bad file.
    static bool TakeFromCommandLine(int argc, char** argv, COnlineFixture& fixture, std::vector<char*>& rest);

private:
    using Callback = std::vector<std::string>;  // name, then the arguments
    struct Answer {
        std::vector<Callback> callbacks;
    };

    void Hear(const char* method);
    void Run();
    static bool Call(const Callback& callback);

    int m_nDelayMilliseconds = 20;
    std::string m_strGraphUrl;
    std::map<std::string, std::deque<Answer>> m_mapAnswers;  // main thread only
    bool m_bReportedLaunch = false;

    std::mutex m_mutex;
    std::condition_variable m_cWake;
    std::deque<Answer> m_queDue;  // under m_mutex
    bool m_bStopping = false;     // under m_mutex
    std::thread m_cWorker;
};
