// test-label: render
// The edit box with text events pushed into the director's input queue, in a running
// scene stepped at a fixed 1/60 s (no font there, so no GL), and drawn.
#include "engine/scene/EditBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/InputQueue.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "support/FixedStepDirector.h"
#include "support/RenderTestContext.h"

using namespace engine;
using engine_test::RenderTestContext;

namespace {

// Drives an edit box through typing, deleting, Return and taps, and compares the callbacks it
// makes with an expected list. The recorder turns each callback into a string, so one vector holds
// both their order and the text they carried. The fixture puts one box in the running scene; its
// helpers push a text event and then step a frame, because the event has no effect until the queue
// is read. The drawing test needs no fixture: it renders a box of its own and counts window pixels
// by colour.
class EditRecorder : public EditBoxDelegate {
public:
    void onEditingBegan(EditBox&) override { events.push_back("began"); }
    void onEditingEnded(EditBox&) override { events.push_back("ended"); }
    void onTextChanged(EditBox&, const std::string& text) override { events.push_back("text " + text); }
    void onReturn(EditBox& box) override {
        events.push_back("return " + box.getText());
        // Takes the box out of the tree from inside its own callback, while the box is still
        // handling Return.
        if (removeOnReturn) box.removeFromParent();
    }

    std::vector<std::string> events;
    bool removeOnReturn = false;
};

class EditBoxTest : public engine_test::FixedStepDirector {
protected:
    void SetUp() override {
        FixedStepDirector::SetUp();
        m_box = EditBox::create(Size(204.f, 32.f), "", "");
        m_box->setPosition(Vec2(100.f, 100.f));
        m_box->setReturnKey(EditBox::ReturnKey::Done);
        // The box is given a pointer to a fixture member, so the recorder has to live for as long
        // as the box can report.
        m_box->setDelegate(&m_recorder);
        scene()->addChild(m_box);
    }
    // Each arrives in the next frame, as the platform's would.
    void type(const char* text) {
        Director::getInstance()->getInputQueue()->pushText(TextEdit::Insert, text);
        step();
    }
    void press(TextEdit edit) {
        Director::getInstance()->getInputQueue()->pushText(edit);
        step();
    }

