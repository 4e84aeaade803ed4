/*
 * Gives the calling thread its JNI environment, attaching the thread if the VM does not know it.
 * An attached thread gets a thread-specific value whose destructor detaches it at exit; threads
 * that were already attached get none here, so they are left as they were. setJavaVM has to come
 * first, or getEnv returns null.
 */
#include "engine/jni/JavaVm.h"

#include <pthread.h>  // thread-exit hook that detaches threads we attached

#include <atomic>
#include <mutex>

#include "engine/base/Log.h"

namespace engine::jni {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};
pthread_key_t g_detachKey;
std::once_flag g_detachKeyOnce;

void detachOnThreadExit(void* /*env*/) {
    if (JavaVM* vm = g_vm.load()) {
        vm->DetachCurrentThread();
    }
}

}  // namespace

void setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* getJavaVM() { return g_vm.load(); }

JNIEnv* getEnv() {
    JavaVM* vm = g_vm.load();
    if (vm == nullptr) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) {
        return env;
    }
    // Attaching only helps a detached thread; any other state is an error.
    if (state != JNI_EDETACHED) {
        log("JNI: GetEnv failed (%d)", static_cast<int>(state));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log("JNI: could not attach the thread to the Java VM");
        return nullptr;
    }
    // The key's destructor runs only for a non-null value, i.e. threads we attached.
    std::call_once(g_detachKeyOnce, [] { pthread_key_create(&g_detachKey, detachOnThreadExit); });
    pthread_setspecific(g_detachKey, env);
    return env;
}

}  // namespace engine::jni
