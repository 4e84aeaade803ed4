// velmo: the desktop host (Host.h) around the application delegate it runs.
#include <memory>

#include "ApplicationDelegate.h"
#include "Host.h"
#include "app/AppDelegate.h"

std::unique_ptr<engine::Application> createApplicationDelegate() { return std::make_unique<CAppDelegate>(); }

int main(int argc, char** argv) { return runHost(argc, argv); }
