/*
 * Sends analytics events to a static Java method and, on purge, has the Java side shut down before
 * the native object is deleted.
 */
#include "bridges/AnalyticsX.h"

#include "bridges/BridgeInstance.h"
#include "engine/jni/StaticMethod.h"

using engine::jni::StaticMethod;

namespace {

engine::jni::JavaClass g_bridgeClass("com/orvane/AnalyticsX/AnalyticsXBridge");

}  // namespace

AnalyticsX* AnalyticsX::sharedAnalyticsX() { return BridgeInstance<AnalyticsX>::Shared(); }

void AnalyticsX::purgeAnalyticsX() {
    // Java goes first, since Purge deletes the object that callbacks could still use.
    static StaticMethod method(g_bridgeClass, "destroyAnalyticsXBridge", "()V");
    method.callVoid();
    BridgeInstance<AnalyticsX>::Purge();
}

void AnalyticsX::reportEvent(const char* category, const char* action, const char* label, const char* value) {
    static StaticMethod method(g_bridgeClass, "reportEvent",
                               "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    // All four arguments are strings, so the compiler cannot catch a swapped pair; the order must
    // match the Java method.
    method.callVoid(category, action, label, value);
}
