// The analytics bridge: one kind of event, four strings as each caller fills
// them (category, action, label, value).
#pragma once

class AnalyticsX {
public:
    static AnalyticsX* sharedAnalyticsX();
    // Also tells the Java side to tear its bridge down.
    static void purgeAnalyticsX();

    void reportEvent(const char* category, const char* action, const char* label, const char* value);
};