    EditBox* m_box = nullptr;
    EditRecorder m_recorder;
};

TEST_F(EditBoxTest, TapTypeDeleteAndReturn) {
    // Typed before the tap, so it must leave no entry ahead of "began".
    type("ignored");  // not editing yet
    tap(Vec2(150.f, 115.f));
    ASSERT_TRUE(m_box->isEditing());

    type("An");
    type("\xC3\xB1");  // n with tilde, two bytes
    // Deletes a whole character, not a byte: both bytes of the n with tilde go and the text is
    // "An" again. The second delete leaves "A".
    press(TextEdit::DeleteBackward);
    press(TextEdit::DeleteBackward);
    type("n");
    press(TextEdit::Return);
    // Return has ended the editing, so this must add neither text nor an event.
    type("after");

    const std::vector<std::string> expected = {"began",  "text An", "text An\xC3\xB1", "text An",
                                               "text A", "text An", "return An",       "ended"};
    EXPECT_EQ(m_recorder.events, expected);
    EXPECT_EQ(m_box->getText(), "An");
    EXPECT_FALSE(m_box->isEditing());
}

TEST_F(EditBoxTest, StaysOnOneLineAndWithinItsLength) {
    m_box->setMaxLength(3);
    m_box->beginEditing();
    // Both line breaks are dropped rather than stored, which leaves two of the three allowed
    // characters.
    type("a\nb\r");
    EXPECT_EQ(m_box->getText(), "ab");
    type("\xE6\x97\xA5\xE6\x9C\xAC");  // two Japanese characters: only one fits
    // The limit counts characters, not bytes: this text is three characters in five bytes.
    EXPECT_EQ(m_box->getText(), "ab\xE6\x97\xA5");
    type("z");
    EXPECT_EQ(m_box->getText(), "ab\xE6\x97\xA5");
    press(TextEdit::DeleteBackward);
    EXPECT_EQ(m_box->getText(), "ab");

    m_box->setText("one\ntwo");
    // Text set from code obeys the same rules: the break goes, then "onetwo" is cut to three
    // characters.
    EXPECT_EQ(m_box->getText(), "one");
    // Zero lifts the limit, so the same string now keeps its six letters.
    m_box->setMaxLength(0);
    m_box->setText("one\ntwo");
    EXPECT_EQ(m_box->getText(), "onetwo");
    press(TextEdit::DeleteBackward);
    EXPECT_EQ(m_box->getText(), "onetw");
}

TEST_F(EditBoxTest, ATapElsewhereEndsEditing) {
    tap(Vec2(150.f, 115.f));
    ASSERT_TRUE(m_box->isEditing());
    tap(Vec2(500.f, 500.f));
    EXPECT_FALSE(m_box->isEditing());
    type("x");
    EXPECT_EQ(m_box->getText(), "");
    const std::vector<std::string> expected = {"began", "ended"};
    EXPECT_EQ(m_recorder.events, expected);
}

TEST_F(EditBoxTest, TheDelegateMayRemoveTheBoxOnReturn) {
    m_recorder.removeOnReturn = true;
    tap(Vec2(150.f, 115.f));
    type("q");
    press(TextEdit::Return);
    step();
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    type("more");  // the box is gone and must hear nothing
    // "ended" still follows "return q", and just once, though the box left the scene between the
    // two.
    const std::vector<std::string> expected = {"began", "text q", "return q", "ended"};
    EXPECT_EQ(m_recorder.events, expected);
}

// Pixels of the window in the rectangle that are mostly of the colour.
int pixelsOfColour(int x0, int y0, int x1, int y1, const Color3B& colour) {
    std::vector<uint8_t> rgba(RenderTestContext::WIDTH * RenderTestContext::HEIGHT * 4);
    glReadPixels(0, 0, RenderTestContext::WIDTH, RenderTestContext::HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // glReadPixels returns rows from the bottom up, so y counts upwards as node
            // coordinates do.
            const uint8_t* p = &rgba[(y * RenderTestContext::WIDTH + x) * 4];
            // A channel the colour uses must exceed 128 and one it lacks must stay under 64. For
            // blue, a pixel of (0, 0, 200) counts, while a half-blended (0, 0, 100) on a glyph's
            // edge does not.
            const bool r = colour.r ? p[0] > 128 : p[0] < 64;
            const bool g = colour.g ? p[1] > 128 : p[1] < 64;
            const bool b = colour.b ? p[2] > 128 : p[2] < 64;
            count += r && g && b;
        }
    }
    return count;
}

TEST(EditBoxDrawing, ShowsThePlaceholderOrTheTextCutAtItsEdges) {
    ASSERT_RENDER_CONTEXT();
    const Color3B blue(0, 0, 255), white(255, 255, 255);
    EditBox* box = EditBox::create(Size(120.f, 32.f), "", "");
    box->setPosition(Vec2(20.f, 20.f));
    box->setFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 24.f);
    box->setFontColor(white);
    box->setPlaceholderFontColor(blue);
    box->setPlaceholder("Find");
    Node* root = Node::create();
    root->addChild(box);
    auto draw = [&] {
        context.beginFrame();
        root->visit(context.renderer(), Mat4::IDENTITY, true);
        context.endFrame();
    };

    draw();
    // The rectangle is the box itself, 120 x 32 points from (20, 20).
    EXPECT_GT(pixelsOfColour(20, 20, 140, 52, blue), 20);
    EXPECT_EQ(pixelsOfColour(0, 0, 256, 256, white), 0);

    box->setText("WWWWWWWWWWWWWWWW");
    draw();
    EXPECT_GT(pixelsOfColour(20, 20, 140, 52, white), 200);
    EXPECT_EQ(pixelsOfColour(0, 0, 256, 256, blue), 0);
    // The text runs on far past 120 points; none of it may show outside.
    EXPECT_EQ(pixelsOfColour(141, 0, 256, 256, white), 0);
    // One pixel of slack above the top edge at 52, like the one allowed beyond the right edge at
    // 140.
    EXPECT_EQ(pixelsOfColour(0, 53, 256, 256, white), 0);
    AutoreleasePool::current().clear();
}

}  // namespace
