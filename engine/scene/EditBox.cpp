// While it edits, the edit box is the director's text input receiver: what
// the platform's keyboard or input method does arrives through the input
// queue, in the frame's input step, like touches and keys.
#include "engine/scene/EditBox.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"

namespace engine {

namespace {

constexpr float kTextMargin = 8.f;  // points between the box's left edge and the text

// UTF-8 continuation bytes have the top bits 10. In "é" (C3 A9), C3 masks to C0 and is a lead
// byte, A9 masks to 80 and is a continuation.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `limit` code points of text.
std::string firstCodePoints(const std::string& text, size_t limit) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (isContinuationByte(text[i])) continue;
        // Cuts just before the lead byte of the first character too many, so no character is
        // split: "aéb" with limit 2 is cut at byte 3, after both bytes of "é".
        if (seen == limit) return text.substr(0, i);
        ++seen;
    }
    return text;
}

// Null when no frame is named or the sprite cannot be made; the box then works without that
// background.
Node* makeBackground(const std::string& frameName, const Size& size) {
    if (frameName.empty()) return nullptr;
    NineSliceSprite* sprite = NineSliceSprite::createWithSpriteFrameName(frameName, Rect());
    if (!sprite) return nullptr;
    // The middle third of the picture stretches, the rim keeps its look.
    const Size original = sprite->getOriginalSize();
    sprite->setCapInsets(
        Rect(original.width / 3.f, original.height / 3.f, original.width / 3.f, original.height / 3.f));
    sprite->setPreferredSize(size);
    sprite->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    return sprite;
}

}  // namespace

EditBox* EditBox::create(const Size& size, const std::string& normalImage, const std::string& selectedImage) {
    auto* box = new EditBox(size, normalImage, selectedImage);
    box->autorelease();
    return box;
}

EditBox::EditBox(const Size& size, const std::string& normalImage, const std::string& selectedImage) {
    setContentSize(size);
    m_normalBackground = makeBackground(normalImage, size);
    m_selectedBackground = makeBackground(selectedImage, size);
    // Order -1 keeps the backgrounds behind the label, which is added later with the default
    // order.
    if (m_normalBackground) addChild(m_normalBackground, -1);
    if (m_selectedBackground) {
        m_selectedBackground->setVisible(false);
        addChild(m_selectedBackground, -1);
    }

    auto* listener = EventListenerTouchOneByOne::create();
    // A tap elsewhere ends editing but still reaches whatever it was meant for.
    listener->setSwallowTouches(false);
    // A press inside claims the touch, and editing starts when it is released still inside. A
    // press outside ends editing at once.
    listener->onTouchBegan = [this](Touch* touch) {
        if (!isVisible()) return false;
        if (contains(touch)) return true;
        endEditing();
        return false;
    };
    listener->onTouchEnded = [this](Touch* touch) {
        if (contains(touch)) beginEditing();
    };
    Director::getInstance()->getEventDispatcher()->addEventListener(listener, this);
}

bool EditBox::contains(const Touch* touch) const {
    // In the box's own space it spans (0, 0) to its content size, wherever the node has been
    // moved, scaled or turned.
    const Vec2 point = convertTouchToNodeSpace(touch);
    const Size& size = getContentSize();
    return Rect(0.f, 0.f, size.width, size.height).containsPoint(point);
}

EditBox::~EditBox() {
    // Just unregisters the receiver. endEditing() would also call the delegate, with a box that is
    // already being destroyed.
    if (m_editing) Director::getInstance()->endTextInput(this);
}

void EditBox::onExit() {
    // Ends editing while the node is still whole, so the director lets go of it and the delegate
    // hears of it.
    endEditing();
    Node::onExit();
}

std::string EditBox::fitted(const std::string& text) const {
    std::string line;
    for (char c : text) {
        if (c != '\n' && c != '\r') line += c;  // one line only
    }
    // The limit is counted after the line breaks are gone: "a\nbc" with limit 2 gives "ab".
    return m_maxLength > 0 ? firstCodePoints(line, m_maxLength) : line;
}

void EditBox::setText(const std::string& text) {
    // Text set from code is not reported through onTextChanged, so a delegate may call this from
    // that callback without looping.
    m_text = fitted(text);
    refreshDisplay();
}

void EditBox::setPlaceholder(const std::string& text) {
    m_placeholder = text;
    refreshDisplay();
}

void EditBox::setFont(const std::string& fontFile, float size) {
    m_fontFile = fontFile;
    m_fontSize = size;
    // The font is chosen when the label is created, so the old label is dropped and
    // refreshDisplay() makes a new one. The child list owns the label; m_label must be cleared
    // along with it.
    if (m_label) {
        m_label->removeFromParent();
        m_label = nullptr;
    }
    refreshDisplay();
}

