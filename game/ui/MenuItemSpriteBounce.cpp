/*
 * Runs a menu button that squashes when pressed and springs back when let go, along with its text,
 * frame and companion nodes. Setting the normal image or attaching a frame decides the item's
 * content size, and the other parts are laid out from that. Press and release then run tagged
 * recipes from CCustomAction on the parts that exist. Companions are retained by the item, whereas
 * the text, frame and stamps are plain pointers to nodes in its tree. Stamps hang on the image, or
 * on the frame when there is no image, so they move and scale with it.
 */
#include "ui/MenuItemSpriteBounce.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/CustomAction.h"

using namespace engine;

namespace {

// Marks the press and release recipes, so a new one replaces the last
// without stopping a node's other actions (a wobble, a fade).
constexpr int BOUNCE_ACTION_TAG = 0x7b0c;

// Beside an image, the text still has to draw over the frame, hence -1 above -2.
constexpr int INFO_FRAME_BESIDE_Z = -2;
constexpr int INFO_TEXT_BESIDE_Z = -1;
constexpr int INFO_ON_TOP_Z = 1;
constexpr int STAMP_Z = 10;

const Vec2 CENTRE(0.5f, 0.5f);

// Parts are optional, so a null node is simply skipped. The old bounce is stopped before the new
// action gets the same tag and starts; the other way round, the stop could hit the new one.
void RunBounce(Node* node, FiniteTimeAction* action) {
    if (!node) return;
    node->stopActionByTag(BOUNCE_ACTION_TAG);
    action->setTag(BOUNCE_ACTION_TAG);
    node->runAction(action);
}

// The size a node takes up in its parent's space: content 100 wide at scale 0.5 counts as 50.
Size ScaledSize(const Node* node) {
    const Size& size = node->getContentSize();
    return Size(size.width * node->getScaleX(), size.height * node->getScaleY());
}

// A node that is already a child is only moved and reordered, which lets PlaceInfo() run again
// whenever a part is attached.
void Place(Node* child, Node* parent, const Vec2& anchor, const Vec2& position, int z) {
    child->setAnchorPoint(anchor);
    child->setPosition(position);
    if (child->getParent() != parent) {
        if (child->getParent()) child->removeFromParent();
        parent->addChild(child, z);
    } else {
        parent->reorderChild(child, z);
    }
}

}  // namespace

CCMenuItemSpriteBounce* CCMenuItemSpriteBounce::Make(Node* pcNormal, Node* pcSelected, Node* pcDisabled,
                                                     Callback callback, float ax, float ay) {
    // The normal image goes first because it sets the content size in which the other two are
    // centred.
    auto* item = new CCMenuItemSpriteBounce(ax, ay);
    item->setCallback(std::move(callback));
    item->setNormalImage(pcNormal);
    item->setSelectedImage(pcSelected);
    item->setDisabledImage(pcDisabled);
    return autoreleased(item);
}

CCMenuItemSpriteBounce* CCMenuItemSpriteBounce::create(Node* pcNormal, Node* pcSelected, Node* pcDisabled,
                                                       Callback callback, float ax, float ay) {
    return Make(pcNormal, pcSelected, pcDisabled, std::move(callback), ax, ay);
}

CCMenuItemSpriteBounce* CCMenuItemSpriteBounce::create(Node* pcNormal, Callback callback, float ax, float ay) {
    return Make(pcNormal, nullptr, nullptr, std::move(callback), ax, ay);
}

CCMenuItemSpriteBounce* CCMenuItemSpriteBounce::create(Node* pcNormal, Node* pcSelected, Callback callback, float ax,
                                                       float ay) {
    return Make(pcNormal, pcSelected, nullptr, std::move(callback), ax, ay);
}

CCMenuItemSpriteBounce::~CCMenuItemSpriteBounce() {
    safeRelease(m_pcCompanionX);
    safeRelease(m_pcCompanionY);
    safeRelease(m_pcCompanionXY);
}

// The slot is passed by reference, so one routine serves all the companions. Retaining before
// releasing matters when the same node is set again: its count can't reach zero in between. Null
// empties the slot.
void CCMenuItemSpriteBounce::SetCompanion(Node*& pcSlot, Node* pcNode) {
    if (pcNode) pcNode->retain();
    safeRelease(pcSlot);
    pcSlot = pcNode;
}

// --- Images -------------------------------------------------------------------

