// velmo: the desktop host (Host.h) around the application delegate it runs.
#include <memory>

#include "ApplicationDelegate.h"
#include "DemoDelegate.h"
#include "Host.h"

std::unique_ptr<engine::Application> createApplicationDelegate() { return std::make_unique<DemoDelegate>(); }

int main(int argc, char** argv) { return runHost(argc, argv); }
