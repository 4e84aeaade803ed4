// The title's music and effects switches in the launched game, with the
// real audio engine on SDL's dummy driver: tapped where they are drawn or
// flipped with M / N through the input queue and the host's key mapping, each takes effect at once
// (music stopped or started again at its volume, effects silent and
// stopped, or playing again), shows its state, is saved, and holds over a
// restart. The two switches also keep clear of everything else on the title
// screen and of the banner areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "DesktopKeys.h"
#include "app/ScreenGeometry.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Director.h"
#include "engine/platform/TextInput.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "persistence/CommonUserData.h"
#include "scene/TitleSoundSwitches.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDTitleScreen.h"
#include "shell/TransitionHelper.h"
#include "support/scene/PlayScreenFixture.h"
#include "ui/MenuItemSpriteBounce.h"

using namespace engine;

namespace scene_test {
namespace {

// Played once as a probe in ExpectEffects, and looped in the flip test so that it is still
// sounding when the switch changes.
constexpr const char* EFFECT = "se_popup.wav";

enum class Switch { Music, Effects };
enum class Way { Tap, Key };

struct SwitchCase {
    Switch which;
    Way way;
    bool startsOn;
};

// Builds the test's name from the three fields, so {Music, Tap, true} becomes "MusicTappedFromOn".
// GoogleTest wants such names unique and made of letters, digits and underscores, hence no spaces
// or dashes.
std::string Describe(const SwitchCase& c) {
    return std::string(c.which == Switch::Music ? "Music" : "Effects") + (c.way == Way::Tap ? "Tapped" : "Keyed") +
           (c.startsOn ? "FromOn" : "FromOff");
}

std::string CaseName(const testing::TestParamInfo<SwitchCase>& info) { return Describe(info.param); }

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SwitchCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << Describe(c); }

// The steps shared by the tests below: Flip works a switch by tap or key, and Expect compares the
// engine, the picture and the saved value with one on/off state.
class SoundSwitches : public PlayScreen {
protected:
    void SetUp() override {
        PlayScreen::SetUp();
        Director::getInstance()->setKeyObserver(MapDesktopKey);  // as the host hears its keys
    }
    // Undoes SetUp in reverse order: the director is a singleton, so the observer is taken off
    // before the base fixture goes down.
    void TearDown() override {
        Director::getInstance()->setKeyObserver(nullptr);
        PlayScreen::TearDown();
    }

    // Looked up through HUD() on each call and not kept, so checks made after Relaunch() go to the
    // title that is up then.
    CTitleSoundSwitches* Switches() const { return HUD()->GetTitleRoot()->GetSoundSwitches(); }
    CCMenuItemSpriteBounce* Button(Switch which) const {
        return which == Switch::Music ? Switches()->GetBGMButton() : Switches()->GetSFXButton();
    }

    // A flip has no target state, it only toggles: the caller must know the state before it, and
    // two flips lead back to the start.
    void Flip(Switch which, Way way) {
        if (way == Way::Tap) {
            Press(Button(which));
        } else {
            PressKey(which == Switch::Music ? KeyCode::M : KeyCode::N);
        }
    }

    // If the button's normal image is not a Sprite the cast gives null and the answer is false, so
    // the test fails on an expectation instead of crashing.
    static bool Shows(CCMenuItemSpriteBounce* button, const char* picture) {
        auto* image = dynamic_cast<Sprite*>(button->getNormalImage());
        return image && image->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName(picture));
    }

    // What a fresh load of the settings file holds.
    static int Saved(Switch which) {
        CCommonUserData loaded;
        loaded.LoadData();
        return which == Switch::Music ? loaded.GetSettingBGM() : loaded.GetSettingSFX();
    }

    // State and volume are both checked, as music that was merely turned down to 0 would still
    // count as Playing.
    void ExpectMusic(bool on) {
        AudioEngine& audio = AudioEngine::getInstance();
        EXPECT_EQ(audio.musicState(), on ? MusicState::Playing : MusicState::Stopped);
        EXPECT_FLOAT_EQ(audio.musicVolume(), on ? 0.3f : 0.f);
        EXPECT_TRUE(Shows(Switches()->GetBGMButton(),
                          on ? CTitleSoundSwitches::BGM_ON_PICTURE : CTitleSoundSwitches::BGM_OFF_PICTURE));
    }

