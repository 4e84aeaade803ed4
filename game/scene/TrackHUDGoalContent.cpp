// The goal panel's content: goals slide into four slots from the right, a
// claimed bead flies up from the board into its goal, a finished goal
// bursts and the goals to its right close the gap. Round banners and the
// finish and time-up banners play in the middle of the panel.
//
// The bookkeeping of a landed bead (pending count, goal wait, Relay's time)
// is the board's; this file plays the pictures and reports the landing.
#include <cmath>
#include <cstdio>

#include "board_layer/EntityHelper.h"
#include "board_layer/TrackBoardLayer.h"
#include "board_model/BeadEntity.h"
#include "board_model/TrackUserData.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseActions.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "scene/HUDLayout.h"
#include "scene/HUDScene.h"
#include "scene/TrackHUDGoalPanel.h"
#include "ui/CustomAction.h"
#include "util/ParticleData.h"

using namespace engine;

namespace {

// Added light for flares (the textures carry premultiplied alpha).
const BlendFunc BLEND_FUNC_GLOW = {1, 1};
constexpr float BIG_BEAD = 82.f;
constexpr float SMALL_BEAD = 59.f;
constexpr float BEAD_BOX = 90.f;
constexpr float SLOT_GAP = 16.f;
constexpr float REFRESH_WAIT = 1.2f;
constexpr uint8_t LINE_OPACITY = 216;

// Left edge of slot k. The pitch is 82 + 16 = 98 design pixels, so four slots start at 0, 98, 196
// and 294, and the last one ends at 376, the width given to the effects holder.
float SlotX(int k) { return static_cast<float>(k) * (Px(BIG_BEAD) + Px(SLOT_GAP)); }

// A whole bead of the phase, fitted to side, inside a plain holder of size 0.
Node* AddBead(Node* parent, int phase, float side, const Vec2& position, int z) {
    Node* holder = Node::create();
    holder->setCascadeColorEnabled(true);
    holder->setCascadeOpacityEnabled(true);
    hud::FitBeadHolder(holder, side);
    holder->setPosition(position);
    CEntityHelper::getInstance()->CreateBeadCompleteSetForHolder(phase, holder, nullptr);
    // The last argument makes the drawing order double as the tag, by which
    // ACB_PokeGoalBitChainFinish finds the bead again.
    parent->addChild(holder, z, z);
    return holder;
}

Sprite* AddTinted(Node* parent, const char* name, const Vec2& position, const Color3B& colour, int z) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(name);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    sprite->setColor(colour);
    // Order and tag are one number here too, so a change of order also changes what the chain's
    // closing steps look up.
    parent->addChild(sprite, z, z);
    return sprite;
}

}  // namespace

void CTrackHUDGoalPanel::CreateGoalEffectsHolder() {
    m_pcGoalEffects = Node::create();
    m_pcGoalEffects->setCascadeColorEnabled(true);
    m_pcGoalEffects->setCascadeOpacityEnabled(true);
    m_pcGoalEffects->setContentSize(Size(Px(376.f), 0.f));
    m_pcGoalEffects->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The holder is placed by its middle: 145 + 376 / 2 puts its left edge, and with it slot 0, at
    // 145 design pixels.
    m_pcGoalEffects->setPosition(Px(145.f) + Px(188.f), 0.f);
    addChild(m_pcGoalEffects, 2);

    // Goals enter from the right, hidden until they pass the panel's edge.
    DrawNode* stencil = DrawNode::create();
    const float side = Px(136.f);
    stencil->drawSolidRect(Vec2(Px(396.f), -Px(68.f)), Vec2(Px(396.f) + side, -Px(68.f) + side),
                           Color4F(1.f, 1.f, 1.f, 1.f));
    ClippingNode* clipper = ClippingNode::create(stencil);
    // Inverted, the stencil hides what lies inside it. Its square runs from x 396 to 532, so a
    // single goal waiting at 400 with a width of 82 ends at 482 and is out of sight until it
    // slides left.
    clipper->setInverted(true);
    m_pcGoalEffects->addChild(clipper, 100);
    m_pcGoalBeadBatch = SpriteBatchNode::create("tex_bead.pvr.ccz", 128);
    // Without this batch goals have no pictures: the refresh and PokeGoalOrder test it and return
    // early.
    if (m_pcGoalBeadBatch) clipper->addChild(m_pcGoalBeadBatch, 100);
    m_pcGoalBeadUpperBatch = SpriteBatchNode::create("tex_bead.pvr.ccz", 29);
    if (m_pcGoalBeadUpperBatch) clipper->addChild(m_pcGoalBeadUpperBatch, 100);
    // Flares light what they cover.
    m_pcGoalEffectBatch = SpriteBatchNode::create("ui_effect.pvr.ccz", 32);
    if (m_pcGoalEffectBatch) {
        m_pcGoalEffectBatch->setBlendFunc(BLEND_FUNC_GLOW);
        m_pcGoalEffects->addChild(m_pcGoalEffectBatch, 101);
    }

    m_pcGoalParticleBatch = ParticleBatchNode::create("par_portal_pass.pvr.ccz", 500);
    if (m_pcGoalParticleBatch) {
        // The batch is scaled down by the content scale factor, and BurstParticles multiplies
        // positions by the same factor, so the two cancel out for places but not for particle
        // sizes. At a factor of 2, x = 98 is passed as 196 and lands at 98. Both sides must change
        // together.
        m_pcGoalParticleBatch->setScale(1.f / Application::getInstance()->getContentScaleFactor());
        m_pcGoalEffects->addChild(m_pcGoalParticleBatch, 102);
    }
}