void CCMenuItemSpriteBounce::CentreImage(Node* pcImage) {
    if (!pcImage) return;
    const Size& size = getContentSize();
    pcImage->setAnchorPoint(CENTRE);
    pcImage->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void CCMenuItemSpriteBounce::setNormalImage(Node* pcImage) {
    MenuItemSprite::setNormalImage(pcImage);
    // A null image leaves the previous content size and bounce scale in place.
    if (!pcImage) return;
    // Base scale for the bounces, read only here, so a later change of the image's scale isn't
    // picked up. An image at 0.8 bounces around 0.8, one at 1.5 around 1, though the content size
    // below uses the full 1.5.
    m_fImageScale = std::min(pcImage->getScaleX(), 1.f);
    setContentSize(ScaledSize(pcImage));
    CentreImage(pcImage);
    CentreImage(getSelectedImage());
    CentreImage(getDisabledImage());
}

void CCMenuItemSpriteBounce::setSelectedImage(Node* pcImage) {
    MenuItemSprite::setSelectedImage(pcImage);
    CentreImage(pcImage);
}

void CCMenuItemSpriteBounce::setDisabledImage(Node* pcImage) {
    MenuItemSprite::setDisabledImage(pcImage);
    CentreImage(pcImage);
}

// Positions are left alone, so an anchor other than the centre shifts the images against the item.
// Setting an image again through its setter puts the centre anchor back.
void CCMenuItemSpriteBounce::setAnchorPoint(const Vec2& anchor) {
    MenuItemSprite::setAnchorPoint(anchor);
    for (Node* image : {getNormalImage(), getSelectedImage(), getDisabledImage()}) {
        if (image) image->setAnchorPoint(anchor);
    }
}

// --- Press and release ----------------------------------------------------------

void CCMenuItemSpriteBounce::RunPress() {
    // Of the three images only the normal one is animated, and it alone has a base scale of its
    // own; the text, the frame and the XY companion are given 1.
    const bool noTint = IsTintSuppressed();
    const float ax = m_fAmplitudeX, ay = m_fAmplitudeY;
    RunBounce(getNormalImage(), CCustomAction::CreateTapBouncyIn(ax, ay, m_fImageScale, noTint));
    RunBounce(m_pcInfoText, CCustomAction::CreateTapBouncyIn(ax, ay, 1.f, noTint));
    RunBounce(m_pcInfoFrame, CCustomAction::CreateTapBouncyIn(ax, ay, 1.f, noTint));
    RunBounce(m_pcCompanionX, CCustomAction::CreateBouncyInXOnly(ax, noTint));
    RunBounce(m_pcCompanionY, CCustomAction::CreateBouncyInYOnly(ax, noTint));
    RunBounce(m_pcCompanionXY, CCustomAction::CreateTapBouncyIn(ax, ay, 1.f, noTint));
}

void CCMenuItemSpriteBounce::RunRelease() {
    const bool noTint = IsTintSuppressed();
    const float ax = m_fAmplitudeX, ay = m_fAmplitudeY;
    RunBounce(getNormalImage(), CCustomAction::CreateTapBouncyOut(ax, ay, m_fImageScale, noTint));
    RunBounce(m_pcInfoText, CCustomAction::CreateTapBouncyOut(ax, ay, 1.f, noTint));
    RunBounce(m_pcInfoFrame, CCustomAction::CreateTapBouncyOut(ax, ay, 1.f, noTint));
}

// Kept apart from RunRelease() so that activate() can run the callback between the two.
void CCMenuItemSpriteBounce::RunCompanionsRelease() {
    const bool noTint = IsTintSuppressed();
    const float ax = m_fAmplitudeX, ay = m_fAmplitudeY;
    RunBounce(m_pcCompanionX, CCustomAction::CreateBouncyOutXOnly(ax, noTint));
    RunBounce(m_pcCompanionY, CCustomAction::CreateBouncyOutYOnly(ax, noTint));
    RunBounce(m_pcCompanionXY, CCustomAction::CreateTapBouncyOut(ax, ay, 1.f, noTint));
}

void CCMenuItemSpriteBounce::selected() {
    MenuItemSprite::selected();
    // A disabled item shows no press. unselected() makes no such check, so an item disabled while
    // held down still springs back.
    if (isEnabled()) RunPress();
}

void CCMenuItemSpriteBounce::unselected() {
    MenuItemSprite::unselected();
    RunRelease();
    RunCompanionsRelease();
}

void CCMenuItemSpriteBounce::activate() {
    // The menu lifts the finger with activate() alone, so the image springs
    // back here; the callback may drop the last other reference to us.
    retain();
    RunRelease();
    MenuItemSprite::activate();
    // This still reads members and companion nodes after the callback, so it must stay ahead of
    // release().
    RunCompanionsRelease();
    release();
}

// --- Text and frame -------------------------------------------------------------

void CCMenuItemSpriteBounce::AttachInfo(Label* pcLabel, Node* pcFrame) {
    // Both pointers are set before the layout runs, since PlaceInfo() picks its case from which
    // parts are present.
    m_pcInfoText = pcLabel;
    m_pcInfoFrame = pcFrame;
    PlaceInfo();
}

void CCMenuItemSpriteBounce::AttachInfoText(Label* pcLabel) {
    m_pcInfoText = pcLabel;
    PlaceInfo();
}

void CCMenuItemSpriteBounce::AttachInfoFrame(Node* pcFrame) {
    m_pcInfoFrame = pcFrame;
    PlaceInfo();
}

// Lays out the text and frame for whichever parts exist; the first matching case wins. With both
// image and frame, an image of 60 x 60 and a frame of 100 x 40 give an item of 130 x 60: the
// image's centre and the frame's left edge are at x = 30, the text's centre is at x = 80, and all
// sit at y = 30.
void CCMenuItemSpriteBounce::PlaceInfo() {
    Node* image = getNormalImage();
    if (image && m_pcInfoFrame) {
        // The frame grows out of the image's centre to the right, under it.
        const Size imageSize = ScaledSize(image);
        const Size frameSize = ScaledSize(m_pcInfoFrame);
        const Size size(imageSize.width * 0.5f + frameSize.width, std::max(imageSize.height, frameSize.height));
        setContentSize(size);
        image->setPosition(imageSize.width * 0.5f, size.height * 0.5f);
        Place(m_pcInfoFrame, this, Vec2(0.f, 0.5f), Vec2(imageSize.width * 0.5f, size.height * 0.5f),
              INFO_FRAME_BESIDE_Z);
        if (m_pcInfoText) {
            Place(m_pcInfoText, this, CENTRE, Vec2(imageSize.width * 0.5f + frameSize.width * 0.5f, size.height * 0.5f),
                  INFO_TEXT_BESIDE_Z);
        }
        return;
    }
    // Without a frame the image keeps the size it set, and the text goes on its centre, one level
    // above it.
    if (image) {
        if (m_pcInfoText) Place(m_pcInfoText, this, CENTRE, image->getPosition(), image->getLocalZOrder() + 1);
        return;
    }
    // With no image the frame becomes the button: it sets the content size and the text is drawn
    // over it.
    if (m_pcInfoFrame) {
        const Size frameSize = ScaledSize(m_pcInfoFrame);
        setContentSize(frameSize);
        const Vec2 centre(frameSize.width * 0.5f, frameSize.height * 0.5f);
        Place(m_pcInfoFrame, this, CENTRE, centre, 0);
        if (m_pcInfoText) Place(m_pcInfoText, this, CENTRE, centre, INFO_ON_TOP_Z);
        return;
    }
    // Text alone doesn't size the item; it is centred in whatever content size is already set.
    if (m_pcInfoText) {
        const Size& size = getContentSize();
        Place(m_pcInfoText, this, CENTRE, Vec2(size.width * 0.5f, size.height * 0.5f), INFO_ON_TOP_Z);
    }
}

void CCMenuItemSpriteBounce::AdjustImagePosition(float dx, float dy) {
    if (Node* image = getNormalImage()) image->setPosition(image->getPosition() + Vec2(dx, dy));
}

// The shift adds to the current position, so repeated calls accumulate, and the next PlaceInfo()
// that places the text discards it.
void CCMenuItemSpriteBounce::AdjustInfoTextPosition(float dx, float dy) {
    if (m_pcInfoText) m_pcInfoText->setPosition(m_pcInfoText->getPosition() + Vec2(dx, dy));
}

void CCMenuItemSpriteBounce::AdjustInfoFramePosition(float dx, float dy) {
    if (m_pcInfoFrame) m_pcInfoFrame->setPosition(m_pcInfoFrame->getPosition() + Vec2(dx, dy));
}

// The layout isn't run again: the frame and the item keep their sizes however long the new text
// is.
void CCMenuItemSpriteBounce::SetInfoTextString(const std::string& strText) {
    if (m_pcInfoText) m_pcInfoText->setString(strText);
}

// Makes the frame squash around its middle instead of its left edge, without moving it. In the 130
// x 60 example of PlaceInfo() the centre comes to 65 + 15 = 80, where the frame's middle already
// was. It relies on the content size set there, and a later PlaceInfo() restores the left anchor.
void CCMenuItemSpriteBounce::MakeBounceFocusOnFrame() {
    Node* image = getNormalImage();
    if (!image || !m_pcInfoFrame) return;
    const Size& size = getContentSize();
    const Vec2 centre(size.width * 0.5f + ScaledSize(image).width * 0.25f, size.height * 0.5f);
    m_pcInfoFrame->setAnchorPoint(CENTRE);
    m_pcInfoFrame->setPosition(centre);
    if (m_pcInfoText) m_pcInfoText->setPosition(centre);
}

// --- Stamps -----------------------------------------------------------------------

Node* CCMenuItemSpriteBounce::StampOwner() const { return getNormalImage() ? getNormalImage() : m_pcInfoFrame; }

// The position is a fraction of the owner's unscaled content size, as the stamp becomes its child:
// (0.75, 0.5) on an 80 x 40 owner is (60, 20). An image or frame must be attached first. The
// checks come before the old stamp is removed, so a rejected call leaves the slot as it was.
void CCMenuItemSpriteBounce::AttachStampSprite(Sprite* pcSprite, const Vec2& relativePosition, int nIndex) {
    Node* owner = StampOwner();
    if (!pcSprite || !owner || nIndex < 0 || nIndex >= STAMP_COUNT) return;
    RemoveStampSprite(nIndex);
    const Size& size = owner->getContentSize();
    pcSprite->setPosition(size.width * relativePosition.x, size.height * relativePosition.y);
    owner->addChild(pcSprite, STAMP_Z);
    m_apcStampSprite[nIndex] = pcSprite;
}

void CCMenuItemSpriteBounce::AttachStampLabel(Label* pcLabel, const Vec2& relativePosition, int nIndex) {
    Node* owner = StampOwner();
    if (!pcLabel || !owner || nIndex < 0 || nIndex >= STAMP_COUNT) return;
    RemoveStampLabel(nIndex);
    const Size& size = owner->getContentSize();
    pcLabel->setPosition(size.width * relativePosition.x, size.height * relativePosition.y);
    // One level above the sprites, so a label such as a count stays readable over a stamp sprite.
    owner->addChild(pcLabel, STAMP_Z + 1);
    m_apcStampLabel[nIndex] = pcLabel;
}

void CCMenuItemSpriteBounce::RemoveStampSprite(int nIndex) {
    if (nIndex < 0 || nIndex >= STAMP_COUNT || !m_apcStampSprite[nIndex]) return;
    m_apcStampSprite[nIndex]->removeFromParent();
    // Cleared because the item holds no reference of its own; it also makes a second removal do
    // nothing.
    m_apcStampSprite[nIndex] = nullptr;
}

void CCMenuItemSpriteBounce::RemoveStampLabel(int nIndex) {
    if (nIndex < 0 || nIndex >= STAMP_COUNT || !m_apcStampLabel[nIndex]) return;
    m_apcStampLabel[nIndex]->removeFromParent();
    m_apcStampLabel[nIndex] = nullptr;
}

// --- Tints ---------------------------------------------------------------------------

void CCMenuItemSpriteBounce::SetDarken(bool bDark, bool bMore) {
    // Set by a call with either value of bDark, so it records that a tint was chosen, not that the
    // item is dark.
    m_bDarkenedOnce = true;
    m_bDark = bDark;
    const Color3B colour = !bDark ? NORMAL_COLOR : (bMore ? DARKEN_COLOR_MORE : DARKEN_COLOR);
    // Selected and disabled images, companions and stamps keep their colours; stamp sprites have
    // their own call below.
    for (Node* node : {getNormalImage(), static_cast<Node*>(m_pcInfoText), m_pcInfoFrame}) {
        if (node) node->setColor(colour);
    }
}

void CCMenuItemSpriteBounce::SetDarkenForStamp(bool bDark, int nIndex) {
    // An empty slot is ignored, and the tint isn't remembered: a sprite attached later comes with
    // its own colour.
    if (nIndex < 0 || nIndex >= STAMP_COUNT || !m_apcStampSprite[nIndex]) return;
    m_apcStampSprite[nIndex]->setColor(bDark ? Color3B(64, 64, 64) : NORMAL_COLOR);
}
