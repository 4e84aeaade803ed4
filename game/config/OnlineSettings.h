// Settings of the online layer's own talk to the Facebook Graph API: the
// base address every Graph request starts with (scheme and host, no
// trailing "/") and the Open Graph object the give-item story names. The
// give-item id is a placeholder: replace it before a release.
#pragma once

extern const char* const GRAPH_API_BASE_URL;
// A Graph object id (15 digits).
extern const char* const GRAPH_GIVE_ITEM_ID;

// Every download and Graph call ends by these, with its failure callback: a
// connect timeout, a low speed held for a time (a picture of the 1 MiB cap
// at the low speed takes about half an hour, so a slower peer is cut off
// instead), and an overall deadline.
extern const long HTTP_CONNECT_TIMEOUT_SECONDS;
extern const long HTTP_LOW_SPEED_BYTES_PER_SECOND;
extern const long HTTP_LOW_SPEED_SECONDS;
extern const long HTTP_DEADLINE_SECONDS;
