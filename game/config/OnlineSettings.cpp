#include "config/OnlineSettings.h"

const char* const GRAPH_API_BASE_URL = "https://graph.facebook.com";
// Placeholder: no real object has this id.
const char* const GRAPH_GIVE_ITEM_ID = "000000000000000";

const long HTTP_CONNECT_TIMEOUT_SECONDS = 15;
const long HTTP_LOW_SPEED_BYTES_PER_SECOND = 512;
const long HTTP_LOW_SPEED_SECONDS = 20;
const long HTTP_DEADLINE_SECONDS = 90;
