// test-label: render
#include "engine/scene/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "support/RenderTestContext.h"

using namespace engine;
using engine_test::makeTexture;

namespace {

// Records the hooks the menu calls, in order.
class RecordingItem : public MenuItemSprite {
public:
    // Writes to the caller's log by reference, so the log must be alive whenever a hook runs. The
    // callback keeps the name as a bare pointer, which suits the string literals passed here. The
    // selected and disabled images may be null.
    static RecordingItem* create(std::vector<std::string>& log, const char* name, Node* normal, Node* selected,
                                 Node* disabled) {
        auto* item = new RecordingItem(log, name);
        item->setNormalImage(normal);
        item->setSelectedImage(selected);
        item->setDisabledImage(disabled);
        item->setCallback([&log, name](Ref*) { log.push_back(std::string(name) + " callback"); });
        // Hands the reference from new to the pool; the item then lives on through the menu that
        // adds it.
        item->autorelease();
        return item;
    }
    void selected() override {
        MenuItemSprite::selected();
        m_log.push_back(m_name + " selected");
    }
    void unselected() override {
        MenuItemSprite::unselected();
        m_log.push_back(m_name + " unselected");
    }
    void activate() override {
        // Logged before the base call because the base runs the callback. That puts "activate"
        // ahead of "callback" in the log.
        m_log.push_back(m_name + " activate");
        MenuItemSprite::activate();
    }

private:
    RecordingItem(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
    std::vector<std::string>& m_log;
    std::string m_name;
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Texture2D* texture = makeTexture(4, 4, [](int, int) { return Color4B(255, 255, 255, 255); });
        // The three sprites look the same, so the tests tell the item's states apart by which
        // sprite is visible.
        auto image = [&] { return Sprite::createWithTexture(texture); };
        normal = image();
        pressed = image();
        disabled = image();
        button = RecordingItem::create(log, "button", normal, pressed, disabled);
        button->setScale(10.f);  // 40 x 40 points around (100, 100)
        button->setPosition(100, 100);
        menu = Menu::createWithItems({button});
        menu->setPosition(0, 0);
        root = Node::create();
        // The root has no parent to hold it, so the fixture keeps its own reference until
        // TearDown.
        root->retain();
        root->addChild(menu);
        // No scene is run here, so the enter hook that a running scene would pass down is called
        // by hand.
        root->onEnter();
        dispatcher()->setRoot(root);
    }
    void TearDown() override {
        // Touches are cancelled while the tree still exists, and the dispatcher lets go of the
        // root before it is released. Releasing first would leave the dispatcher pointing at a
        // freed node.
        dispatcher()->cancelAllTouches();
        dispatcher()->setRoot(nullptr);
        root->onExit();
        root->release();
    }
    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    static void touch(TouchPhase phase, float x, float y) {
        // Passes the same point twice, measured from the top and from the bottom of the 256-point
        // window: y = 105 becomes 151 in the first. One touch id is used throughout, so a test
        // follows a single finger.
        dispatcher()->handleTouch(phase, 1, Vec2(x, 256 - y), Vec2(x, y));
    }

    std::vector<std::string> log;
    Node* normal = nullptr;
    Node* pressed = nullptr;
    Node* disabled = nullptr;
    RecordingItem* button = nullptr;
    Menu* menu = nullptr;
    Node* root = nullptr;
};

}  // namespace

TEST_F(MenuTest, PressAndReleaseOnTheItemActivatesIt) {
    // The button covers 80 to 120 on both axes, so this is off its centre but well inside.
    touch(TouchPhase::Began, 95, 105);
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    EXPECT_EQ(log, (std::vector<std::string>{"button selected"}));
    touch(TouchPhase::Moved, 110, 110);  // still on the button
    touch(TouchPhase::Ended, 110, 110);
    // Moving within the button adds no second "selected", and a release that activates logs no
    // "unselected".
    EXPECT_EQ(log, (std::vector<std::string>{"button selected", "button activate", "button callback"}));
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
}

TEST_F(MenuTest, SlidingOffUnselectsAndReleasingElsewhereDoesNotActivate) {
    touch(TouchPhase::Began, 100, 100);
    touch(TouchPhase::Moved, 200, 200);
    EXPECT_TRUE(normal->isVisible());
    touch(TouchPhase::Moved, 101, 101);  // back on it
    touch(TouchPhase::Moved, 10, 10);
    // The finger lifts off the button, so the log gains nothing after the last "unselected".
    touch(TouchPhase::Ended, 10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"button selected", "button unselected", "button selected",
                                             "button unselected"}));
    touch(TouchPhase::Began, 100, 100);
    touch(TouchPhase::Cancelled, 100, 100);
    // The new press logged "selected" after the earlier entries, so this last one must come from
    // the cancel, which also must not activate.
    EXPECT_EQ(log.back(), "button unselected");
}

TEST_F(MenuTest, DisabledHiddenOrMissedItemsAreNotPressed) {
    button->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
    // A disabled item takes no press, though its disabled image is showing.
    touch(TouchPhase::Began, 100, 100);
    touch(TouchPhase::Ended, 100, 100);
    button->setEnabled(true);
    EXPECT_TRUE(normal->isVisible());
    touch(TouchPhase::Began, 150, 150);  // beside the button
    touch(TouchPhase::Ended, 150, 150);
    // The button itself is still visible and enabled; hiding the menu that holds it must be
    // enough.
    menu->setVisible(false);
    touch(TouchPhase::Began, 100, 100);
    touch(TouchPhase::Ended, 100, 100);
    EXPECT_TRUE(log.empty());
}

TEST_F(MenuTest, TheTopmostOfOverlappingItemsIsPressed) {
    std::vector<std::string> order;
    Node* image = Sprite::createWithTexture(makeTexture(4, 4, [](int, int) { return Color4B(9, 9, 9, 255); }));
    RecordingItem* above = RecordingItem::create(order, "above", image, nullptr, nullptr);
    above->setScale(10.f);
    above->setPosition(110, 110);
    // It covers 90 to 130, so (105, 105) lies on both items and the higher z decides.
    menu->addChild(above, 1);
    touch(TouchPhase::Began, 105, 105);
    touch(TouchPhase::Ended, 105, 105);
    EXPECT_EQ(order, (std::vector<std::string>{"above selected", "above activate", "above callback"}));
    // The item underneath must hear nothing, not even a select that is then undone.
    EXPECT_TRUE(log.empty());
}
