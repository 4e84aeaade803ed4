// A one-line text field. A tap inside starts editing: the box becomes the
// director's text input receiver, so typed and composed text, Backspace and
// Return come through the input queue; a tap outside or Return ends it. The return key reads "Done" where the platform
// shows one; the delegate hears when editing begins and ends, of each change
// of the text, and of Return.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/TextInput.h"
#include "engine/scene/Node.h"

namespace engine {

class EditBox;
class Label;
class Touch;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void onEditingBegan(EditBox& box) { (void)box; }
    virtual void onEditingEnded(EditBox& box) { (void)box; }
    virtual void onTextChanged(EditBox& box, const std::string& text) {
        (void)box;
        (void)text;
    }
    // Return was pressed; editing ends right after.
    virtual void onReturn(EditBox& box) = 0;
};

class EditBox : public Node, private TextInputReceiver {
public:
    enum class ReturnKey { Default, Done };

    // normalImage and selectedImage: the background while idle and while
    // editing, stretched to size.
    static EditBox* create(const Size& size, const std::string& normalImage, const std::string& selectedImage);

    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    void setPlaceholder(const std::string& text);
    // A TrueType font file; without one the label's fallback font is used.
    void setFont(const std::string& fontFile, float size);
    void setFontSize(float size);
    void setFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color3B& color);
    void setReturnKey(ReturnKey key) { m_returnKey = key; }
    ReturnKey getReturnKey() const { return m_returnKey; }
    // Longest text in characters (code points); 0 for no limit.
    void setMaxLength(size_t length) { m_maxLength = length; }

    bool isEditing() const { return m_editing; }
    void beginEditing();
    void endEditing();

protected:
    EditBox(const Size& size, const std::string& normalImage, const std::string& selectedImage);
    ~EditBox() override;
    void onExit() override;
    Clip beginClip(Renderer& renderer, const Mat4& worldTransform) override;

private:
    bool contains(const Touch* touch) const;
    // text on one line and cut to the longest length.
    std::string fitted(const std::string& text) const;
    void insertText(std::string_view typed) override;
    void setComposition(std::string_view text) override;
    void deleteBackward() override;
    void pressReturn() override;
    void refreshDisplay();

    EditBoxDelegate* m_delegate = nullptr;
    Node* m_normalBackground = nullptr;
    Node* m_selectedBackground = nullptr;
    Label* m_label = nullptr;
    std::string m_text;
    std::string m_composition;  // the input method's text in progress
    std::string m_placeholder;
    std::string m_fontFile;
    float m_fontSize = 24.f;
    Color3B m_fontColor = Color3B::WHITE;
    Color3B m_placeholderColor = Color3B::GRAY;
    ReturnKey m_returnKey = ReturnKey::Default;
    size_t m_maxLength = 0;
    bool m_editing = false;
};

}  // namespace engine
