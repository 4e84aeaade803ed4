// The application object: what the platform says about itself (language,
// platform, device model) and the frame settings the host chose.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {

// Platform codes. Their values are fixed: callers index tables by them.
enum class Platform : int {
    Windows = 0,
    Linux,
    MacOS,
    Android,
    IPhone,
    IPad,
    BlackBerry,
    NaCl,
    Emscripten,
    Tizen,
    WinRT,
    WP8
};

class Application {
public:
    static Application* getInstance();

    // ISO 639-1 code: "en", "id", "ja", ... The host may force one (--lang);
    // otherwise it comes from the LANG / LC_ALL environment, "en" if unset.
    std::string getCurrentLanguageCode() const;
    void setLanguageOverride(const std::string& code) { m_languageOverride = code; }

    std::string getDeviceModel() const;
    Platform getTargetPlatform() const { return Platform::Linux; }

    // Seconds per frame the host aims for (1/60 by default).
    double getAnimationInterval() const { return m_animationInterval; }
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }

    // The view's size in pixels; the host sets it when it opens the view.
    Size getFrameSize() const { return m_frameSize; }
    void setFrameSize(const Size& size) { m_frameSize = size; }

    // Pictures made for the 640-pixel-wide design are drawn at their size
    // divided by this factor (the application sets it from the frame size).
    float getContentScaleFactor() const { return m_contentScaleFactor; }
    void setContentScaleFactor(float factor) { m_contentScaleFactor = factor > 0.f ? factor : 1.f; }

private:
    std::string m_languageOverride;
    double m_animationInterval = 1.0 / 60.0;
    Size m_frameSize{640.f, 960.f};
    float m_contentScaleFactor = 1.f;
};

}  // namespace engine
