#include "engine/jni/StaticMethod.h"

#include <cassert>

#include "engine/base/Log.h"
#include "engine/jni/JavaString.h"
#include "engine/jni/JavaVm.h"

namespace engine::jni {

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
    next().l = string;
    if (string != nullptr) {
        m_strings[m_stringCount++] = string;
    }
}

void ArgumentList::add(int value) { next().i = static_cast<jint>(value); }

void ArgumentList::add(float value) { next().f = static_cast<jfloat>(value); }

void ArgumentList::add(bool value) { next().z = value ? JNI_TRUE : JNI_FALSE; }

StaticMethod::StaticMethod(const char* classPath, const char* name, const char* signature)
    : m_classPath(classPath), m_name(name) {
    m_env = getEnv();
    if (m_env == nullptr) {
        log("JNI: no Java VM, %s.%s skipped", classPath, name);
        return;
    }
    m_class = m_env->FindClass(classPath);
    if (m_class == nullptr) {
        m_env->ExceptionClear();
        log("JNI: no class %s, %s skipped", classPath, name);
        return;
    }
    m_method = m_env->GetStaticMethodID(m_class, name, signature);
    if (m_method == nullptr) {
        m_env->ExceptionClear();
        log("JNI: no static method %s.%s%s, skipped", classPath, name, signature);
    }
}

StaticMethod::~StaticMethod() {
    if (m_class != nullptr) {
        m_env->DeleteLocalRef(m_class);
    }
}

void StaticMethod::callVoid(const ArgumentList& args) const {
    m_env->CallStaticVoidMethodA(m_class, m_method, args.values());
    clearException();
}

bool StaticMethod::callBoolean(const ArgumentList& args) const {
    const jboolean answer = m_env->CallStaticBooleanMethodA(m_class, m_method, args.values());
    if (m_env->ExceptionCheck()) {
        clearException();
        return false;
    }
    return answer == JNI_TRUE;
}

void StaticMethod::clearException() const {
    if (m_env->ExceptionCheck()) {
        m_env->ExceptionClear();
        log("JNI: %s.%s threw an exception", m_classPath, m_name);
    }
}

}  // namespace engine::jni
