/*
 * Keeps the live widgets as raw pointers in the order they were added, holding one reference for
 * every entry. AddWidget takes that reference; RemoveWidget or the destructor gives it back. The
 * lookups only read the list and take no reference for the caller.
 */
#include "online_ui/WidgetManager.h"

#include <algorithm>

namespace {
CWidgetManager* s_pcInstance = nullptr;
}

CWidgetManager* CWidgetManager::getInstance() {
    if (!s_pcInstance) s_pcInstance = new CWidgetManager();
    return s_pcInstance;
}

void CWidgetManager::purgeInstance() {
    delete s_pcInstance;
    s_pcInstance = nullptr;
}

CWidgetManager::~CWidgetManager() {
    // A widget's release may reach back to the manager: empty the list first.
    std::vector<CWidget*> widgets;
    widgets.swap(m_vecWidgets);
    for (CWidget* widget : widgets) widget->release();
}

void CWidgetManager::AddWidget(CWidget* pcWidget) {
    if (!pcWidget) return;
    pcWidget->retain();
    m_vecWidgets.push_back(pcWidget);
}

void CWidgetManager::RemoveWidget(CWidget* pcWidget) {
    auto it = std::find(m_vecWidgets.begin(), m_vecWidgets.end(), pcWidget);
    if (it == m_vecWidgets.end()) return;
    // The entry goes before the release, since that reference may be the last one and free the
    // widget.
    m_vecWidgets.erase(it);
    pcWidget->release();
}

CWidget* CWidgetManager::GetTopPanel() const {
    // Searched from the back, so the later of two panels wins and toasts are passed over.
    for (auto it = m_vecWidgets.rbegin(); it != m_vecWidgets.rend(); ++it) {
        if ((*it)->GetWidgetType() == WIDGET_TYPE_PANEL) return *it;
    }
    return nullptr;
}

int CWidgetManager::GetWidgetCountWithType(K_WIDGET_TYPE eType) const {
    return static_cast<int>(std::count_if(m_vecWidgets.begin(), m_vecWidgets.end(),
                                          [eType](const CWidget* widget) { return widget->getTag() == eType; }));
}