// --- slides ------------------------------------------------------------------------------------

void CTrackHUDGoalPanel::GoalContentAssignMoveTimeDuration(int slots, float& out) {
    // Indexed by the number of slots travelled. Longer ways take more time but not in proportion:
    // 0.275 for one slot, 0.785108 for five. Two slots at a time scale of 1 take 0.4125 * 0.66 =
    // 0.27 s. A count outside 1 to 5 gives 0, an immediate move.
    static constexpr float DURATIONS[] = {0.f, 0.275f, 0.4125f, 0.543125f, 0.667219f, 0.785108f};
    out = slots >= 1 && slots <= 5 ? DURATIONS[slots] * 0.66f * m_pcTrackUserData->m_fMoveTimeScale : 0.f;
}

void CTrackHUDGoalPanel::GoalContentRefreshSfx() { hud::PlaySfx("se_bead_drop.wav"); }

void CTrackHUDGoalPanel::SlideGoalTo(Node* node, int slot, int movedSlots, float wait) {
    float duration = 0.f;
    GoalContentAssignMoveTimeDuration(movedSlots, duration);
    // A twentieth of the slot pitch, 4.9 design pixels. The goal knocks left by it and comes back
    // by the same amount, so it rests exactly in its slot.
    const float bounce = 0.05f * (Px(BIG_BEAD) + Px(SLOT_GAP));
    Action* slide =
        Sequence::create(DelayTime::create(wait), EaseSineIn::create(MoveTo::create(duration, Vec2(SlotX(slot), 0.f))),
                         CallFunc::create([this] { GoalContentRefreshSfx(); }),
                         MoveBy::create(0.05f, Vec2(-bounce, 0.f)), MoveBy::create(0.05f, Vec2(bounce, 0.f)));
    // The tag lets PlaceGoalsInSlots and GoalContentPanelDefrag stop this slide without touching
    // other actions on the node. The move goes to an absolute place, so a slide started from
    // halfway still ends in the right slot.
    slide->setTag(GOAL_SLIDE_TAG);
    node->runAction(slide);
}

Node* CTrackHUDGoalPanel::BuildGoalBeadNode(const SGoalBead* goal) {
    Sprite* node = CEntityHelper::CreateBeadHolder();
    if (!node) return nullptr;
    AddBead(node, goal->nPhase, Px(BIG_BEAD), Vec2(Px(BIG_BEAD) * 0.5f, 0.f), 0);
    // With the anchor at the left and a height of 0, the node's position is the left edge of its
    // slot, which SlotX gives.
    node->setAnchorPoint(Vec2(0.f, 0.5f));
    node->setContentSize(Size(Px(BIG_BEAD), 0.f));
    node->setPosition(Px(400.f), 0.f);
    m_pcGoalBeadBatch->addChild(node);
    return node;
}

