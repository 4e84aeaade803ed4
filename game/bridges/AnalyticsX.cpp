#include "bridges/AnalyticsX.h"

#include "bridges/BridgeInstance.h"
#include "engine/jni/StaticMethod.h"

using engine::jni::callStaticVoid;

namespace {

constexpr const char* CLASS_PATH = "com/orvane/AnalyticsX/AnalyticsXBridge";

}  // namespace

AnalyticsX* AnalyticsX::sharedAnalyticsX() { return BridgeInstance<AnalyticsX>::Shared(); }

void AnalyticsX::purgeAnalyticsX() {
    callStaticVoid(CLASS_PATH, "destroyAnalyticsXBridge", "()V");
    BridgeInstance<AnalyticsX>::Purge();
}

void AnalyticsX::reportEvent(const char* category, const char* action, const char* label, const char* value) {
    callStaticVoid(CLASS_PATH, "reportEvent",
                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", category, action,
                   label, value);
}
