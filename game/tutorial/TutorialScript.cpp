#include "tutorial/TutorialScript.h"

#include <algorithm>  // std::max, std::min
#include <initializer_list>
#include <vector>

#include "engine/scene/Label.h"
#include "util/MessageData.h"

using namespace engine;

namespace {

// --- the lesson's drags on the tutorial board, as cell corners ---------------------------------

struct SCell {
    // Column and row, counted from zero at the board's bottom left. With the default 128-point
    // cells, {3, 0} has its centre at (448, 64).
    int x, y;
};
using Drag = std::initializer_list<SCell>;

// The 2 slides left next to the other 2: 2 + 2 = 4.
const Drag DRAG_FIRST_LINK = {{3, 0}, {2, 0}};
const SCell FIRST_LINK_SUM = {1, 0};  // where that link makes its 4
// The 1 slides down next to the other 1, at the head of the run 1 2 4 8 16:
// five links in a row.
const Drag DRAG_CONTINUOUS = {{3, 2}, {3, 1}};
// Two legs: along the bottom row, then up.
const Drag DRAG_TWO_LEGS = {{0, 0}, {2, 0}, {2, 1}};
// Seven legs, down and up the columns in turn.
const Drag DRAG_SEVEN_LEGS = {{0, 3}, {0, 0}, {1, 0}, {1, 3}, {2, 3}, {2, 0}, {3, 0}, {3, 3}};
// Relax, second board: 16 + 16 along the top row, then 8 + 8 + 16, then
// the valid chain 4 + 4 + 8 + 16.
const Drag DRAG_CONDITION_BAD_1 = {{0, 3}, {3, 3}};
// Both cells lie in the third row from the bottom. Segments() and EndDot() read the same list, so
// the path and the dot at its end stay in step.
const Drag DRAG_CONDITION_BAD_2 = {{0, 2}, {1, 2}};
const Drag DRAG_CONDITION_GOOD = {{0, 1}, {1, 1}};
// Linker: the first 1 meets the second, and the whole snake follows.
const Drag DRAG_LINKER = {{0, 0}, {1, 0}};

// --- layout --------------------------------------------------------------------------------------

// A bubble above the board; a text over the board; a text in the free
// space above the HUD's panel (while the panel itself is highlighted).
enum K_BOX_PLACE { BOX_ABOVE_BOARD, BOX_OVER_BOARD, BOX_ABOVE_PANEL };

class CLessonLayout {
public:
    explicit CLessonLayout(const STutorialGeometry& g) : m_g(g) {
        // Half the height left over once two banners and the HUD are taken away, never below zero.
        // The default 960 - 2 * 100 - 760 gives 0; a screen 1136 high gives 88, which spreads the
        // bubble and the tap line further from the board.
        m_fMargin = std::max(0.f, (g.fScreenHeight - 2.f * g.fBannerHeight - g.fHUDHeight) * 0.5f);
    }

    // Design pixels to points: with a content scale factor of 2, fPoint is 0.5 and Pt(16) is 8.
    float Pt(float n) const { return n * m_g.fPoint; }
    Vec2 Cell(const SCell& c) const { return m_g.CellCentre(c.x, c.y); }
    float BoardTop() const { return m_g.fBoardBottom + m_g.BoardHeight(); }

    STouchBox BoardBox() const {
        // Centre and size, not corner and size. The extra 16 design pixels are shared by two
        // sides, so the box reaches 8 past the board at each edge.
        return {m_g.fBoardLeft + m_g.BoardWidth() * 0.5f, m_g.fBoardBottom + m_g.BoardHeight() * 0.5f,
                m_g.BoardWidth() + Pt(16.f), m_g.BoardHeight() + Pt(16.f)};
    }
    STouchBox Around(const Rect& r) const {
        return {r.getMidX(), r.getMidY(), r.size.width + Pt(16.f), r.size.height + Pt(16.f)};
    }
    STouchBox GoalBox() const { return Around(m_g.sGoalPanel); }
    STouchBox TimeBox() const { return Around(m_g.sTimeBox); }

