// CWidgetManager: the list of live widgets, each retained while listed, so
// that a second toast of one kind is not made and toasts can stack. Purged
// at application end.
#pragma once

#include <vector>

#include "online_ui/Widget.h"

class CWidgetManager {
public:
    static CWidgetManager* getInstance();
    // Releases every listed widget and deletes the manager.
    static void purgeInstance();

    void AddWidget(CWidget* pcWidget);
    // Takes out the first entry equal to the pointer and releases it.
    void RemoveWidget(CWidget* pcWidget);
    int GetWidgetCountWithType(K_WIDGET_TYPE eType) const;
    // The panel opened last, which the device keys go to; null with none.
    CWidget* GetTopPanel() const;

private:
    CWidgetManager() = default;
    ~CWidgetManager();

    std::vector<CWidget*> m_vecWidgets;
};
