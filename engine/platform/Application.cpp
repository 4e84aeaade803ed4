#include "engine/platform/Application.h"

#include <sys/utsname.h>  // uname, for the device model

#include <cctype>
#include <cstdlib>  // getenv

namespace engine {

Application* Application::getInstance() {
    static Application application;
    return &application;
}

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
