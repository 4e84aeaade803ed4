// Calls of static Java methods found by class path ("com/x/Y"), method name
// and JNI signature. Each class is looked up once and kept as a global
// reference, each method id once, so a call made every frame costs no
// lookup (and works from any attached thread, whatever its class loader).
// A method that cannot be found is not an error: its calls are skipped, a
// boolean call answers false, and the skip is logged once per method, also
// on the desktop, where no Java VM exists.
//
// Declare both as statics (their constructors only keep the names):
//     engine::jni::JavaClass g_bridge("com/x/Bridge");
//     void update(float dt) {
//         static engine::jni::StaticMethod method(g_bridge, "update", "(F)V");
//         method.callVoid(dt);
//     }
#pragma once

#include <jni.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>

namespace engine::jni {

// Hears every skipped call (class path, method name) on the calling thread,
// each time, though the log names a method once. On the desktop every call
// is skipped, so tests see here what the Java side would have been asked.
// An empty listener stops listening.
using SkippedCallListener = std::function<void(const char* classPath, const char* name)>;
void setSkippedCallListener(SkippedCallListener listener);

// The arguments of one call as JNI values. Text becomes a new Java string
// (null stays null) whose local reference is released with the list. Fixed
// size, so a call made every frame allocates nothing here.
class ArgumentList {
public:
    static constexpr size_t CAPACITY = 8;

    explicit ArgumentList(JNIEnv* env) : m_env(env) {}
    ~ArgumentList();
    ArgumentList(const ArgumentList&) = delete;
    ArgumentList& operator=(const ArgumentList&) = delete;

    void add(const char* text);
    void add(int value);
    void add(float value);
    void add(bool value);

    const jvalue* values() const { return m_values; }

private:
    jvalue& next();

    JNIEnv* m_env;
    jvalue m_values[CAPACITY] = {};
    jobject m_strings[CAPACITY] = {};
    size_t m_count = 0;
    size_t m_stringCount = 0;
};

// A Java class, found on first use and then kept for the process's life.
class JavaClass {
public:
    constexpr explicit JavaClass(const char* path) : m_path(path) {}
    JavaClass(const JavaClass&) = delete;
    JavaClass& operator=(const JavaClass&) = delete;

    const char* path() const { return m_path; }
    // Null when the class does not exist; a failed lookup is not repeated.
    jclass get(JNIEnv* env);

private:
    const char* m_path;
    std::atomic<jclass> m_class{nullptr};
    std::mutex m_mutex;
    bool m_missing = false;  // under m_mutex
};

// One static method of a JavaClass, its id found on first use.
class StaticMethod {
public:
    constexpr StaticMethod(JavaClass& owner, const char* name, const char* signature)
        : m_owner(owner), m_name(name), m_signature(signature) {}
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;

    template <typename... Args>
    void callVoid(Args... args) {
        static_assert(sizeof...(Args) <= ArgumentList::CAPACITY, "too many arguments for one Java call");
        JNIEnv* env = resolve();
        if (env == nullptr) return;
        ArgumentList list(env);
        (list.add(args), ...);
        env->CallStaticVoidMethodA(m_owner.get(env), m_method, list.values());
        clearException(env);
    }

    // False when the call is skipped or the method throws.
    template <typename... Args>
    bool callBoolean(Args... args) {
        static_assert(sizeof...(Args) <= ArgumentList::CAPACITY, "too many arguments for one Java call");
        JNIEnv* env = resolve();
        if (env == nullptr) return false;
        ArgumentList list(env);
        (list.add(args), ...);
        const jboolean answer = env->CallStaticBooleanMethodA(m_owner.get(env), m_method, list.values());
        return !clearException(env) && answer == JNI_TRUE;
    }

private:
    enum class State { UNRESOLVED, FOUND, MISSING };

    // The calling thread's environment when the method can be called, null
    // when the call is to be skipped (the listener is told).
    JNIEnv* resolve();
    JNIEnv* skip();
    State lookUp(JNIEnv* env);
    // A Java exception must not stay pending on the thread: log and clear
    // it. True when there was one.
    bool clearException(JNIEnv* env) const;

    JavaClass& m_owner;
    const char* m_name;
    const char* m_signature;
    std::atomic<State> m_state{State::UNRESOLVED};
    jmethodID m_method = nullptr;  // set before m_state becomes FOUND
    std::mutex m_mutex;
    std::atomic<bool> m_skipLogged{false};
};

}  // namespace engine::jni
