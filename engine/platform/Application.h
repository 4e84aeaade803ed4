// The application: the base class of the game's delegate. One instance at a
// time, registered by its constructor; Application::getInstance() reaches it
// (or, when no delegate exists, the engine's own plain instance, so tools
// and tests that run none still read the language, frame size and scale).
//
// The host calls the hooks at the points of the application's life:
//   initGLContextAttributes()          before the view is created
//   applicationDidFinishLaunching()    the view exists; build the first scene
//   applicationDidEnterBackground()    minimised / hidden / the phone's home key
//   applicationWillEnterForeground()   restored / shown again
//   applicationWillTerminate()         once, when the run ends
//   onNativeInit()                     the Android activity initialised the native side
//   onResumeBeforeGLContextRestored()  the activity resumes, the GL context is not back yet
//   onGLContextRestored()              the GL context was made anew; renderer and cached
//                                      textures are already restored
// Every hook has a default that does nothing (but log where the desktop has
// no such event), so a delegate overrides only what it needs.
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

// Bits per channel and buffer the view asks for. A driver may give more;
// a view that cannot get them at all falls back to its defaults and logs.
struct GLContextAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 0;
    int stencil = 8;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    virtual void initGLContextAttributes() {}
    // Before the view opens (the window, the GL context and the driver take
    // a while): work that needs no GL can start on other threads here.
    virtual void applicationWillOpenView() {}
    // False aborts the run (the host then terminates at once).
    virtual bool applicationDidFinishLaunching() { return true; }
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void applicationWillTerminate() {}
    virtual void onNativeInit();
    virtual void onResumeBeforeGLContextRestored();
    virtual void onGLContextRestored();

    // What initGLContextAttributes asked for; the view reads it when it opens.
    void setGLContextAttributes(const GLContextAttributes& attributes) { m_glContextAttributes = attributes; }
    const GLContextAttributes& getGLContextAttributes() const { return m_glContextAttributes; }

    // ISO 639-1 code: "en", "id", "ja", ... The host may force one (--lang);
    // otherwise it comes from the LANG / LC_ALL environment, "en" if unset.
    std::string getCurrentLanguageCode() const;
    void setLanguageOverride(const std::string& code) { m_languageOverride = code; }

    std::string getDeviceModel() const;
    Platform getTargetPlatform() const { return Platform::Linux; }

    // Seconds per frame the host aims for (1/60 by default).
    double getAnimationInterval() const { return m_animationInterval; }
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }

    // The view's size in pixels; the view sets it when it opens.
    Size getFrameSize() const { return m_frameSize; }
    void setFrameSize(const Size& size) { m_frameSize = size; }

    // Pictures made for the 640-pixel-wide design are drawn at their size
    // divided by this factor (the application sets it from the frame size).
    float getContentScaleFactor() const { return m_contentScaleFactor; }
    void setContentScaleFactor(float factor) { m_contentScaleFactor = factor > 0.f ? factor : 1.f; }

private:
    struct Plain {};
    explicit Application(Plain) {}
    // The engine's own instance, answering while no delegate lives.
    static Application& plainInstance();
    void copySettingsFrom(const Application& other);

    GLContextAttributes m_glContextAttributes;
    std::string m_languageOverride;
    double m_animationInterval = 1.0 / 60.0;
    Size m_frameSize{640.f, 960.f};
    float m_contentScaleFactor = 1.f;
};

}  // namespace engine
