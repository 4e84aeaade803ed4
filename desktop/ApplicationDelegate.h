// The one thing the host asks of the program it is linked into: the
// application delegate to run. main.cpp defines it.
#pragma once

#include <memory>

#include "engine/platform/Application.h"

std::unique_ptr<engine::Application> createApplicationDelegate();