    void ExpectEffects(bool on) {
        EXPECT_FLOAT_EQ(AudioEngine::getInstance().effectsVolume(), on ? 0.6f : 0.f);
        // The volume alone does not show that effects are refused, so one is really requested: id
        // 0 means that nothing was started. The probe is stopped again so that it does not sound
        // on into the next check.
        const SoundId id = CTransitionHelper::getInstance()->AudioSFXPlay(EFFECT);
        EXPECT_EQ(id != 0, on) << "an effect played with effects " << (on ? "on" : "off");
        CTransitionHelper::getInstance()->AudioSFXStop(id);
        EXPECT_TRUE(Shows(Switches()->GetSFXButton(),
                          on ? CTitleSoundSwitches::SFX_ON_PICTURE : CTitleSoundSwitches::SFX_OFF_PICTURE));
    }

    void Expect(Switch which, bool on) {
        if (which == Switch::Music) {
            ExpectMusic(on);
        } else {
            ExpectEffects(on);
        }
        EXPECT_EQ(Saved(which), on ? 1 : 0);
    }
};

// GoogleTest does not allow TEST_F and TEST_P in one suite, so the parameterized test gets a class
// of its own and inherits the helpers.
class SoundSwitchFlips : public SoundSwitches, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundSwitchFlips, EachFlipTakesEffectAtOnceAndIsSaved) {
    const SwitchCase& c = GetParam();
    const int start = c.startsOn ? 1 : 0;
    // Both switches start alike, so a flip that worked the wrong one, or both, shows up. From on,
    // flipping Music must leave music at 0 and effects at 1.
    WriteSettings({{"TotalPlayGlobal", 1}, {"SettingBGM", start}, {"SettingSFX", start}});
    LaunchToTrackScene();
    // The loaded state is checked before any flip, so that a wrong start is not mistaken for a
    // failed switch.
    ExpectMusic(c.startsOn);
    ExpectEffects(c.startsOn);
    // An effect still sounding when effects go off stops with them.
    const SoundId loop = CTransitionHelper::getInstance()->AudioSFXPlay(EFFECT, true);

    Flip(c.which, c.way);
    SCOPED_TRACE("after one flip");
    Expect(c.which, !c.startsOn);
    // Only a flip from on to off has a sounding loop to stop; when effects start off, the loop was
    // requested while they were silent.
    if (c.which == Switch::Effects && c.startsOn) {
        EXPECT_FALSE(AudioEngine::getInstance().isEffectPlaying(loop));
    }
    // The other switch stays as it was.
    const Switch other = c.which == Switch::Music ? Switch::Effects : Switch::Music;
    Expect(other, c.startsOn);

    Flip(c.which, c.way);
    // The first trace lasts until the test ends, so a failure from here on prints both messages.
    SCOPED_TRACE("after two flips");
    Expect(c.which, c.startsOn);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SoundSwitchFlips,
    testing::Values(SwitchCase{Switch::Music, Way::Tap, true}, SwitchCase{Switch::Music, Way::Tap, false},
                    SwitchCase{Switch::Music, Way::Key, true}, SwitchCase{Switch::Music, Way::Key, false},
                    SwitchCase{Switch::Effects, Way::Tap, true}, SwitchCase{Switch::Effects, Way::Tap, false},
                    SwitchCase{Switch::Effects, Way::Key, true}, SwitchCase{Switch::Effects, Way::Key, false}),
    CaseName);

// The settings written name neither switch, so this relies on both being on by default: one press
// each must turn them off.
TEST_F(SoundSwitches, TheChoiceHoldsOverARestart) {
    WriteSettings({{"TotalPlayGlobal", 1}});
    LaunchToTrackScene();
    Press(Switches()->GetBGMButton());
    Press(Switches()->GetSFXButton());

    Relaunch();
    ExpectMusic(false);
    ExpectEffects(false);
    Step(30);  // the title's wobbles at rest for the picture
    SaveDocsShot("title-sound-off");
}

TEST_F(SoundSwitches, TheKeysWorkDuringARoundAndThePicturesFollow) {
    WriteSettings({{"TotalPlayGlobal", 1}});
    LaunchToTrackScene();
    StartFromTitle(HUD()->GetTitleRoot()->GetLinkerButton());
    // Were the title still showing, the keys would prove nothing about a round, so the test stops
    // here.
    ASSERT_FALSE(HUD()->GetTitleRoot()->isVisible());
    PressKey(KeyCode::M);
    PressKey(KeyCode::N);
    ExpectMusic(false);
    ExpectEffects(false);
}

