// A switch of the title screen: a bouncing button whose picture shows its
// setting, one picture while on and another while off.
#pragma once

#include "engine/scene/MenuItem.h"

class CCMenuItemSpriteBounce;

namespace title_switch {

// Shows the on picture until told otherwise; null without it.
CCMenuItemSpriteBounce* Create(const char* szOnPicture, engine::MenuItem::Callback callback);
void Show(CCMenuItemSpriteBounce* pcButton, bool bOn, const char* szOnPicture, const char* szOffPicture);

}  // namespace title_switch
