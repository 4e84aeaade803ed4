// The cache files of the social lists, so the next launch can show them at
// once: "dat3.bin" Facebook friends, "dat4.bin" friends who play,
// "dat5.bin" invitable friends, "dat6.bin" promotions. Each is the sealed
// envelope with the online-data key holding a count and then the records
// field by field (integers and length-prefixed strings).
#pragma once

#include <string>
#include <vector>

#include "online/SocialRecords.h"

constexpr const char* FACEBOOK_FRIENDS_CACHE_NAME = "dat3.bin";
constexpr const char* PARSE_FRIENDS_CACHE_NAME = "dat4.bin";
constexpr const char* INVITE_FRIENDS_CACHE_NAME = "dat5.bin";
constexpr const char* PROMOS_CACHE_NAME = "dat6.bin";

// Writes the count and the records; stops at the first item that fails.
// The old file is kept when anything failed; true when the new one is in place.
bool SaveSocialCache(const std::string& path, const std::vector<SFacebookFriend>& list);
bool SaveSocialCache(const std::string& path, const std::vector<SParseFriend>& list);
bool SaveSocialCache(const std::string& path, const std::vector<SInviteFriend>& list);
bool SaveSocialCache(const std::string& path, const std::vector<SPromo>& list);

// A missing file leaves list as it is. Otherwise list becomes the file's
// records, or empty when anything fails (open, tag, count or any field).
void LoadSocialCache(const std::string& path, std::vector<SFacebookFriend>& list);
void LoadSocialCache(const std::string& path, std::vector<SParseFriend>& list);
void LoadSocialCache(const std::string& path, std::vector<SInviteFriend>& list);
void LoadSocialCache(const std::string& path, std::vector<SPromo>& list);