// Lays out one small bead with an arrow for each phase before the last, then the last phase as a
// big bead. From phase 1 to 3, each small bead takes 12 + 59 = 71 design pixels, so x reaches 142;
// the big bead is centred at 195 and the whole is 236 wide.
Node* CTrackHUDGoalPanel::BuildGoalBitChainNode(const SGoalBitChain* goal) {
    Sprite* node = CEntityHelper::CreateBeadHolder();
    if (!node) return nullptr;
    float x = 0.f;
    for (int l = goal->nStartPhase; l < goal->nLastPhase; ++l) {
        const Vec2 arrowAt(x + Px(6.f), -Px(10.f));
        // Order and tag come from the phase: for phase 2 the glow has 200, the arrow 20000 and the
        // bead 2. The line parts use negative multiples of the last phase.
        // ACB_PokeGoalBitChainFinish looks parts up by these numbers, so the two must agree.
        if (Sprite* glow = AddTinted(node, hud::ARROW_GLOW, arrowAt, PHASE_COLOR[ClampPhase(l)], l * 100)) {
            glow->setScale(0.5f);
        }
        if (Sprite* arrow = AddTinted(node, hud::ARROW_MAIN, arrowAt, hud::WHITE, l * 10000)) {
            arrow->setScale(0.5f);
            arrow->setOpacity(LINE_OPACITY);
        }
        AddBead(node, l, Px(SMALL_BEAD), Vec2(x + Px(12.f) + Px(SMALL_BEAD) * 0.5f, -Px(10.f)), l);
        x += Px(12.f) + Px(SMALL_BEAD);
    }
    const int last = goal->nLastPhase;
    const Vec2 lineAt(x * 0.5f, Px(29.f));
    Sprite* lineGlow =
        AddTinted(node, "tex_bead_neon_line_h_glow.png", lineAt, PHASE_COLOR[ClampPhase(last)], -10000 * last);
    Sprite* line = AddTinted(node, "tex_bead_neon_line_h_main.png", lineAt, hud::WHITE, -100 * last);
    for (Sprite* part : {lineGlow, line}) {
        // A picture of no width is left out, as the scale below divides by it. The line is
        // stretched over the small beads' length, x, and stops short of the big bead.
        if (!part || part->getContentSize().width <= 0.f) continue;
        part->setScale(x / part->getContentSize().width, 0.66f);
    }
    if (line) line->setOpacity(LINE_OPACITY);
    AddBead(node, last, Px(BIG_BEAD), Vec2(x + Px(12.f) + Px(BIG_BEAD) * 0.5f, 0.f), last);
    node->setAnchorPoint(Vec2(0.f, 0.5f));
    node->setContentSize(Size(x + Px(12.f) + Px(BIG_BEAD), 0.f));
    node->setPosition(Px(400.f), 0.f);
    m_pcGoalBeadBatch->addChild(node);
    return node;
}

void CTrackHUDGoalPanel::GoalContentPanelRefresh(bool immediate) {
    if (!m_pcGoalBeadBatch) return;
    const float wait = immediate ? 0.f : REFRESH_WAIT;
    for (SGoalBead* goal : m_pcTrackUserData->m_vecGoalBead) {
        // A goal with a node is already in the panel, so this can be called again and again and
        // places just what is still waiting.
        if (goal->pGoalNode) continue;
        int k = 0;
        while (k < GOAL_SLOT_COUNT && m_apcGoalSlot[k]) ++k;
        if (k == GOAL_SLOT_COUNT) continue;  // waits for a later refresh
        Node* node = BuildGoalBeadNode(goal);
        if (!node) continue;
        // The way is counted from just beyond the last slot: with four slots, slot 0 is 4 slots
        // away and takes 0.44 s at a time scale of 1, while slot 3 is 1 away.
        SlideGoalTo(node, k, GOAL_SLOT_COUNT - k, wait);
        // Taken at once and not when the slide ends, so the next goal in this same pass looks
        // further.
        m_apcGoalSlot[k] = node;
        goal->pGoalNode = node;
        goal->bShown = true;
    }
    for (SGoalBitChain* goal : m_pcTrackUserData->m_vecGoalBitChain) {
        if (goal->pGoalNode) continue;
        const int count = goal->nSlotCount;
        int found = -1;
        // A chain needs its slots side by side. With slots 1 and 3 free, a chain of two finds no
        // place and waits until GoalContentPanelDefrag has joined the gaps. A chain longer than
        // the panel does not enter the loop and is not placed.
        for (int k = 0; k <= GOAL_SLOT_COUNT - count && found < 0; ++k) {
            bool free = true;
            for (int j = k; j < k + count; ++j) free = free && !m_apcGoalSlot[j];
            if (free) found = k;
        }
        if (found < 0) continue;
        Node* node = BuildGoalBitChainNode(goal);
        if (!node) continue;
        SlideGoalTo(node, found, GOAL_SLOT_COUNT - found, wait);
        // The same node is entered in each slot it covers. The other slot code relies on these
        // repeats to tell how wide a goal is.
        for (int j = found; j < found + count; ++j) m_apcGoalSlot[j] = node;
        goal->pGoalNode = node;
        goal->bShown = true;
    }
}

