// The edit box listens to SDL's events through an event watch while it
// edits, so the host's event loop needs no hook for it: typed text arrives
// as SDL_TEXTINPUT, Backspace and Return as key presses.
#include "engine/scene/EditBox.h"

#include <SDL.h>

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

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `limit` code points of text.
std::string firstCodePoints(const std::string& text, size_t limit) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (isContinuationByte(text[i])) continue;
        if (seen == limit) return text.substr(0, i);
        ++seen;
    }
    return text;
}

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
    if (m_normalBackground) addChild(m_normalBackground, -1);
    if (m_selectedBackground) {
        m_selectedBackground->setVisible(false);
        addChild(m_selectedBackground, -1);
    }

    auto* listener = EventListenerTouchOneByOne::create();
    // A tap elsewhere ends editing but still reaches whatever it was meant for.
    listener->setSwallowTouches(false);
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
    const Vec2 point = convertTouchToNodeSpace(touch);
    const Size& size = getContentSize();
    return Rect(0.f, 0.f, size.width, size.height).containsPoint(point);
}

EditBox::~EditBox() {
    if (m_editing) SDL_DelEventWatch(&EditBox::watchEvent, this);
}

void EditBox::onExit() {
    endEditing();
    Node::onExit();
}

std::string EditBox::fitted(const std::string& text) const {
    std::string line;
    for (char c : text) {
        if (c != '\n' && c != '\r') line += c;  // one line only
    }
    return m_maxLength > 0 ? firstCodePoints(line, m_maxLength) : line;
}

void EditBox::setText(const std::string& text) {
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
    m_editing = true;
    SDL_AddEventWatch(&EditBox::watchEvent, this);
    SDL_StartTextInput();
    if (m_normalBackground && m_selectedBackground) {
        m_normalBackground->setVisible(false);
        m_selectedBackground->setVisible(true);
    }
    if (m_delegate) m_delegate->onEditingBegan(*this);
}

void EditBox::endEditing() {
    if (!m_editing) return;
    m_editing = false;
    SDL_DelEventWatch(&EditBox::watchEvent, this);
    SDL_StopTextInput();
    if (m_normalBackground && m_selectedBackground) {
        m_normalBackground->setVisible(true);
        m_selectedBackground->setVisible(false);
    }
    if (m_delegate) m_delegate->onEditingEnded(*this);
}

int EditBox::watchEvent(void* self, SDL_Event* event) {
    static_cast<EditBox*>(self)->handleEvent(*event);
    return 0;
}

void EditBox::handleEvent(const SDL_Event& event) {
    if (!m_editing) return;
    if (event.type == SDL_TEXTINPUT) {
        insertText(event.text.text);
    } else if (event.type == SDL_KEYDOWN) {
        const SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_BACKSPACE) deleteBackward();
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) pressReturn();
    }
}

void EditBox::insertText(const std::string& typed) {
    std::string text = fitted(m_text + typed);
    if (text == m_text) return;
    m_text = text;
    refreshDisplay();
    if (m_delegate) m_delegate->onTextChanged(*this, m_text);
}

void EditBox::deleteBackward() {
    if (m_text.empty()) return;
    while (!m_text.empty() && isContinuationByte(m_text.back())) m_text.pop_back();
    if (!m_text.empty()) m_text.pop_back();
    refreshDisplay();
    if (m_delegate) m_delegate->onTextChanged(*this, m_text);
}

void EditBox::pressReturn() {
    // The delegate may remove this box (a dialog closing); keep it alive.
    retain();
    if (m_delegate) m_delegate->onReturn(*this);
    endEditing();
    release();
}

void EditBox::visit(Renderer& renderer, const Mat4& parentTransform, bool parentDirty) {
    if (!isVisible()) return;
    // Text longer than the box is cut at its edges.
    const Size& size = getContentSize();
    renderer.beginClipMask(false, 1.f);
    renderer.drawSolidRect(parentTransform * getNodeToParentTransform(), Rect(0.f, 0.f, size.width, size.height),
                           Color4B(255, 255, 255, 255), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    renderer.beginClipContent();
    Node::visit(renderer, parentTransform, parentDirty);
    renderer.endClip();
}

void EditBox::refreshDisplay() {
    const bool showPlaceholder = m_text.empty();
    const std::string& shown = showPlaceholder ? m_placeholder : m_text;
    const Color3B& color = showPlaceholder ? m_placeholderColor : m_fontColor;
    if (!m_label) {
        const std::string& font = m_fontFile.empty() ? Label::getFallbackFontFile() : m_fontFile;
        if (font.empty()) return;
        m_label = Label::createWithTTF(shown, font, m_fontSize);
        if (!m_label) return;
        m_label->setAnchorPoint(Vec2(0.f, 0.5f));
        m_label->setPosition(Vec2(kTextMargin, getContentSize().height * 0.5f));
        addChild(m_label);
    }
    m_label->setString(shown);
    m_label->setTextColor(Color4B(color, 255));
}

}  // namespace engine
