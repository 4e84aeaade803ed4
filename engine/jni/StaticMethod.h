// Calls of static Java methods found by class path ("com/x/Y"), method name
// and JNI signature. A method that cannot be found is not an error: the call
// is skipped with one line in the debug log (also on the desktop, where no
// Java VM exists) and a boolean call answers false.
#pragma once

#include <jni.h>

#include <cstddef>

namespace engine::jni {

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

// One looked-up static method; releases the class reference when it goes.
class StaticMethod {
public:
    StaticMethod(const char* classPath, const char* name, const char* signature);
    ~StaticMethod();
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;

    bool isFound() const { return m_method != nullptr; }
    JNIEnv* env() const { return m_env; }

    void callVoid(const ArgumentList& args) const;
    bool callBoolean(const ArgumentList& args) const;

private:
    // A Java exception must not stay pending on the thread: log and clear it.
    void clearException() const;

    const char* m_classPath;
    const char* m_name;
    JNIEnv* m_env = nullptr;
    jclass m_class = nullptr;
    jmethodID m_method = nullptr;
};

template <typename... Args>
void callStaticVoid(const char* classPath, const char* name, const char* signature, Args... args) {
    static_assert(sizeof...(Args) <= ArgumentList::CAPACITY, "too many arguments for one Java call");
    StaticMethod method(classPath, name, signature);
    if (!method.isFound()) {
        return;
    }
    ArgumentList list(method.env());
    (list.add(args), ...);
    method.callVoid(list);
}

template <typename... Args>
bool callStaticBoolean(const char* classPath, const char* name, const char* signature, Args... args) {
    static_assert(sizeof...(Args) <= ArgumentList::CAPACITY, "too many arguments for one Java call");
    StaticMethod method(classPath, name, signature);
    if (!method.isFound()) {
        return false;
    }
    ArgumentList list(method.env());
    (list.add(args), ...);
    return method.callBoolean(list);
}

}  // namespace engine::jni
