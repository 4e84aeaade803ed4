// The library's entry for the JVM: keeps the Java VM for the bridges.
#include <jni.h>

#include "engine/jni/JavaVm.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::jni::setJavaVM(vm);
    return JNI_VERSION_1_6;
}