    // The legs of a drag; wide enough that a finger on a cell is inside.
    std::vector<STouchSegment> Segments(const Drag& drag) const {
        std::vector<STouchSegment> out;
        const float w = std::min(m_g.fCellWidth, m_g.fCellHeight) * 0.4f;
        const SCell* prev = nullptr;
        for (const SCell& c : drag) {
            if (prev) {
                const Vec2 a = Cell(*prev), b = Cell(c);
                out.push_back({a.x, a.y, b.x, b.y, w});
            }
            prev = &c;
        }
        return out;
    }
    // "Follow the arrow!": one of the board's arrows on each border the
    // drag crosses, pointing the way.
    std::vector<STutorialPicture> Arrows(const Drag& drag) const {
        std::vector<STutorialPicture> out;
        const SCell* prev = nullptr;
        for (const SCell& c : drag) {
            if (prev) {
                const int dx = c.x > prev->x ? 1 : (c.x < prev->x ? -1 : 0);
                const int dy = c.y > prev->y ? 1 : (c.y < prev->y ? -1 : 0);
                const char* szFrame = dx > 0   ? "tex_board_misc_arrow_r_main.png"
                                      : dx < 0 ? "tex_board_misc_arrow_l_main.png"
                                      : dy > 0 ? "tex_board_misc_arrow_u_main.png"
                                               : "tex_board_misc_arrow_d_main.png";
                for (SCell at = *prev; at.x != c.x || at.y != c.y; at = {at.x + dx, at.y + dy}) {
                    const Vec2 a = Cell(at), b = Cell({at.x + dx, at.y + dy});
                    out.push_back({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, szFrame});
                }
            }
            prev = &c;
        }
        return out;
    }
    // Where a drag ends.
    STouchDot EndDot(const Drag& drag) const {
        const Vec2 p = Cell(*(drag.end() - 1));
        return {p.x, p.y, std::min(m_g.fCellWidth, m_g.fCellHeight) * 0.5f};
    }
    // Two neighbouring cells in one highlight.
    STouchSegment Pair(const SCell& a, const SCell& b) const {
        const Vec2 pa = Cell(a), pb = Cell(b);
        return {pa.x, pa.y, pb.x, pb.y, std::min(m_g.fCellWidth, m_g.fCellHeight) * 0.45f};
    }

    // The step's message: a bubble (or the text alone) and, when asked, the
    // tap-to-continue line under the board.
    void Message(STutorialCommand& step, MSG_ID id, bool bTapLine, bool bFrame, K_BOX_PLACE ePlace) const {
        const CCustomUI* ui = CCustomUI::getInstance();
        SMessageBoxPoint box;
        box.width = std::min(Pt(600.f), m_g.fScreenWidth - Pt(24.f));
        box.x = m_g.fScreenWidth * 0.5f;
        if (ePlace == BOX_ABOVE_BOARD) {
            box.height = Pt(220.f);
            box.y = BoardTop() + Pt(150.f) + m_fMargin * 0.5f;
        } else if (ePlace == BOX_ABOVE_PANEL) {
            const float fBottom = std::max(BoardTop(), m_g.sGoalPanel.getMaxY()) + Pt(4.f);
            box.height = m_g.fScreenHeight - fBottom - Pt(4.f);
            box.y = fBottom + box.height * 0.5f;
        } else {
            // Inside the board's frame, not across it.
            box.width = std::min(box.width, m_g.BoardWidth() - Pt(16.f));
            box.height = m_g.BoardHeight();
            box.y = m_g.fBoardBottom + m_g.BoardHeight() * 0.5f;
        }
        box.strText = CMessageData::Get(id);
        box.pFont = &ui->m_sFontBubble;
        if (bFrame) {
            box.strFrameName = "ui_main_bubble_box.png";
            box.sCapInsets = ui->m_acCapInsets[BUBBLE_CAP_INSETS];
        }
        step.vMessageBoxes.push_back(box);
        if (!bTapLine) return;
        // Between the board's frame and the skip button's strip along the bottom.
        SMessageBoxPoint tap;
        tap.width = std::min(Pt(600.f), m_g.fScreenWidth - Pt(24.f));
        const float fTop = m_g.fBoardBottom - Pt(BOARD_FRAME_SPACE);
        const float fBottom = Pt(TUTORIAL_SKIP_STRIP);
        tap.height = std::max(Pt(40.f), fTop - fBottom);
        tap.x = box.x;
        tap.y = fBottom + tap.height * 0.5f;
        tap.strText = CMessageData::Get(MSG_TAP_TO_CONTINUE);
        tap.pFont = &ui->m_sFontHint;
        step.vMessageBoxes.push_back(tap);
    }

