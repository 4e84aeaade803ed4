/*
 * Turns a named static Java method into an environment and method id that can be called, or into a
 * skip. Each call enters through resolve, which gets the thread's environment and then uses the
 * stored outcome or runs lookUp, which asks JavaClass::get for the class and the VM for the id. A
 * missing VM, class or method ends in skip and a null environment, at which the call templates
 * return early. Outcomes are kept in atomics, so a method already found is called without taking a
 * lock.
 */
#include "engine/jni/StaticMethod.h"

#include <cassert>

#include "engine/base/Log.h"
#include "engine/jni/JavaString.h"
#include "engine/jni/JavaVm.h"

namespace engine::jni {
namespace {

// Spares skip the mutex while no listener is set.
std::atomic<bool> g_listening{false};
std::mutex g_listenerMutex;
SkippedCallListener g_listener;  // under g_listenerMutex
std::atomic<bool> g_noVmLogged{false};

}  // namespace

void setSkippedCallListener(SkippedCallListener listener) {
    std::lock_guard<std::mutex> lock(g_listenerMutex);
    g_listener = std::move(listener);
    g_listening.store(static_cast<bool>(g_listener));
}

ArgumentList::~ArgumentList() {
    for (size_t i = 0; i < m_stringCount; ++i) {
        m_env->DeleteLocalRef(m_strings[i]);
    }
}

jvalue& ArgumentList::next() {
    assert(m_count < CAPACITY && "more arguments than one Java call takes");
    return m_values[m_count++];
}

void ArgumentList::add(const char* text) {
    jstring string = newJavaString(m_env, text);
    // Null text still takes a slot, so the arguments after it keep their positions.
    next().l = string;
    if (string != nullptr) {
        m_strings[m_stringCount++] = string;
    }
}

void ArgumentList::add(int value) { next().i = static_cast<jint>(value); }

void ArgumentList::add(float value) { next().f = static_cast<jfloat>(value); }

void ArgumentList::add(bool value) { next().z = value ? JNI_TRUE : JNI_FALSE; }

jclass JavaClass::get(JNIEnv* env) {
    if (jclass found = m_class.load()) {
        return found;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (jclass found = m_class.load()) {
        return found;
    }
    if (m_missing) {
        return nullptr;
    }
    jclass local = env->FindClass(m_path);
    if (local == nullptr) {
        // A failed FindClass leaves a Java exception pending, which must be cleared before further
        // JNI calls.
        env->ExceptionClear();
        m_missing = true;
        return nullptr;
    }
    // A local reference is valid only on this thread and until control returns to Java; the global
    // one can be kept and used by other threads.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    m_class.store(global);
    return global;
}

JNIEnv* StaticMethod::resolve() {
    JNIEnv* env = getEnv();
    if (env == nullptr) {
        // One line for the run; each method's first skip only at the debug level.
        if (!g_noVmLogged.exchange(true)) {
            log("no Java VM: phone services are skipped");
        }
        if (!m_skipLogged.exchange(true)) {
            logDebug("JNI: no Java VM, %s.%s skipped", m_owner.path(), m_name);
        }
        return skip();
    }
    // The lack of a VM is not stored in m_state, so a method skipped for that reason is still
    // looked up once a VM is set.
    State state = m_state.load();
    if (state == State::UNRESOLVED) {
        state = lookUp(env);
    }
    return state == State::FOUND ? env : skip();
}

JNIEnv* StaticMethod::skip() {
    if (g_listening.load()) {
        // The listener runs with this mutex held, so it must not set a listener or make a call
        // that is itself skipped.
        std::lock_guard<std::mutex> lock(g_listenerMutex);
        if (g_listener) g_listener(m_owner.path(), m_name);
    }
    return nullptr;
}

StaticMethod::State StaticMethod::lookUp(JNIEnv* env) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state.load() != State::UNRESOLVED) {
        return m_state.load();  // another thread was first
    }
    jclass owner = m_owner.get(env);
    if (owner == nullptr) {
        log("JNI: no class %s, %s skipped", m_owner.path(), m_name);
        m_state.store(State::MISSING);
        return State::MISSING;
    }
    m_method = env->GetStaticMethodID(owner, m_name, m_signature);
    if (m_method == nullptr) {
        env->ExceptionClear();
        log("JNI: no static method %s.%s%s, skipped", m_owner.path(), m_name, m_signature);
        m_state.store(State::MISSING);
        return State::MISSING;
    }
    // Stored last, so a thread that reads FOUND without the mutex also sees m_method.
    m_state.store(State::FOUND);
    return State::FOUND;
}

bool StaticMethod::clearException(JNIEnv* env) const {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    log("JNI: %s.%s threw an exception", m_owner.path(), m_name);
    return true;
}

}  // namespace engine::jni
