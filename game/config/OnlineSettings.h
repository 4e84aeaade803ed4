// Settings of the online layer's own talk to the Facebook Graph API: the
// base address every Graph request starts with (scheme and host, no
// trailing "/") and the Open Graph object the give-item story names. The
// give-item id is a placeholder: replace it before a release.
#pragma once

extern const char* const GRAPH_API_BASE_URL;
// A Graph object id (15 digits).
extern const char* const GRAPH_GIVE_ITEM_ID;