    // The welcome over the title screen: the bubble high up, under the top
    // banner's area and under any title button in its way (the switches in
    // the corners), as tall as its text, and the tap line right under it,
    // clear of the buttons in the bottom corners. Where that would run into
    // the buttons further down (a short screen under a column of corner
    // switches), the bubble stands right under the banner's area instead,
    // narrowed to the room between the corner buttons.
    void Welcome(STutorialCommand& step, MSG_ID id) const {
        const float width = std::min(Pt(600.f), m_g.fScreenWidth - Pt(24.f));
        const float centre = m_g.fScreenWidth * 0.5f;
        const float left = centre - width * 0.5f, right = centre + width * 0.5f;
        const float under = m_g.fScreenHeight - m_g.fBannerHeight;
        float top = under;
        for (const Rect& button : m_g.vTitleButtons) {
            const bool across = button.getMaxX() > left && button.getMinX() < right;
            if (across && button.getMidY() > m_g.fScreenHeight * 0.5f) top = std::min(top, button.getMinY());
        }
        const std::vector<SMessageBoxPoint> high = WelcomeBoxes(id, centre, width, top - Pt(WELCOME_GAP));
        if (!CoversATitleButton(high)) {
            step.vMessageBoxes.insert(step.vMessageBoxes.end(), high.begin(), high.end());
            return;
        }
        float roomLeft = 0.f, roomRight = m_g.fScreenWidth;
        for (const Rect& button : m_g.vTitleButtons) {
            if (button.getMidY() <= m_g.fScreenHeight * 0.5f || button.getMinY() < top) continue;
            if (button.getMaxX() < centre) roomLeft = std::max(roomLeft, button.getMaxX());
            if (button.getMinX() > centre) roomRight = std::min(roomRight, button.getMinX());
        }
        const float narrow = std::min(width, roomRight - roomLeft - Pt(2.f * WELCOME_GAP));
        const std::vector<SMessageBoxPoint> between =
            WelcomeBoxes(id, (roomLeft + roomRight) * 0.5f, narrow, under - Pt(WELCOME_GAP));
        step.vMessageBoxes.insert(step.vMessageBoxes.end(), between.begin(), between.end());
    }

    // The bubble of width w centred on x from top down, and the tap line under it.
    std::vector<SMessageBoxPoint> WelcomeBoxes(MSG_ID id, float x, float w, float top) const {
        const CCustomUI* ui = CCustomUI::getInstance();
        SMessageBoxPoint box;
        box.width = w;
        box.x = x;
        box.strText = CMessageData::Get(id);
        box.pFont = &ui->m_sFontBubble;
        box.height = TextHeight(box) + Pt(2.f * BUBBLE_PADDING);
        box.y = top - box.height * 0.5f;
        box.strFrameName = "ui_main_bubble_box.png";
        box.sCapInsets = ui->m_acCapInsets[BUBBLE_CAP_INSETS];

        SMessageBoxPoint tap;
        tap.width = w;
        tap.x = x;
        tap.strText = CMessageData::Get(MSG_TAP_TO_CONTINUE);
        tap.pFont = &ui->m_sFontHint;
        tap.height = TextHeight(tap) + Pt(TAP_LINE_PADDING);
        tap.y = top - box.height - Pt(WELCOME_GAP) - tap.height * 0.5f;
        return {box, tap};
    }

    bool CoversATitleButton(const std::vector<SMessageBoxPoint>& boxes) const {
        for (const SMessageBoxPoint& box : boxes) {
            const Rect r(box.x - box.width * 0.5f, box.y - box.height * 0.5f, box.width, box.height);
            for (const Rect& button : m_g.vTitleButtons) {
                if (r.intersectsRect(button)) return true;
            }
        }
        return false;
    }

    static constexpr int BUBBLE_CAP_INSETS = 5;
    static constexpr float BOARD_FRAME_SPACE = 12.f;  // the frame's glow around the cells
    static constexpr float WELCOME_GAP = 8.f;
    static constexpr float BUBBLE_PADDING = 24.f;   // above and below a bubble's text
    static constexpr float TAP_LINE_PADDING = 8.f;  // the line's outline and shadow

private:
    // How tall the box's text is, wrapped as the overlay wraps it.
    float TextHeight(const SMessageBoxPoint& box) const {
        const Size width(box.width - Pt(TUTORIAL_TEXT_INSET), 0.f);
        return Label::measure(box.strText, box.pFont->strFontFile, box.pFont->fFontSize, width).height;
    }

