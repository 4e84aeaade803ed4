// The key-value settings store: bools, integers, floats, doubles and strings
// under string keys, kept as a property list ("settings.plist") in the
// writable path. Every set saves the whole store atomically, so a value that
// was set survives a crash a moment later. Safe to use from any thread.
//
// The store follows the writable path: when it changes (a test, the desktop
// host's --data-dir), the next access reads the file there. Without one (a
// user with no home) it keeps its values in memory and every set answers
// false.
#pragma once

#include <mutex>
#include <string>

#include "engine/base/Value.h"

namespace engine {

class SettingsStore {
public:
    static SettingsStore* getInstance();

    // The fallback is returned when the key is absent.
    bool getBoolForKey(const std::string& key, bool fallback = false);
    int getIntegerForKey(const std::string& key, int fallback = 0);
    float getFloatForKey(const std::string& key, float fallback = 0.f);
    double getDoubleForKey(const std::string& key, double fallback = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& fallback = std::string());

    // Each returns whether the store reached the disk.
    bool setBoolForKey(const std::string& key, bool value);
    bool setIntegerForKey(const std::string& key, int value);
    bool setFloatForKey(const std::string& key, float value);
    bool setDoubleForKey(const std::string& key, double value);
    bool setStringForKey(const std::string& key, const std::string& value);
    bool deleteValueForKey(const std::string& key);

    static constexpr const char* kFileName = "settings.plist";

private:
    SettingsStore() = default;
    // Both run under m_mutex.
    void loadIfPathChanged();
    bool setValue(const std::string& key, Value value);
    const Value* find(const std::string& key);

    std::mutex m_mutex;
    std::string m_path;  // "" without a writable path: nothing reaches the disk
    bool m_loaded = false;
    ValueMap m_values;
};

}  // namespace engine