void CTrackHUDGoalPanel::PlaceGoalsInSlots() {
    for (int k = 0; k < GOAL_SLOT_COUNT; ++k) {
        Node* node = m_apcGoalSlot[k];
        // A repeat of the slot to the left belongs to a chain already placed by its first slot;
        // without this test the chain would end up at its last one.
        if (!node || (k > 0 && m_apcGoalSlot[k - 1] == node)) continue;
        // Stopped before placing, or the running slide, its wait included, would move the goal
        // away again.
        node->stopActionByTag(GOAL_SLIDE_TAG);
        node->setPosition(SlotX(k), 0.f);
    }
}

// Closes gaps from the left, moving the next goal into the first free slot. From empty, A, C, C,
// first A goes to slot 0, then the chain C goes to slots 1 and 2, and slot 3 is left free. The
// order of goals stays the same.
void CTrackHUDGoalPanel::GoalContentPanelDefrag() {
    for (int p = 0; p < GOAL_SLOT_COUNT; ++p) {
        if (m_apcGoalSlot[p]) continue;
        int first = p + 1;
        while (first < GOAL_SLOT_COUNT && !m_apcGoalSlot[first]) ++first;
        if (first == GOAL_SLOT_COUNT) return;
        Node* node = m_apcGoalSlot[first];
        int count = 0;
        // The old entries are cleared before the new ones are written, because the two ranges
        // overlap when a chain moves by less than its own width.
        for (int j = first; j < GOAL_SLOT_COUNT; ++j) {
            if (m_apcGoalSlot[j] == node) {
                m_apcGoalSlot[j] = nullptr;
                ++count;
            }
        }
        for (int j = p; j < p + count; ++j) m_apcGoalSlot[j] = node;
        node->stopActionByTag(GOAL_SLIDE_TAG);
        SlideGoalTo(node, p, first - p, 0.f);
    }
}

// Goes through all slots, since a chain holds more than one.
void CTrackHUDGoalPanel::FreeSlotsOf(const Node* node) {
    for (Node*& slot : m_apcGoalSlot) {
        if (slot == node) slot = nullptr;
    }
}

// --- flights and bursts -------------------------------------------------------------------------

