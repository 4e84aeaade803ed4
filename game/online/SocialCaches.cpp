/*
 * Saves four kinds of social list to files and loads them back, with one pair of templates doing
 * the work for the different record types. Save opens a sealed, compressed stream, writes the
 * count and then the records, and lets Close decide whether the new file counts. Load unpacks the
 * payload into memory under a size cap, then parses the count and records from that copy. The
 * templates rely on overloads of WriteRecord, ReadRecord and MinimumBytes picked by record type. A
 * new record type needs those three, placed above the templates where their lookup finds them, and
 * its own pair of public overloads.
 */
#include "online/SocialCaches.h"

#include "config/PersistenceKeys.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "online/OnlineFiles.h"
#include "persistence/BinaryIO.h"
#include "persistence/HashCheckInputStream.h"
#include "persistence/HashCheckOutputStream.h"
#include "persistence/HmacSha256.h"
#include "persistence/MemoryStream.h"

namespace {

// One record's fields, in file order; each stops at the first failure.
bool WriteRecord(IOutputStream& s, const SFacebookFriend& r) {
    // The write and read functions of a type must name the same fields in the same order. The file
    // carries no field names or tags, so a swap on one side would put an id where a name belongs.
    return WriteStringToBinary(s, r.id) && WriteStringToBinary(s, r.name);
}
bool ReadRecord(IInputStream& s, SFacebookFriend& r) {
    return ReadStringFromBinary(s, r.id) && ReadStringFromBinary(s, r.name);
}

bool WriteRecord(IOutputStream& s, const SParseFriend& r) {
    // The integer goes last, after the three strings, and ReadRecord takes it from the same place.
    return WriteStringToBinary(s, r.objectId) && WriteStringToBinary(s, r.facebookId) &&
           WriteStringToBinary(s, r.firstName) && WriteIntToBinary(s, r.nBestPhase);
}
bool ReadRecord(IInputStream& s, SParseFriend& r) {
    return ReadStringFromBinary(s, r.objectId) && ReadStringFromBinary(s, r.facebookId) &&
           ReadStringFromBinary(s, r.firstName) && ReadIntFromBinary(s, r.nBestPhase);
}

bool WriteRecord(IOutputStream& s, const SInviteFriend& r) {
    // The bInvited flag is left out, so a loaded friend keeps the default of false that the new
    // record starts with.
    return WriteStringToBinary(s, r.id) && WriteStringToBinary(s, r.firstName) &&
           WriteStringToBinary(s, r.pictureUrl) && WriteStringToBinary(s, r.pictureName);
}
bool ReadRecord(IInputStream& s, SInviteFriend& r) {
    return ReadStringFromBinary(s, r.id) && ReadStringFromBinary(s, r.firstName) &&
           ReadStringFromBinary(s, r.pictureUrl) && ReadStringFromBinary(s, r.pictureName);
}

bool WriteRecord(IOutputStream& s, const SPromo& r) {
    // The array index is the file order, so renumbering the SPromo enum changes what an existing
    // file's strings mean.
    for (const std::string& field : r.astrField) {
        if (!WriteStringToBinary(s, field)) return false;
    }
    return true;
}
bool ReadRecord(IInputStream& s, SPromo& r) {
    for (std::string& field : r.astrField) {
        if (!ReadStringFromBinary(s, field)) return false;
    }
    return true;
}

// The fewest payload bytes a record can take: 4 for each field (a string's
// length or an integer).
constexpr int32_t MinimumBytes(const SFacebookFriend*) { return 2 * 4; }
// The pointer argument serves to pick the overload by type and is never dereferenced, which is why
// Load can pass a null one. These figures must follow the field lists above: one set too high
// would refuse good files.
constexpr int32_t MinimumBytes(const SParseFriend*) { return 4 * 4; }
constexpr int32_t MinimumBytes(const SInviteFriend*) { return 4 * 4; }
// Seven strings make 28 bytes, even when the strings are empty.
constexpr int32_t MinimumBytes(const SPromo*) { return SPromo::FIELD_COUNT * 4; }

// Five thousand invitable friends with their picture addresses fit well
// inside; a payload past it is no cache of ours.
constexpr size_t MAX_PAYLOAD_BYTES = 2 << 20;

// The whole payload, decompressed: the zlib stream cannot say how much it
// holds, so the count is weighed against what is really there.
bool ReadPayload(IInputZipStream& stream, std::string& payload) {
    // Reads in steps of 4096 bytes and takes a short read as the end. A payload of 5000 bytes
    // comes as 4096 and then 904; one of exactly 8192 needs a third read that returns 0.
    char buffer[4096];
    for (;;) {
        const uint32_t got = stream.Read(buffer, sizeof buffer);
        // Weighed before the append, so the string never grows past the cap; a payload of exactly
        // 2097152 bytes still passes.
        if (payload.size() + got > MAX_PAYLOAD_BYTES) return false;
        payload.append(buffer, got);
        // A short read can also mean a failure, so the error code tells a finished stream from a
        // broken one.
        if (got < sizeof buffer) return stream.GetErrorCode() == ZIP_ERROR_NONE;
    }
}

template <class T>
bool Save(const std::string& path, const std::vector<T>& list) {
    COutputHashCheckZipFileStreamT<CHmacSha256> stream;
    if (!stream.Open(path.c_str(), ONLINE_DATA_KEY, PERSISTENCE_KEY_LENGTH, ONLINE_FILE_CHUNK_SIZE,
                     ZIP_COMPRESS_DEFAULT)) {
        return false;
    }
    // The count goes first because Load needs it to know how many records to parse.
    bool written = WriteIntToBinary(stream, static_cast<int32_t>(list.size()));
    for (size_t i = 0; written && i < list.size(); ++i) written = WriteRecord(stream, list[i]);
    // A failed item is a failed zlib write, which Close sees: the old file stays.
    (void)written;
    // Close has the last word on success, so its result is what the caller gets.
    return stream.Close();
}

template <class T>
void Load(const std::string& path, std::vector<T>& list) {
    // Returns before the clear below, so a first launch without a cache leaves the caller's list
    // untouched.
    if (!engine::FileUtils::getInstance()->isFileExist(path)) return;
    CInputHashCheckZipFileStream file;
    const SHashCheckInfo info = OnlineFileCheckInfo();
    std::string payload;
    // Nothing is parsed until the whole payload has been read without error, so a file that fails
    // halfway gives no partial list.
    const bool read = file.Open(path.c_str(), info) && ReadPayload(file, payload);
    file.Close();
    // From here on the old contents are gone, whether or not the file turns out to be good.
    list.clear();
    if (!read) {
        engine::log("Cache %s refused: its seal fails or it holds too much", path.c_str());
        return;
    }
    CInputMemoryStream stream(payload.data(), static_cast<uint32_t>(payload.size()));
    int32_t count = 0;
    // A forged count could otherwise make the launch build millions of records.
    bool ok = ReadIntFromBinary(stream, count) && count >= 0 &&
              count <= stream.GetRemainingLength() / MinimumBytes(static_cast<const T*>(nullptr));
    for (int32_t i = 0; ok && i < count; ++i) {
        // The record is built in place and then filled, so a failed read leaves a half-filled one
        // at the back; the clear below drops it with the rest.
        list.emplace_back();
        ok = ReadRecord(stream, list.back());
    }
    if (!ok) {
        engine::log("Cache %s refused: its records do not hold", path.c_str());
        list.clear();
    }
}

}  // namespace

// These overloads are the way in from outside, since the templates are local to this source file;
// the list's type selects the record layout.
bool SaveSocialCache(const std::string& path, const std::vector<SFacebookFriend>& list) { return Save(path, list); }
bool SaveSocialCache(const std::string& path, const std::vector<SParseFriend>& list) { return Save(path, list); }
bool SaveSocialCache(const std::string& path, const std::vector<SInviteFriend>& list) { return Save(path, list); }
bool SaveSocialCache(const std::string& path, const std::vector<SPromo>& list) { return Save(path, list); }

void LoadSocialCache(const std::string& path, std::vector<SFacebookFriend>& list) { Load(path, list); }
void LoadSocialCache(const std::string& path, std::vector<SParseFriend>& list) { Load(path, list); }
void LoadSocialCache(const std::string& path, std::vector<SInviteFriend>& list) { Load(path, list); }
void LoadSocialCache(const std::string& path, std::vector<SPromo>& list) { Load(path, list); }
