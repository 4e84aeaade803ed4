// The widgets' presenter of the online user data's notices: each notice is
// its toast or panel, made the way the widget's kind asks (a toast kind
// already on screen is not made twice).
#pragma once

#include "online/OnlineNoticePresenter.h"

// One for the process; the launch hands it to the online user data.
IOnlineNoticePresenter* WidgetNoticePresenter();