    const STutorialGeometry& m_g;
    float m_fMargin = 0.f;
};

// One lesson row: its trigger, message (-1 for none), whether the tap line
// follows, the actions applied on entry, and the step's shapes.
struct SLessonRow {
    K_TUTORIAL_TRIGGER eTrigger;
    // Kept as an int so that -1 can mean no message; the builder casts it to MSG_ID only after
    // testing for that.
    int nMessage;
    bool bTapLine;
    // An initializer_list does not own its elements. They live as long as the rows array that is
    // initialised with them, so read a row by reference and don't keep a copy of one past that
    // array.
    std::initializer_list<K_TUTORIAL_ACTION> vActions;
};

// NONE is an action in its own right, which sets the board's state. A row that should leave the
// board as it is has an empty list instead.
constexpr K_TUTORIAL_ACTION NONE = TUTORIAL_ACTION_SET_BOARD_STATE_NONE;
constexpr K_TUTORIAL_ACTION MERGE = TUTORIAL_ACTION_SET_BOARD_STATE_MERGE;
constexpr K_TUTORIAL_ACTION REPLENISH = TUTORIAL_ACTION_SET_BOARD_STATE_REPLENISH;
constexpr K_TUTORIAL_ACTION CLEAR = TUTORIAL_ACTION_CLEAR_BEADS;
constexpr K_TUTORIAL_ACTION ARROW_CLEAR = TUTORIAL_ACTION_BOARD_ARROW_CLEAR;
constexpr K_TUTORIAL_ACTION ARROW_DISPLAY = TUTORIAL_ACTION_BOARD_ARROW_DISPLAY;
// Used as a pair: step 10 switches it off and step 21 on again, so the merges shown one at a time
// in between run without it. Keep both rows if that stretch is changed.
constexpr K_TUTORIAL_ACTION DEFRAG_ON = TUTORIAL_ACTION_BLOCK_DEFRAG_ENABLED;
constexpr K_TUTORIAL_ACTION DEFRAG_OFF = TUTORIAL_ACTION_BLOCK_DEFRAG_DISABLED;

}  // namespace

std::vector<STutorialCommand> BuildWelcomeScript(const STutorialGeometry& geometry) {
    const CLessonLayout layout(geometry);
    std::vector<STutorialCommand> steps(2);
    steps[0].fDelay = 0.1667f;
    layout.Welcome(steps[0], MSG_WELCOME);
    steps[1].bAnimateIn = false;
    layout.Welcome(steps[1], MSG_HOW_TO_PLAY);
    const Rect& help = geometry.sHelpButton;
    steps[1].vHoleBoxes.push_back({help.getMidX(), help.getMidY(), layout.Pt(76.f), layout.Pt(84.f)});
    return steps;
}

