// Opening the engine's shared modules: a module that is there gives its
// entry, a missing file or entry gives null and says which in the log.
#include <gtest/gtest.h>

#include "engine/base/SharedModule.h"
#include "engine/platform/sdl/audio/SdlAudioModule.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

TEST(SharedModule, GivesTheEntryOfAModuleThatIsThereAndNullForWhatIsNot) {
    engine_test::LogCapture log;
    EXPECT_NE(findModuleEntry(SDL_AUDIO_MODULE, SDL_AUDIO_ENTRY), nullptr);
    EXPECT_TRUE(log.empty());

    EXPECT_EQ(findModuleEntry(SDL_AUDIO_MODULE, "no_such_entry"), nullptr);
    EXPECT_TRUE(log.contains("Module libengine_sdl_audio.so has no no_such_entry"));

    EXPECT_EQ(findModuleEntry("libengine_no_such_module.so", SDL_AUDIO_ENTRY), nullptr);
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].rfind("Module libengine_no_such_module.so is missing: ", 0), 0u) << lines[1];
}

}  // namespace
}  // namespace engine
