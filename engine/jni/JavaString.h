// Java strings to and from native UTF-8 text, null kept as null.
#pragma once

#include <jni.h>

#include <string>

namespace engine::jni {

// A Java string argument as UTF-8 text; get() is null for a null string.
class StringArgument {
public:
    StringArgument(JNIEnv* env, jstring text);

    const char* get() const { return m_isNull ? nullptr : m_text.c_str(); }

private:
    std::string m_text;
    bool m_isNull;
};

// A new local reference to a Java string holding the UTF-8 text; null text
// gives a null reference. The caller deletes the reference, or returns it to
// Java, which then owns it.
jstring newJavaString(JNIEnv* env, const char* text);

}  // namespace engine::jni