void EditBox::setFontSize(float size) { setFont(m_fontFile, size); }

void EditBox::setFontColor(const Color3B& color) {
    m_fontColor = color;
    refreshDisplay();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    m_placeholderColor = color;
    refreshDisplay();
}

void EditBox::beginEditing() {
    if (m_editing) return;
    // Set before the director and the delegate are called, so a nested beginEditing() returns at
    // once.
    m_editing = true;
    Director::getInstance()->beginTextInput(this);
    // With fewer than two pictures there is nothing to swap, and visibility stays as the
    // constructor left it.
    if (m_normalBackground && m_selectedBackground) {
        m_normalBackground->setVisible(false);
        m_selectedBackground->setVisible(true);
    }
    if (m_delegate) m_delegate->onEditingBegan(*this);
}

void EditBox::endEditing() {
    if (!m_editing) return;
    // Cleared first, so that a nested call from the director or delegate returns at once and
    // onEditingEnded comes once per edit.
    m_editing = false;
    if (!m_composition.empty()) {
        // Text the input method has not committed is dropped; m_text stays as it was.
        m_composition.clear();
        refreshDisplay();
    }
    Director::getInstance()->endTextInput(this);
    if (m_normalBackground && m_selectedBackground) {
        m_normalBackground->setVisible(true);
        m_selectedBackground->setVisible(false);
    }
    if (m_delegate) m_delegate->onEditingEnded(*this);
}

void EditBox::insertText(std::string_view typed) {
    // Committed text takes the place of the composition that was on show.
    m_composition.clear();
    // The joined text is fitted, so the limit covers the whole: "abcd" plus "xy" with limit 5
    // gives "abcdx".
    std::string text = fitted(m_text + std::string(typed));
    // Nothing was added, for instance because the box is full. The display still needs a refresh,
    // as a composition may just have been cleared, but the delegate is not told.
    if (text == m_text) {
        refreshDisplay();
        return;
    }
    m_text = text;
    refreshDisplay();
    if (m_delegate) m_delegate->onTextChanged(*this, m_text);
}

// The composition is fitted by itself and m_text is untouched, so the delegate hears nothing until
// insertText() commits and fits the sum.
void EditBox::setComposition(std::string_view text) {
    // Shown after the text until the input method commits it.
    m_composition = fitted(std::string(text));
    refreshDisplay();
}

void EditBox::deleteBackward() {
    // While a composition is in progress, Backspace must not eat the committed text before it.
    if (m_text.empty() || !m_composition.empty()) return;
    while (!m_text.empty() && isContinuationByte(m_text.back())) m_text.pop_back();
    // The trailing continuation bytes are gone, so this takes the lead byte: for "é" the loop
    // removes A9 and this line C3. The check covers text that held nothing but continuation bytes.
    if (!m_text.empty()) m_text.pop_back();
    refreshDisplay();
    if (m_delegate) m_delegate->onTextChanged(*this, m_text);
}

void EditBox::pressReturn() {
    // The delegate may remove this box (a dialog closing); keep it alive.
    retain();
    if (m_delegate) m_delegate->onReturn(*this);
    // If the delegate removed the box from a running scene, onExit() has already ended editing and
    // this does nothing.
    endEditing();
    // May destroy the box, so no member may be touched after it.
    release();
}

Node::Clip EditBox::beginClip(Renderer& renderer, const Mat4& worldTransform) {
    // Text longer than the box is cut at its edges.
    return clipToRect(renderer, worldTransform, getContentSize());
}

void EditBox::refreshDisplay() {
    // A composition counts as text, so the placeholder goes as soon as composing starts.
    const bool showPlaceholder = m_text.empty() && m_composition.empty();
    const std::string shown = showPlaceholder ? m_placeholder : m_text + m_composition;
    const Color3B& color = showPlaceholder ? m_placeholderColor : m_fontColor;
    // The label is made on first need. Without a usable font nothing is shown, but the text is
    // kept and the next refresh tries again.
    if (!m_label) {
        const std::string& font = m_fontFile.empty() ? Label::getFallbackFontFile() : m_fontFile;
        if (font.empty()) return;
        m_label = Label::createWithTTF(shown, font, m_fontSize);
        if (!m_label) return;
        m_label->setAnchorPoint(Vec2(0.f, 0.5f));
        m_label->setPosition(Vec2(kTextMargin, getContentSize().height * 0.5f));
        addChild(m_label);
    }
    // For a label just made this is the same string and returns early; the colour still has to be
    // set, since createWithTTF() takes none.
    m_label->setString(shown);
    m_label->setTextColor(Color4B(color, 255));
}

}  // namespace engine