// A text field being edited hears M and N as letters.
class NullReceiver : public TextInputReceiver {
public:
    void insertText(std::string_view) override {}
    void setComposition(std::string_view) override {}
    void deleteBackward() override {}
    void pressReturn() override {}
};

TEST_F(SoundSwitches, LettersTypedIntoATextFieldSwitchNothing) {
    WriteSettings({{"TotalPlayGlobal", 1}});
    LaunchToTrackScene();
    NullReceiver field;
    Director::getInstance()->beginTextInput(&field);
    PressKey(KeyCode::M);
    PressKey(KeyCode::N);
    // The director was handed the address of a local, so editing ends before the field goes out of
    // scope.
    Director::getInstance()->endTextInput(&field);
    ExpectMusic(true);
    ExpectEffects(true);
}

// ---- layout ----------------------------------------------------------------------------------

Rect WorldBox(const Node* node) {
    // Two opposite corners are enough for a node that is not rotated. Taking the minimum and the
    // absolute difference keeps the size positive when it is mirrored: corners at x 100 and 60
    // give origin 60, width 40.
    const Size size = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(Vec2(0.f, 0.f));
    const Vec2 b = node->convertToWorldSpace(Vec2(size.width, size.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Every visible thing drawn under the node but the skipped subtree; layers
// and menus are containers as large as the screen, only their content counts.
void CollectElements(const Node* node, const Node* skipped, std::vector<const Node*>& out) {
    // A hidden or skipped node ends the walk for its whole subtree, whereas a container or a node
    // without size is merely left out and its children are still visited.
    if (node == skipped || !node->isVisible()) return;
    const bool container = dynamic_cast<const Layer*>(node) || dynamic_cast<const Menu*>(node);
    const Size size = node->getContentSize();
    if (!container && size.width > 0.f && size.height > 0.f) out.push_back(node);
    for (const Node* child : node->getChildren()) CollectElements(child, skipped, out);
}

TEST_F(SoundSwitches, TheSwitchesTouchNothingElseOnTheTitleNorTheBanners) {
    WriteSettings({{"TotalPlayGlobal", 1}});
    LaunchToTrackScene();
    Step(30);
    std::vector<const Node*> elements;
    CollectElements(HUD()->GetTitleRoot(), Switches(), elements);
    // With an empty list the overlap loop below would pass without comparing anything.
    ASSERT_GE(elements.size(), 10u) << "the title's own elements were not found";

    const Rect screen(0.f, 0.f, g_sScreen.fScreenWidth, g_sScreen.fScreenHeight);
    // World y runs upwards, so the top banner starts one banner height below the screen's height
    // and the bottom one at 0.
    const Rect topBanner(0.f, g_sScreen.fScreenHeight - g_sScreen.fAdMobBannerHeight, g_sScreen.fScreenWidth,
                         g_sScreen.fAdMobBannerHeight);
    const Rect bottomBanner(0.f, 0.f, g_sScreen.fScreenWidth, g_sScreen.fAdMobBannerHeight);
    for (Switch which : {Switch::Music, Switch::Effects}) {
        const Rect box = WorldBox(Button(which));
        SCOPED_TRACE(which == Switch::Music ? "music" : "effects");
        // Two opposite corners inside the screen put the whole upright box inside it.
        EXPECT_TRUE(screen.containsPoint(box.origin) && screen.containsPoint(Vec2(box.getMaxX(), box.getMaxY())));
        EXPECT_FALSE(box.intersectsRect(topBanner));
        EXPECT_FALSE(box.intersectsRect(bottomBanner));
        for (const Node* element : elements) {
            EXPECT_FALSE(box.intersectsRect(WorldBox(element)))
                << "touches a " << element->getContentSize().width << " x " << element->getContentSize().height
                << " element at " << WorldBox(element).origin.x << ", " << WorldBox(element).origin.y;
        }
    }
    // The switches' own subtree was skipped when collecting, or each button would have met itself,
    // so the pair is compared here.
    EXPECT_FALSE(WorldBox(Switches()->GetBGMButton()).intersectsRect(WorldBox(Switches()->GetSFXButton())));
}

}  // namespace
}  // namespace scene_test
