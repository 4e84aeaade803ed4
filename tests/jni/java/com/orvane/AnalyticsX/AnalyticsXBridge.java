// Stands for the application's analytics bridge: records every event.
package com.orvane.AnalyticsX;

import velmo.jni.CallLog;

public final class AnalyticsXBridge {
    public static void reportEvent(String category, String action, String label, String value) {
        CallLog.record("AnalyticsX", "reportEvent", category, action, label, value);
    }

    public static void destroyAnalyticsXBridge() { CallLog.record("AnalyticsX", "destroyAnalyticsXBridge"); }
}
