// IOnlineNoticePresenter: how the online user data asks for what the
// player sees of its operations (a progress toast when an operation asked
// with its widget starts, the recovery and tampering panels) without
// knowing the widgets above it. The widgets' presenter is injected at
// launch; with none, the operations run unseen.
#pragma once

#include <cstdint>

enum K_ONLINE_NOTICE : int32_t {
    ONLINE_NOTICE_SAVE_MY_DATA_TO_SERVER,
    ONLINE_NOTICE_REFRESH_MY_DATA_FROM_SERVER,
    ONLINE_NOTICE_REFRESH_MY_FRIENDS,
    ONLINE_NOTICE_GET_FRIENDS_TO_INVITE,
    ONLINE_NOTICE_RETRIEVE_FACEBOOK_REQUESTS,
    ONLINE_NOTICE_USER_RECOVERING_BY_REFRESH,
    ONLINE_NOTICE_USER_RECOVERING_BY_LOGIN_TO_FACEBOOK,
    ONLINE_NOTICE_USER_TEMPERED,
    ONLINE_NOTICE_LOGOUT_FROM_FACEBOOK,
};

class IOnlineNoticePresenter {
public:
    virtual void PresentOnlineNotice(K_ONLINE_NOTICE eNotice) = 0;

protected:
    ~IOnlineNoticePresenter() = default;
};