bool CTrackHUDGoalPanel::PokeGoalOrder(SBeadEntity* bead, CTrackBoardLayer* board) {
    // False means that no bead took off, so no landing will be reported for it.
    if (!m_pcGoalBeadBatch || !bead) return false;
    Node* goalNode =
        bead->pGoalBitChain ? bead->pGoalBitChain->pGoalNode : (bead->pGoalBead ? bead->pGoalBead->pGoalNode : nullptr);
    if (!goalNode) return false;

    Vec2 start;
    float startScale = 1.f;
    if (board && bead->pHolderBodyMain) {
        // Board and panel are placed independently, so the start goes through world space into the
        // batch the flyer is added to.
        const Vec2 world = board->convertToWorldSpace(bead->pHolderBodyMain->getPosition());
        start = m_pcGoalBeadBatch->convertToNodeSpace(world);
        startScale = bead->pHolderBodyMain->getScaleX();
    }
    const Vec2 at = goalNode->getPosition();
    const float width = goalNode->getContentSize().width;
    const bool chain = bead->pGoalBitChain != nullptr;
    // The node's position is its left edge. A single goal is hit in its middle, a chain on its big
    // bead, whose centre is 41 design pixels in from the right end.
    const Vec2 target = chain ? Vec2(at.x + width - Px(BIG_BEAD) * 0.5f, at.y) : Vec2(at.x + width * 0.5f, at.y);
    const float targetScale = chain ? BIG_BEAD / BEAD_BOX : goalNode->getScale();

    float duration = 1.f;
    float height = 1.f;
    if (board) {
        const float reach =
            m_fHUDHeight + std::fabs(board->getContentSize().height * 0.5f + board->GetBoardHeight() * 0.5f);
        // v is the share of the full reach that the flight covers, and 0 if there is no reach.
        // Half the reach at a time scale of 1 takes 0.12 + 0.48 = 0.6 s; a flight of no length
        // takes 0.24 s. The scale acts on the distance part alone.
        const float v = reach > 0.f ? start.distance(target) / reach : 0.f;
        duration = 0.24f * (1.f - v) + 0.96f * v * m_pcTrackUserData->m_fMergeTimeScale;
        // Negative, so the path sags below the straight line, by four cells at the full reach and
        // two at half of it.
        height = -board->GetCellHeight() * 4.f * v;
    }

    Sprite* flyer = CEntityHelper::CreateBeadHolder();
    if (!flyer) return false;
    flyer->setContentSize(Size(0.f, 0.f));
    CEntityHelper::getInstance()->CreateBeadCompleteSetForHolder(bead->nPhase, flyer, nullptr);
    flyer->setPosition(start);
    flyer->setScale(startScale);
    m_pcGoalBeadBatch->addChild(flyer, 1);
    // The landing callback holds the goal's record and not the bead, so the bead may be gone by
    // then. The record has to last until this flight ends.
    SGoalBead* goalBead = bead->pGoalBead;
    SGoalBitChain* goalChain = bead->pGoalBitChain;
    flyer->runAction(Sequence::create(
        Spawn::create(JumpBy::create(duration, target - start, height, 1), ScaleTo::create(duration, targetScale)),
        CallFuncN::create([this, goalBead, goalChain](Node* node) {
            if (goalChain) {
                ACB_PokeGoalBitChainFinish(node, goalChain);
            } else {
                ACB_PokeGoalBeadFinish(node, goalBead);
            }
        }),
        RemoveSelf::create()));
    return true;
}

bool CTrackHUDGoalPanel::IsGoalAddingTime() const {
    // Goals finished in the final round therefore burst without showing added time.
    return m_pcTrackUserData->m_nGameMode == GAME_MODE_01 && !m_pcTrackUserData->Mode01_IsFinalRound();
}

void CTrackHUDGoalPanel::ACB_PokeGoalBeadFinish(Node*, SGoalBead* goal) {
    // A pending count of 1 is this very bead. This and the values below are read first, because
    // the landing may destroy the record and goal must not be used after it.
    const bool last = goal->nPending <= 1;
    Node* node = goal->pGoalNode;
    const bool addsTime = IsGoalAddingTime();
    const int phase = goal->nPhase;
    // The board lowers the pending count, arms the goal wait, adds Relay's
    // time and destroys the record when its last bead is in.
    if (m_pcTrackBoardLayer) {
        m_pcTrackBoardLayer->GoalBeadArrived(goal);
    } else if (last) {
        m_pcTrackUserData->DestroyGoalBead(goal);
    } else {
        --goal->nPending;
    }
    if (!last || !node) return;
    // The slots are given up while the picture is still fading, so a refresh or defrag need not
    // wait for the burst to end.
    FreeSlotsOf(node);
    const Vec2 centre(node->getPositionX() + node->getContentSize().width * 0.5f, node->getPositionY());
    BurstGoal(node, centre, true);
    if (addsTime) PokeGoalAddTime(centre, anPhaseAddTime[ClampPhase(phase)], 1.f);
}

