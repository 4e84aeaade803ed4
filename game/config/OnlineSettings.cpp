#include "config/OnlineSettings.h"

const char* const GRAPH_API_BASE_URL = "https://graph.facebook.com";
// Placeholder: no real object has this id.
const char* const GRAPH_GIVE_ITEM_ID = "000000000000000";
