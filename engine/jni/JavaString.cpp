#include "engine/jni/JavaString.h"

#include "engine/jni/Utf16.h"

namespace engine::jni {

StringArgument::StringArgument(JNIEnv* env, jstring text) : m_isNull(text == nullptr) {
    if (m_isNull) {
        return;
    }
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (chars == nullptr) {
        return;  // out of memory in the VM: an empty text rather than a crash
    }
    m_text = utf16ToUtf8(chars, static_cast<size_t>(length));
    env->ReleaseStringChars(text, chars);
}

jstring newJavaString(JNIEnv* env, const char* text) {
    if (text == nullptr) {
        return nullptr;
    }
    const std::vector<uint16_t> units = utf8ToUtf16(text);
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

}  // namespace engine::jni