void CTrackHUDGoalPanel::ACB_PokeGoalBitChainFinish(Node*, SGoalBitChain* goal) {
    // Read before the landing for the same reason as with a single bead: the record may be gone
    // afterwards.
    const bool last = goal->nPending <= 1;
    Node* node = goal->pGoalNode;
    const bool addsTime = IsGoalAddingTime();
    const int start = goal->nStartPhase;
    const int lastPhase = goal->nLastPhase;
    if (m_pcTrackBoardLayer) {
        m_pcTrackBoardLayer->GoalBitChainArrived(goal);
    } else if (last) {
        m_pcTrackUserData->DestroyGoalBitChain(goal);
    } else {
        --goal->nPending;
    }
    if (!last || !node) return;
    FreeSlotsOf(node);

    // The line fades, then from the big bead down each arrow fades and its bead bursts.
    std::vector<FiniteTimeAction*> steps;
    // The part is looked up when the step runs, and a tag that finds nothing is passed over. The
    // big bead has no arrow, so its two arrow fades in the loop below do nothing.
    auto fade = [node](int tag) {
        return CallFunc::create([node, tag] {
            if (Node* child = node->getChildByTag(tag)) child->runAction(FadeTo::create(0.2f, 0));
        });
    };
    steps.push_back(fade(-100 * lastPhase));
    steps.push_back(fade(-10000 * lastPhase));
    for (int b = lastPhase; b >= start; --b) {
        steps.push_back(fade(b * 100));
        steps.push_back(fade(b * 10000));
        // The big bead's time is shown once below, right as the chain is finished, so its own step
        // must not show it a second time.
        const bool plain = !addsTime || b == lastPhase;
        steps.push_back(CallFunc::create([this, node, b, plain] {
            Node* child = node->getChildByTag(b);
            if (!child) return;
            // The chain's origin is its position, as it is anchored at the left with a height of
            // 0, so adding the child's place gives a point in the panel's space.
            const Vec2 at = node->getPosition() + child->getPosition();
            // The bead fades but stays a child; the chain's last step removes it along with the
            // rest.
            BurstGoal(child, at, false);
            if (plain || m_nPendingAddTime <= 0) return;
            // Lowered before use. For phases 1 to 3 the count starts at 3, shown at once at full
            // size, then bead 2 shows the time for 2 and bead 1 the time for 1, both at 0.8.
            --m_nPendingAddTime;
            PokeGoalAddTime(at, anPhaseAddTime[ClampPhase(m_nPendingAddTime)], 0.8f);
        }));
        steps.push_back(DelayTime::create(0.1667f));
    }
    steps.push_back(RemoveSelf::create());
    node->runAction(Sequence::createWithList(steps));
    // The big bead's step does not read this, so the first use comes a delay of 0.1667 s later,
    // well after it is set.
    m_nPendingAddTime = lastPhase;
    if (addsTime) {
        PokeGoalAddTime(Vec2(node->getPositionX() + node->getContentSize().width - Px(41.f), node->getPositionY()),
                        anPhaseAddTime[ClampPhase(lastPhase)], 1.f);
    }
}

void CTrackHUDGoalPanel::BurstParticles(const Vec2& position) {
    if (!m_pcGoalParticleBatch) return;
    ParticleSystem* system = ParticleSystem::createWithDictionary(
        CParticleData::ToValueMap(CParticleData::GetParticleData(PAR_PORTAL_PASS)));
    if (!system) return;
    system->setAutoRemoveOnFinish(true);
    system->setPosition(position * Application::getInstance()->getContentScaleFactor());
    m_pcGoalParticleBatch->addParticleSystem(system);
}

void CTrackHUDGoalPanel::BurstAtEverySlot() {
    for (int k = 0; k < GOAL_SLOT_COUNT; ++k) BurstParticles(Vec2(SlotX(k), 0.f));
}

void CTrackHUDGoalPanel::BurstGoal(Node* node, const Vec2& position, bool bRemove) {
    BurstParticles(position);
    hud::PlaySfx(hud::SFX_TELEPORT);
    // A single goal's node goes away by itself. A bead of a chain must stay until its whole chain
    // is removed.
    if (bRemove) {
        node->runAction(Sequence::create(EaseSineIn::create(FadeTo::create(0.2f, 0)), RemoveSelf::create()));
    } else {
        node->runAction(EaseSineIn::create(FadeTo::create(0.2f, 0)));
    }
}

