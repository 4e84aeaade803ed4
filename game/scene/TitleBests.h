// CTitleBests: one short line on the title screen with each mode's best,
// between the Relay row and the copyright line, written anew each time the
// title shows (a round just played may have set one). The friend strip
// takes the bottom of the screen while it is up: the line fades out under
// it and back when it goes.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Label;
}  // namespace engine
class CCommonUserData;

class CTitleBests : public engine::Node {
public:
    // Adds itself to the title root, centred at (x, y), no wider than
    // fMaxWidth; null without its font.
    static CTitleBests* create(engine::Node* pcTitleRoot, const engine::Vec2& at, float fMaxWidth);

    void Show(const CCommonUserData& common);
    void SetCovered(bool bCovered);
    const std::string& GetText() const;

private:
    CTitleBests() = default;
    bool init(engine::Node* pcTitleRoot, const engine::Vec2& at, float fMaxWidth);

    engine::Label* m_pcLabel = nullptr;
    float m_fMaxWidth = 0.f;
};
