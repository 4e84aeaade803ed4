/*
 * Turns a notice of the online user data into a widget on screen through a single switch. The
 * background kinds go through TryToCreate, which may make nothing, while the panel kinds are made
 * on every notice. The returned pointers are dropped because the manager's list holds the widget
 * from then on.
 */
#include "online_ui/WidgetNoticePresenter.h"

#include "online_ui/WidgetPanels.h"
#include "online_ui/WidgetToasts.h"

namespace {

class CWidgetNoticePresenter : public IOnlineNoticePresenter {
public:
    void PresentOnlineNotice(K_ONLINE_NOTICE eNotice) override {
        switch (eNotice) {
            case ONLINE_NOTICE_SAVE_MY_DATA_TO_SERVER:
                CWidgetSaveMyDataToServer::TryToCreate();
                break;
            case ONLINE_NOTICE_REFRESH_MY_DATA_FROM_SERVER:
                CWidgetRefreshMyDataFromServer::create();
                break;
            case ONLINE_NOTICE_REFRESH_MY_FRIENDS:
                CWidgetRefreshMyFriends::TryToCreate();
                break;
            case ONLINE_NOTICE_GET_FRIENDS_TO_INVITE:
                // Shares its widget type with the friends refresh above, so either toast being up
                // keeps the other from being made.
                CWidgetGetFriendsToInvite::TryToCreate();
                break;
            case ONLINE_NOTICE_RETRIEVE_FACEBOOK_REQUESTS:
                CWidgetRetrieveFacebookRequests::TryToCreate();
                break;
            case ONLINE_NOTICE_USER_RECOVERING_BY_REFRESH:
                CWidgetUserRecoveringByRefresh::create();
                break;
            case ONLINE_NOTICE_USER_RECOVERING_BY_LOGIN_TO_FACEBOOK:
                CWidgetUserRecoveringByLoginToFacebook::create();
                break;
            case ONLINE_NOTICE_USER_TEMPERED:
                CWidgetUserTempered::create();
                break;
            case ONLINE_NOTICE_LOGOUT_FROM_FACEBOOK:
                CWidgetLogoutFromFacebook::create();
                break;
        }
    }
};

}  // namespace

IOnlineNoticePresenter* WidgetNoticePresenter() {
    // Built on the first call and kept for the process; callers get a pointer they must not
    // delete.
    static CWidgetNoticePresenter s_sPresenter;
    return &s_sPresenter;
}