// --- banners ----------------------------------------------------------------------------------

Node* CTrackHUDGoalPanel::BuildBanner(bool bWaitFirst) {
    Node* banner = Node::create();
    banner->setCascadeColorEnabled(true);
    banner->setCascadeOpacityEnabled(true);
    banner->setPosition(m_pcGoalEffects->getContentSize().width * 0.5f, 0.f);
    banner->setVisible(false);
    banner->setScale(1.2f);
    banner->setOpacity(0);
    // Above the goals at 100, the flares at 101 and the particles at 102.
    m_pcGoalEffects->addChild(banner, 104);
    auto sound = [] { return CallFunc::create([] { hud::PlaySfx("se_bead_case_appear.wav"); }); };
    // The banner runs and removes itself: 0.2 s in, three sounds 0.33 s apart, 0.2 s out, 1.39 s
    // in all, or 1.49 s with the wait. Callers add their pictures after this starts, and the
    // cascades carry the fades to them.
    banner->runAction(Sequence::create(DelayTime::create(bWaitFirst ? 0.1f : 0.f), Show::create(),
                                       FadeTo::create(0.2f, 255), sound(), DelayTime::create(0.33f), sound(),
                                       DelayTime::create(0.33f), sound(), DelayTime::create(0.33f),
                                       FadeTo::create(0.2f, 0), RemoveSelf::create()));
    return banner;
}

