// velmo: the desktop host (Host.h) around the application delegate it runs.
#include <memory>
#include <vector>

#include "ApplicationDelegate.h"
#include "Host.h"
#include "OnlineFixture.h"
#include "shell/AppDelegate.h"

std::unique_ptr<engine::Application> createApplicationDelegate() { return std::make_unique<CAppDelegate>(); }

int main(int argc, char** argv) {
    COnlineFixture fixture;  // answers the online bridge when --online-fixture is given
    std::vector<char*> args;
    if (!COnlineFixture::TakeFromCommandLine(argc, argv, fixture, args)) return 2;
    return runHost(static_cast<int>(args.size()), args.data());
}
