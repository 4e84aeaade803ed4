#include "engine/platform/Application.h"

#include <sys/utsname.h>  // uname, for the device model

#include <cassert>
#include <cctype>
#include <cstdlib>  // getenv

#include "engine/base/Log.h"

namespace engine {

namespace {

Application* s_registered = nullptr;

}  // namespace

Application& Application::plainInstance() {
    // Never destroyed: nodes freed during static destruction may still ask.
    static Application* plain = new Application(Plain{});
    return *plain;
}

Application::Application() {
    assert(!s_registered && "one application delegate at a time");
    if (s_registered) log("Application: a second application replaces the first");
    // Settings made before the delegate existed (a --lang, a test's frame
    // size) stay in force.
    copySettingsFrom(s_registered ? *s_registered : plainInstance());
    s_registered = this;
}

Application::~Application() {
    if (s_registered != this) return;
    plainInstance().copySettingsFrom(*this);
    s_registered = nullptr;
}

Application* Application::getInstance() { return s_registered ? s_registered : &plainInstance(); }

void Application::copySettingsFrom(const Application& other) {
    m_glContextAttributes = other.m_glContextAttributes;
    m_languageOverride = other.m_languageOverride;
    m_animationInterval = other.m_animationInterval;
    m_frameSize = other.m_frameSize;
    m_contentScaleFactor = other.m_contentScaleFactor;
}

// The desktop has no activity: these come only from a phone host, or from a
// simulated context loss.
void Application::onNativeInit() { log("Application: native side initialised"); }

void Application::onResumeBeforeGLContextRestored() { log("Application: resuming, GL context not yet restored"); }

void Application::onGLContextRestored() { log("Application: GL context restored"); }

std::string Application::getCurrentLanguageCode() const {
    if (!m_languageOverride.empty()) return m_languageOverride;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value || std::string(value) == "C" || std::string(value) == "POSIX") continue;
        // "ja_JP.UTF-8" -> "ja"
        std::string code;
        for (const char* p = value; *p && std::isalpha(static_cast<unsigned char>(*p)); ++p) {
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        }
        if (!code.empty()) return code;
    }
    return "en";
}

std::string Application::getDeviceModel() const {
    utsname name{};
    if (uname(&name) != 0) return "Linux desktop";
    return std::string(name.sysname) + " " + name.machine;
}

}  // namespace engine