void CTrackHUDGoalPanel::GoalContentPokeRound(int round, bool final) {
    ShowRelaxRound(round);
    Node* banner = BuildBanner(false);
    const Color3B orange = hud::ORANGE;
    Sprite* roundMain = Sprite::createWithSpriteFrameName("ui_main_text_round_main.png");
    Sprite* roundGlow = Sprite::createWithSpriteFrameName("ui_main_text_round_glow.png");
    // The banner is already running at this point; left empty, it still removes itself at its end.
    if (!roundMain || !roundGlow) return;
    roundGlow->setColor(orange);
    const float roundWidth = roundGlow->getContentSize().width;
    // Lays a hidden second copy over a picture and flashes it. The 3 and 0.33 match the number and
    // spacing of the banner's sounds, so the two should be changed together.
    auto highlight = [banner](Node* copy, const Vec2& at, float scale) {
        copy->setPosition(at);
        copy->setVisible(false);
        banner->addChild(copy);
        copy->runAction(CCustomAction::CreateHighlight(3, 0.33f, scale, true, 0.2f));
    };
    if (final) {
        Sprite* finalMain = Sprite::createWithSpriteFrameName("ui_main_text_final_main.png");
        Sprite* finalGlow = Sprite::createWithSpriteFrameName("ui_main_text_final_glow.png");
        if (!finalMain || !finalGlow) return;
        finalGlow->setColor(orange);
        const float finalWidth = finalGlow->getContentSize().width;
        const float w = finalWidth + roundWidth;
        // Both words are centred as one line around 0. If they were 100 and 140 wide, w would be
        // 240 and their centres -70 and 50, so they meet at -20.
        const Vec2 finalAt(-w * 0.5f + finalWidth * 0.5f, -Px(4.f));
        const Vec2 roundAt(w * 0.5f - roundWidth * 0.5f, 0.f);
        for (Sprite* part : {finalMain, finalGlow}) part->setPosition(finalAt);
        for (Sprite* part : {roundMain, roundGlow}) part->setPosition(roundAt);
        for (Sprite* part : {finalMain, finalGlow, roundMain, roundGlow}) banner->addChild(part);
        Sprite* finalCopy = Sprite::createWithSpriteFrameName("ui_main_text_final_main.png");
        Sprite* roundCopy = Sprite::createWithSpriteFrameName("ui_main_text_round_main.png");
        finalCopy->setColor(orange);
        roundCopy->setColor(orange);
        highlight(finalCopy, finalAt, 1.2f);
        highlight(roundCopy, roundAt, 1.2f);
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", round);
    BitmapLabel* label = BitmapLabel::create(text, hud::FONT_NUMBERS);
    BitmapLabel* labelCopy = BitmapLabel::create(text, hud::FONT_NUMBERS);
    if (!label || !labelCopy) return;
    label->setColor(hud::ADD_TIME_TINT);
    label->setScale(1.1f);
    // The content size leaves out the node's own scale, so the 1.1 is applied by hand to get the
    // width as drawn.
    const float labelWidth = label->getContentSize().width * 1.1f;
    const float w = roundWidth + labelWidth + Px(2.f);
    const Vec2 roundAt(-w * 0.5f + roundWidth * 0.5f, 0.f);
    const Vec2 labelAt(w * 0.5f - labelWidth * 0.5f, -Px(2.f));
    roundMain->setPosition(roundAt);
    roundGlow->setPosition(roundAt);
    label->setPosition(labelAt);
    for (Node* part : {static_cast<Node*>(roundMain), static_cast<Node*>(roundGlow), static_cast<Node*>(label)}) {
        banner->addChild(part);
    }
    Sprite* roundCopy = Sprite::createWithSpriteFrameName("ui_main_text_round_main.png");
    roundCopy->setColor(orange);
    highlight(roundCopy, roundAt, 1.2f);
    labelCopy->setColor(hud::ADD_TIME_TINT);
    highlight(labelCopy, labelAt, 1.5f);
}

void CTrackHUDGoalPanel::GoalContentPokeText(const char* mainPicture, const char* glowPicture, float y,
                                             float highlightScale, const Color3B& colour) {
    Sprite* main = Sprite::createWithSpriteFrameName(mainPicture);
    Sprite* glow = Sprite::createWithSpriteFrameName(glowPicture);
    Sprite* copy = Sprite::createWithSpriteFrameName(mainPicture);
    // Tested before the banner is built, so a missing picture leaves no empty banner behind.
    if (!main || !glow || !copy) return;
    // The banner waits 0.1 s, just as long as FadeOutGoalContent takes to clear the goals from
    // under it.
    Node* banner = BuildBanner(true);
    main->setPosition(0.f, y);
    glow->setPosition(0.f, y);
    glow->setColor(colour);
    banner->addChild(main);
    banner->addChild(glow);
    copy->setPosition(0.f, y);
    copy->setColor(colour);
    copy->setVisible(false);
    banner->addChild(copy);
    copy->runAction(CCustomAction::CreateHighlight(3, 0.33f, highlightScale, true, 0.2f));
}

void CTrackHUDGoalPanel::FadeOutGoalContent() {
    auto fade = [](Node* node) { node->runAction(Sequence::create(FadeTo::create(0.1f, 0), Hide::create())); };
    for (Node* batch : GoalPictureBatches()) {
        if (!batch) continue;
        // The children are faded one by one and not the batch, which stays visible and opaque for
        // the goals added to it later.
        for (Node* child : batch->getChildren()) fade(child);
    }
    if (m_pcLinkBar->isVisible()) fade(m_pcLinkBar);
}

void CTrackHUDGoalPanel::FadeOutGoalsForGameOver() {
    if (!m_pcGoalBeadBatch) return;
    for (Node* child : m_pcGoalBeadBatch->getChildren()) {
        // Waits 0.4 s and then fades the goal beads alone. Unlike FadeOutGoalContent it leaves the
        // nodes visible at opacity 0.
        child->runAction(Sequence::create(DelayTime::create(0.4f), FadeTo::create(0.1f, 0)));
    }
}

void CTrackHUDGoalPanel::GoalContentPokeGameFinish() {
    FadeOutGoalContent();
    GoalContentPokeText("ui_main_text_finish_main.png", "ui_main_text_finish_glow.png", -Px(4.f), 1.2f, hud::ORANGE);
}

void CTrackHUDGoalPanel::GoalContentPokeGameTimeUp() {
    // The goals start to leave first, so the text comes in over an emptied panel.
    FadeOutGoalContent();
    GoalContentPokeText("ui_main_text_timeup_main.png", "ui_main_text_timeup_glow.png", -Px(4.f), 1.2f,
                        Color3B(255, 0, 0));
}