std::vector<STutorialCommand> BuildLessonScript(const STutorialGeometry& geometry) {
    const CLessonLayout L(geometry);
    const SLessonRow rows[] = {
        {TRIGGER_TAP_ANYWHERE, MSG_TUTORIAL_WELCOME, true, {}},
        {TRIGGER_WAIT_TOUCH_INPUT, MSG_TUTORIAL_NUMBERS, false, {REPLENISH}},
        {TRIGGER_TAP_ANYWHERE, MSG_TUTORIAL_NUMBERS, true, {}},
        {TRIGGER_DRAG_BEGIN, MSG_TUTORIAL_DRAG, false, {}},
        {TRIGGER_DRAG_END, MSG_TUTORIAL_ARROW, false, {}},
        {TRIGGER_TAP_ANYWHERE, MSG_TUTORIAL_ARROW, true, {NONE, ARROW_DISPLAY}},
        {TRIGGER_TAP_ANYWHERE, MSG_TUTORIAL_2_PLUS_2, true, {MERGE, ARROW_CLEAR}},
        {TRIGGER_DRAG_BEGIN, MSG_TUTORIAL_CONTINUOUS, false, {}},
        {TRIGGER_DRAG_END, MSG_TUTORIAL_CONTINUOUS_1, false, {}},
        {TRIGGER_TAP_ANYWHERE, MSG_TUTORIAL_CONTINUOUS_1, true, {NONE, ARROW_DISPLAY, DEFRAG_OFF}},
        {TRIGGER_MERGE_TICK, MSG_TUTORIAL_CONTINUOUS_2, true, {MERGE, ARROW_CLEAR}},
        {TRIGGER_TAP_ANYWHERE, MSG_TUTORIAL_CONTINUOUS_2, true, {NONE, ARROW_DISPLAY}},
        {TRIGGER_MERGE_TICK, MSG_TUTORIAL_CONTINUOUS_4, true, {MERGE, ARROW_CLEAR}},
        {TRIGGER_TAP_ANYWHERE, MSG_TUTORIAL_CONTINUOUS_4, true, {NONE, ARROW_DISPLAY}},
        {TRIGGER_MERGE_TICK, MSG_TUTORIAL_CONTINUOUS_8, true, {MERGE, ARROW_CLEAR}},
        {TRIGGER_TAP_ANYWHERE, MSG_TUTORIAL_CONTINUOUS_8, true, {NONE, ARROW_DISPLAY}},
        {TRIGGER_MERGE_TICK, MSG_TUTORIAL_CONTINUOUS_16, true, {MERGE, ARROW_CLEAR}},
        {TRIGGER_TAP_ANYWHERE, MSG_TUTORIAL_CONTINUOUS_16, true, {NONE, ARROW_DISPLAY}},
        {TRIGGER_MERGE_TICK, MSG_TUTORIAL_CONTINUOUS, true, {MERGE, ARROW_CLEAR}},
        {TRIGGER_TAP_ANYWHERE, MSG_TUTORIAL_CONTINUOUS, true, {NONE, ARROW_DISPLAY}},
        {TRIGGER_WAIT_TOUCH_INPUT, MSG_TUTORIAL_CONTINUOUS, false, {MERGE, ARROW_CLEAR, DEFRAG_ON}},
        {TRIGGER_DRAG_END, MSG_TUTORIAL_SWITCH_PLACE, false, {}},
        {TRIGGER_WAIT_TOUCH_INPUT, MSG_TUTORIAL_SWITCH_PLACE, false, {}},
        {TRIGGER_DRAG_END, MSG_TUTORIAL_SEVERAL_LINKS, false, {}},
        {TRIGGER_WAIT_TOUCH_INPUT, MSG_TUTORIAL_SEVERAL_LINKS, false, {}},
        {TRIGGER_TAP_ANYWHERE, MSG_TUTORIAL_CORE, true, {}},
        {TRIGGER_TAP_ANYWHERE, MSG_TUTORIAL_MODES, true, {}},
        {TRIGGER_TAP_ANYWHERE, MSG_TUTORIAL_RELAX, true, {CLEAR, TUTORIAL_ACTION_DISPLAY_RELAX_MODE_1}},
        {TRIGGER_GOAL_ACHIEVED, MSG_TUTORIAL_CREATE_REQUESTED, false, {TUTORIAL_ACTION_PLAYING_RELAX_1}},
        {TRIGGER_TAP_ANYWHERE, MSG_TUTORIAL_REQUESTED_DONE, true, {NONE, CLEAR}},
        {TRIGGER_TAP_ANYWHERE, MSG_TUTORIAL_CONDITION, true, {NONE, TUTORIAL_ACTION_DISPLAY_RELAX_MODE_2}},
        {TRIGGER_WAIT_TOUCH_INPUT, -1, false, {TUTORIAL_ACTION_PLAYING_RELAX_2}},
        {TRIGGER_DRAG_BEGIN, MSG_TUTORIAL_CONDITION_BAD_1, false, {}},
        {TRIGGER_WAIT_TOUCH_INPUT, MSG_TUTORIAL_CONDITION_BAD_1, false, {}},
        {TRIGGER_DRAG_BEGIN, MSG_TUTORIAL_CONDITION_BAD_2, false, {}},
        {TRIGGER_WAIT_TOUCH_INPUT, MSG_TUTORIAL_CONDITION_BAD_2, false, {}},
        {TRIGGER_DRAG_BEGIN, MSG_TUTORIAL_CONDITION_GOOD, false, {}},
        {TRIGGER_DRAG_END, MSG_TUTORIAL_CONDITION_GOOD, false, {}},
        {TRIGGER_GOAL_ACHIEVED, MSG_TUTORIAL_CONDITION_GOOD, false, {}},
        {TRIGGER_TAP_ANYWHERE, MSG_TUTORIAL_RELAX_SUMMARY, true, {NONE, CLEAR}},
        {TRIGGER_TAP_ANYWHERE, MSG_TUTORIAL_LINKER, true, {TUTORIAL_ACTION_DISPLAY_LINKER_MODE}},
        {TRIGGER_WAIT_TOUCH_INPUT, -1, false, {TUTORIAL_ACTION_PLAYING_LINKER}},
        {TRIGGER_DRAG_BEGIN, -1, false, {}},
        {TRIGGER_GOAL_ACHIEVED, -1, false, {}},
        {TRIGGER_TAP_ANYWHERE, MSG_TUTORIAL_CHALLENGE, true, {NONE}},
        {TRIGGER_TAP_ANYWHERE, MSG_TUTORIAL_COMPLETED, true, {}},
    };
    // The bubble frame is left out from this step on: the text stands on the darkening.
    constexpr size_t FIRST_FRAMELESS = 27;

    std::vector<STutorialCommand> steps;
    steps.reserve(sizeof rows / sizeof rows[0]);
    for (const SLessonRow& row : rows) {
        STutorialCommand step;
        step.eTrigger = row.eTrigger;
        step.bAnimateIn = steps.empty();
        for (K_TUTORIAL_ACTION action : row.vActions) step.SetAction(action);
        if (row.nMessage >= 0) {
            const size_t n = steps.size();
            const MSG_ID id = static_cast<MSG_ID>(row.nMessage);
            // From the modes on, the long texts stand over the board itself and
            // the short ones of play above the HUD's panel.
            K_BOX_PLACE ePlace = BOX_ABOVE_BOARD;
            if (n >= FIRST_FRAMELESS) ePlace = row.bTapLine ? BOX_OVER_BOARD : BOX_ABOVE_PANEL;
            L.Message(step, id, row.bTapLine, n < FIRST_FRAMELESS, ePlace);
        }
        steps.push_back(step);
    }

    // Shapes, step by step (index = step number - 1).
    auto at = [&steps](int number) -> STutorialCommand& { return steps[static_cast<size_t>(number - 1)]; };
    const STouchBox board = L.BoardBox();
    for (int n : {1, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 46}) {
        at(n).vHoleBoxes.push_back(board);
    }
    for (int n = 4; n <= 6; ++n) at(n).vHoleSegments = L.Segments(DRAG_FIRST_LINK);
    at(4).vTouchSegments = L.Segments(DRAG_FIRST_LINK);
    at(5).vTouchDots.push_back(L.EndDot(DRAG_FIRST_LINK));
    at(6).vHoleSegments.push_back(L.Pair({1, 0}, {2, 0}));
    // 2 + 2 = 4: the right 2 slides into the left one, whose cell then holds
    // the 4. The spotlight is that cell: the 2 resting there, the 2 arriving
    // and the 4 they make, whole, and nothing cut around them.
    const Vec2 sum = L.Cell(FIRST_LINK_SUM);
    at(7).vHoleDots.push_back({sum.x, sum.y, std::min(geometry.fCellWidth, geometry.fCellHeight) * 0.5f});
    at(8).vTouchSegments = L.Segments(DRAG_CONTINUOUS);
    at(9).vTouchDots.push_back(L.EndDot(DRAG_CONTINUOUS));
    at(22).vTouchSegments = L.Segments(DRAG_TWO_LEGS);
    at(22).vPictures = L.Arrows(DRAG_TWO_LEGS);
    at(24).vTouchSegments = L.Segments(DRAG_SEVEN_LEGS);
    at(24).vPictures = L.Arrows(DRAG_SEVEN_LEGS);

    // Relax: the requested numbers, and the board to play on.
    for (int n = 28; n <= 38; ++n) at(n).vHoleBoxes.push_back(L.GoalBox());
    at(29).vTouchBoxes.push_back(board);
    const Drag* condition[3] = {&DRAG_CONDITION_BAD_1, &DRAG_CONDITION_BAD_2, &DRAG_CONDITION_GOOD};
    for (int k = 0; k < 3; ++k) {
        STutorialCommand& begin = at(33 + 2 * k);
        STutorialCommand& end = at(34 + 2 * k);
        begin.vHoleSegments = end.vHoleSegments = L.Segments(*condition[k]);
        begin.vTouchSegments = L.Segments(*condition[k]);
        end.vTouchDots.push_back(L.EndDot(*condition[k]));
    }
    at(39).vHoleBoxes = {L.GoalBox(), board};
    at(39).vTouchDots.push_back(L.EndDot(DRAG_CONDITION_GOOD));
    at(40).vHoleBoxes = {L.GoalBox(), board};

    // Linker: the clock and link bar, and the board.
    at(41).vHoleBoxes.push_back(L.TimeBox());
    for (int n = 42; n <= 45; ++n) at(n).vHoleBoxes = {L.TimeBox(), board};
    at(43).vTouchSegments = L.Segments(DRAG_LINKER);
    at(44).vTouchDots.push_back(L.EndDot(DRAG_LINKER));
    return steps;
}
