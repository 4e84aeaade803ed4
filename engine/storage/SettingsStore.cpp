/*
 * Each public call takes m_mutex, then goes through find() or setValue(), and both first let
 * loadIfPathChanged() bring the map in line with the current writable path. Reads are answered
 * from memory; a set or delete changes the map and then writes all of it out. The mutex is not
 * recursive, so a public method must not call another while it holds the lock.
 */
#include "engine/storage/SettingsStore.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"

namespace engine {

SettingsStore* SettingsStore::getInstance() {
    static SettingsStore instance;
    return &instance;
}

void SettingsStore::loadIfPathChanged() {
    // Without a writable path the store lives in memory only: a bare file
    // name would land in whatever folder the process runs in.
    const std::string folder = FileUtils::getInstance()->getWritablePath();
    // Plain joining: the folder must bring its own trailing separator, as "/data/files/" gives
    // "/data/files/settings.plist".
    const std::string path = folder.empty() ? std::string() : folder + kFileName;
    // While the path stays the same the file is not read again, so the map in memory is what
    // counts.
    if (m_loaded && path == m_path) return;
    m_loaded = true;
    m_path = path;
    // Values of the previous path must not leak into the new file at the next save.
    m_values.clear();
    // A file that does not exist yet is the normal first run and is not logged.
    if (!path.empty() && FileUtils::getInstance()->isFileExist(path) && !readPropertyListFile(path, m_values)) {
        log("Settings in %s are unreadable; starting empty", path.c_str());
    }
}

// The pointer leads into m_values, so it holds only under the lock and until the map changes; the
// getters convert or copy before they return.
const Value* SettingsStore::find(const std::string& key) {
    loadIfPathChanged();
    const auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

bool SettingsStore::setValue(const std::string& key, Value value) {
    loadIfPathChanged();
    // Null means delete: a stored null would make find() succeed and hide the caller's fallback.
    if (value.isNull()) {
        m_values.erase(key);
    } else {
        m_values[key] = std::move(value);
    }
    // The map keeps the change even when the save fails; false speaks of the disk alone.
    return !m_path.empty() && writePropertyListFile(m_values, m_path);
}

bool SettingsStore::getBoolForKey(const std::string& key, bool fallback) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Value* value = find(key);
    return value ? value->asBool() : fallback;
}

int SettingsStore::getIntegerForKey(const std::string& key, int fallback) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Value* value = find(key);
    return value ? value->asInt() : fallback;
}

float SettingsStore::getFloatForKey(const std::string& key, float fallback) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Value* value = find(key);
    return value ? value->asFloat() : fallback;
}

double SettingsStore::getDoubleForKey(const std::string& key, double fallback) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Value* value = find(key);
    return value ? value->asDouble() : fallback;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& fallback) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Value* value = find(key);
    return value ? value->asString() : fallback;
}

bool SettingsStore::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return setValue(key, Value(value));
}

bool SettingsStore::setIntegerForKey(const std::string& key, int value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return setValue(key, Value(value));
}

bool SettingsStore::setFloatForKey(const std::string& key, float value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return setValue(key, Value(value));
}

bool SettingsStore::setDoubleForKey(const std::string& key, double value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return setValue(key, Value(value));
}

bool SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return setValue(key, Value(value));
}

bool SettingsStore::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return setValue(key, Value());
}

}  // namespace engine
