// The one Java VM of the process and the JNI environment of the calling
// thread. The VM is kept from JNI_OnLoad; on the desktop none is ever set and
// every caller sees a null environment.
#pragma once

#include <jni.h>

namespace engine::jni {

void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();

// The calling thread's environment. A thread the VM does not know yet is
// attached here and detached again when it ends. Null without a VM or when
// attaching fails.
JNIEnv* getEnv();

}  // namespace engine::jni
