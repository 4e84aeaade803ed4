// Writes the binary part of every fuzz target's seed corpus, with the
// project's own writers, so that each short fuzz run starts from valid
// inputs:  FuzzSeedCorpus <dir>  fills <dir>/<target>/. Text seeds are
// committed beside the targets instead (corpus/<target>/). Each seed is
// laid out as its target reads an input (some take a first mode byte).
#include <sys/stat.h>  // mkdir
#include <unistd.h>    // rmdir, unlink
#include <zlib.h>      // gzip and deflate bodies for the HTTP seeds

#include <algorithm>  // copy
#include <cstddef>    // offsetof
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/PersistenceKeys.h"
#include "engine/base/Log.h"
#include "engine/render/FontFace.h"
#include "engine/render/PngCodec.h"
#include "engine/render/TextureContainer.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/SettingsStore.h"
#include "online/SocialCaches.h"
#include "persistence/BinaryIO.h"
#include "persistence/CommonUserData.h"
#include "persistence/HashCheckInputStream.h"
#include "persistence/HashCheckOutputStream.h"
#include "persistence/HmacSha256.h"
#include "persistence/MemoryStream.h"
#include "resume/RoundCodec.h"
#include "resume/RoundSave.h"
#include "support/TinyFont.h"
#include "support/board_model/BoardDriver.h"
#include "support/fuzz/FuzzKeys.h"
#include "util/MessageData.h"
#include "util/ParticleData.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Set once by main before the first seed is written; write() builds each path below it.
std::string g_root;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The vector is filled with the mode byte one longer than the body, then the body overwrites all
// but the first: mode 1 with {9, 8} gives {1, 9, 8}. An empty body leaves the mode byte alone.
Bytes withMode(uint8_t mode, const Bytes& body) {
    Bytes out(body.size() + 1, mode);
    std::copy(body.begin(), body.end(), out.begin() + 1);
    return out;
}

// A file that cannot be opened gives an empty result, the same as an empty file, so callers that
// cut off a tail check the size first.
Bytes readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The mkdir result is ignored because the folder often exists already; one that is really missing
// shows up as a failed stream. It makes a single level, so the root must exist first. A failure is
// printed and returned, and the other seeds are still written.
bool write(const std::string& target, const std::string& name, const Bytes& bytes) {
    const std::string dir = g_root + "/" + target;
    ::mkdir(dir.c_str(), 0755);
    std::ofstream file(dir + "/" + name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file) std::fprintf(stderr, "cannot write seed %s/%s\n", dir.c_str(), name.c_str());
    return bool(file);
}

// Four bytes a pixel from a fixed formula, so every run makes the same picture: byte 10 is 370 + 2
// = 372, stored as 116. The casts come before the multiplication so that the size is not computed
// in int.
Bytes picture(int w, int h) {
    Bytes rgba(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 37 + i / 4);
    return rgba;
}

// --- Seeds per target ------------------------------------------------------

void pictureSeeds() {
    struct Size {
        int w, h;
        bool alpha;
    };
    // The sizes cover a single pixel, a square power of two and an odd oblong without alpha. The
    // alpha flag reaches the PNG encoder alone; the container is written twice from the same
    // pixels, with a null key and with the texture key.
    for (const Size s : {Size{1, 1, true}, Size{4, 4, true}, Size{5, 3, false}}) {
        const Bytes rgba = picture(s.w, s.h);
        const std::string name = std::to_string(s.w) + "x" + std::to_string(s.h);
        Bytes png, plain, sealed;
        if (engine::encodePng(rgba.data(), s.w, s.h, s.alpha, png)) write("PngDecodeFuzz", name + ".png", png);
        if (engine::encodeTextureContainer(rgba.data(), s.w, s.h, nullptr, plain)) {
            write("TextureContainerFuzz", name + ".pvr.ccz", plain);
        }
        if (engine::encodeTextureContainer(rgba.data(), s.w, s.h, fuzzkeys::TEXTURE_KEY, sealed)) {
            write("TextureContainerFuzz", name + "-encrypted.pvr.ccz", sealed);
        }
    }
}

// Holds integers, a boolean, a real, a string and a mixed list, so one seed reaches the code for
// each of these types. The name has an ampersand, which XML must escape, and a three-byte UTF-8
// character.
engine::ValueMap settingsLikeMap() {
    engine::ValueMap map;
    map["GameScore02"] = engine::Value(31);
    map["GameScore03"] = engine::Value(125000);
    map["SettingBGM"] = engine::Value(true);
    map["Name"] = engine::Value(std::string("Ann & \xe6\x97\xa5"));
    map["Ratio"] = engine::Value(0.25);
    engine::ValueVector list;
    list.push_back(engine::Value(1));
    list.push_back(engine::Value(std::string("two")));
    map["List"] = engine::Value(list);
    return map;
}

void propertyListSeeds() {
    std::string xml;
    if (engine::writePropertyList(settingsLikeMap(), xml)) write("PropertyListFuzz", "settings.plist", bytesOf(xml));

    engine::ValueMap frame;
    for (const char* key : {"x", "y", "width", "height", "sourceWidth", "sourceHeight"}) frame[key] = engine::Value(8);
    frame["offsetX"] = engine::Value(0.5);
    frame["offsetY"] = engine::Value(-1.0);
    frame["rotated"] = engine::Value(true);
    engine::ValueMap frames, metadata, atlas;
    frames["tex_bead_holder.png"] = engine::Value(frame);
    // The first frame's map is reused with x moved from 8 to 16 and the rotation off, so the atlas
    // has one rotated and one upright region, each 8 wide, side by side.
    frame["x"] = engine::Value(16);
    frame["rotated"] = engine::Value(false);
    frames["tex_bead_glow.png"] = engine::Value(frame);
    metadata["textureFileName"] = engine::Value(std::string("tex_bead.pvr.ccz"));
    metadata["format"] = engine::Value(1);
    atlas["frames"] = engine::Value(frames);
    atlas["metadata"] = engine::Value(metadata);
    if (engine::writePropertyList(atlas, xml)) write("AtlasPropertyListFuzz", "tex_bead.plist", bytesOf(xml));
}

// A sealed file holding string items, as the game writes its saves.
Bytes sealedFile(const std::string& path, const uint8_t* key, const std::vector<std::string>& items) {
    {
        // The inner scope closes and destroys the stream before the file is read back, so the
        // bytes returned are those of a finished file. If Open fails the result is empty, and the
        // caller's size check then skips the seeds.
        COutputHashCheckZipFileStreamT<CHmacSha256> stream;
        if (!stream.Open(path.c_str(), key, 32, 256, ZIP_COMPRESS_DEFAULT)) return Bytes();
        for (const std::string& item : items) WriteStringToBinary(stream, item);
        stream.Close();
    }
    Bytes file = readFile(path);
    ::unlink(path.c_str());
    return file;
}

void binarySeeds(const std::string& scratch) {
    std::string xml;
    engine::writePropertyList(settingsLikeMap(), xml);
    // The sealed-file target takes a mode byte: even leaves the file as it is
    // (its tag must hold), odd seals the rest itself.
    const Bytes sealed = sealedFile(scratch + "/sealed.bin", fuzzkeys::SEALED_FILE_KEY, {xml, "second item"});
    // The last 32 bytes are the HMAC-SHA-256 tag. A 100-byte file gives a 101-byte seed with its
    // tag and a 69-byte one without it. The check also keeps end() - 32 inside the vector when
    // sealing failed.
    if (sealed.size() > 32) {
        write("SealedFileFuzz", "sealed.bin", withMode(0, sealed));
        write("SealedFileFuzz", "unsealed.bin", withMode(1, Bytes(sealed.begin(), sealed.end() - 32)));
    }

    uint8_t buffer[512];
    COutputMemoryStream items;
    items.Open(buffer, sizeof buffer);
    WriteStringToBinary(items, "Velmo");
    WriteIntToBinary(items, 65536);
    WriteStringToBinary(items, "");
    WriteIntToBinary(items, -1);
    WriteStringToBinary(items, CMessageData::Get(MSG_TAP_TO_CONTINUE, MESSAGE_LANGUAGE_JAPANESE));
    // The items mix strings and integers, among them an empty string and a negative number. The
    // seed stops at the current position, which keeps the unwritten, uninitialised rest of the
    // buffer out of it.
    write("ReadStringFromBinaryFuzz", "items.bin", Bytes(buffer, buffer + items.GetCurrentPosition()));

    for (const K_MESSAGE_LANGUAGE language :
         {MESSAGE_LANGUAGE_ENGLISH, MESSAGE_LANGUAGE_INDONESIAN, MESSAGE_LANGUAGE_JAPANESE}) {
        write("JniStringFuzz", "message-" + std::to_string(language) + ".txt",
              bytesOf(CMessageData::Get(MSG_WELCOME, language)));
    }
}

// The font must load, or its seed would start the run from nothing.
bool fontSeeds(const std::string& scratch) {
    const Bytes font = velmo_test::tinyTrueTypeFont();
    const std::string path = scratch + "/tiny.ttf";
    {
        // The inner scope closes the file, so the whole font is on disk before FontFace opens it.
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(font.data()), std::streamsize(font.size()));
    }
    const auto face = engine::FontFace::get(path, 20);
    engine::GlyphBitmap glyph;
    // Loading is not enough: the font must also have a B, a negative kerning between A and B and
    // an outlined glyph of some width, so that the seed leads the target into kerning and
    // outlining too.
    const bool usable = face && face->hasGlyph('B') && face->getKerning('A', 'B') < 0.f &&
                        face->renderGlyph('B', 1.f, glyph) && glyph.width > 0;
    engine::FontFace::purgeUnused();
    ::unlink(path.c_str());
    if (!usable) std::fprintf(stderr, "the tiny font seed does not load\n");
    // An unusable font is not written at all, and the false result becomes main's exit code.
    return usable && write("FontFileFuzz", "tiny.ttf", font);
}

// The settings store and the game's "dat1.bin", each written by its own
// code into a scratch writable path.
void settingsSeeds(const std::string& scratch) {
    // This has to come before the store and the user data are used, because both files are read
    // back from under the scratch folder.
    engine::FileUtils::getInstance()->setWritablePath(scratch + "/");
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setIntegerForKey("ParseLastSync", 1400000000);
    store->setBoolForKey("Rated", true);
    store->setDoubleForKey("Volume", 0.75);
    store->setStringForKey("UserName", "Ann Lee");
    // There is no separate save step for the store: the file is read straight after the last
    // setter, so this counts on the setters writing it.
    write("SettingsStoreFuzz", "settings.plist", readFile(scratch + "/" + engine::SettingsStore::kFileName));
    ::unlink((scratch + "/" + engine::SettingsStore::kFileName).c_str());

    CCommonUserData data;
    data.SetBestScore(GAME_MODE_02, 27);
    data.SetBestScore(GAME_MODE_03, 98765);
    data.SetBestPhase(12);
    data.ModifyTotalPlayGlobal(5);
    data.SaveData();
    const std::string path = CCommonUserData::GetSettingsFilePath();
    const Bytes file = readFile(path);
    ::unlink(path.c_str());
    // Even mode byte: the file as saved; odd: the target seals the rest itself.
    if (file.size() > 32) {
        write("SettingsFileFuzz", "dat1.bin", withMode(0, file));
        write("SettingsFileFuzz", "dat1-unsealed.bin", withMode(1, Bytes(file.begin(), file.end() - 32)));
    }
}

// The built-in effects, as property lists and as the raw record fields the
// particle target reads (every field but the texture name, in order).
void particleSeeds() {
    for (int id = 0; id < PAR_COUNT; ++id) {
        const SParticleData& record = CParticleData::GetParticleData(PAR_ID(id));
        std::string xml;
        if (engine::writePropertyList(CParticleData::ToValueMap(record), xml)) {
            write("ParticleRecordFuzz", "par" + std::to_string(id) + ".plist", bytesOf(xml));
        }
        const auto* fields = reinterpret_cast<const uint8_t*>(&record);
        // The copy stops at the texture name because that field is a pointer, whose value means
        // nothing in another process. A field placed after the name in the record would be left
        // out of the seed.
        write("ParticleRecordFuzz", "par" + std::to_string(id) + ".bin",
              withMode(0, Bytes(fields, fields + offsetof(SParticleData, pszTextureFileName))));
    }
}

// Compressed bodies the HTTP client decodes itself (gzip and zlib deflate).
void httpSeeds() {
    const std::string body = "{\"data\":[{\"id\":\"1\",\"name\":\"Ann Lee\"}],\"paging\":{}}";
    // For zlib, 15 is the largest window with a zlib header, and adding 16 asks for a gzip header
    // instead, so gzip gets 31.
    for (const auto& [encoding, windowBits] : {std::pair<const char*, int>{"gzip", 16 + 15}, {"deflate", 15}}) {
        z_stream z{};
        if (deflateInit2(&z, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) continue;
        // deflateBound gives the worst-case size, so one deflate call with Z_FINISH can take the
        // whole body. total_out then trims the buffer to what was really written.
        Bytes packed(deflateBound(&z, uLong(body.size())));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
        z.avail_in = uInt(body.size());
        z.next_out = packed.data();
        z.avail_out = uInt(packed.size());
        deflate(&z, Z_FINISH);
        packed.resize(z.total_out);
        deflateEnd(&z);
        // Content-Length counts the packed bytes and not the JSON text, as HTTP counts the body
        // after its content encoding.
        const std::string header =
            std::string("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: ") + encoding +
            "\r\nContent-Length: " + std::to_string(packed.size()) + "\r\n\r\n";
        Bytes response = bytesOf(header);
        response.insert(response.end(), packed.begin(), packed.end());
        write("HttpResponseFuzz", std::string(encoding) + ".http", response);
    }
}

// The decompressed payload of a sealed file, as its writer put it.
Bytes payloadOf(const std::string& path, const uint8_t* key) {
    SHashCheckInfo info{256, key, 32, nullptr};
    CInputHashCheckZipFileStream stream;
    Bytes payload;
    if (!stream.Open(path.c_str(), info)) return payload;
    uint8_t buffer[4096];
    // Read returns 0 at the end, which stops the loop. With full reads, a payload of 5000 bytes
    // arrives as 4096, then 904, then 0. A file that does not open gives an empty payload.
    for (uint32_t got; (got = stream.Read(buffer, sizeof buffer)) > 0;)
        payload.insert(payload.end(), buffer, buffer + got);
    stream.Close();
    return payload;
}

// Mode byte 0: the file as saved; 2: the target deflates and seals the payload.
void sealedFileSeeds(const std::string& target, const std::string& path, const uint8_t* key, uint8_t payloadMode) {
    write(target, "saved.bin", withMode(0, readFile(path)));
    // With the bare payload a changed byte still reaches the parser, since the target seals it
    // afterwards; in the saved file the same change would break the tag. Both reads must come
    // before the file is deleted.
    write(target, "payload.bin", withMode(payloadMode, payloadOf(path, key)));
    ::unlink(path.c_str());
}

// The four social caches, each written by its own writer.
void socialCacheSeeds(const std::string& scratch) {
    // One path serves all four caches in turn: sealedFileSeeds reads the file and deletes it
    // before the next cache is saved there.
    const std::string path = scratch + "/cache.bin";
    SaveSocialCache(path, std::vector<SFacebookFriend>{{"100001", "Ann Lee"}, {"100002", "Budi"}});
    sealedFileSeeds("FacebookFriendsCacheFuzz", path, ONLINE_DATA_KEY, 2);
    SaveSocialCache(path, std::vector<SParseFriend>{{"aB3xY9", "100001", "Ann", 12}, {"Zq81pp", "100002", "Budi", 7}});
    sealedFileSeeds("ParseFriendsCacheFuzz", path, ONLINE_DATA_KEY, 2);
    // One picture address has a query and the other has none. The last field is the picture's name
    // without extension or query: abc_n.jpg?x=1 goes with abc_n.
    SaveSocialCache(path, std::vector<SInviteFriend>{{"AaQx1", "Ann", "https://graph.example/p/abc_n.jpg?x=1", "abc_n"},
                                                     {"AaQx2", "Budi", "https://graph.example/p/def_n.jpg", "def_n"}});
    sealedFileSeeds("InviteFriendsCacheFuzz", path, ONLINE_DATA_KEY, 2);
    SPromo promo;
    // The order is that of the record's fields, and the list must keep pace with FIELD_COUNT, as
    // an entry left out would be a null pointer. The two empty strings give the reader zero-length
    // items.
    const char* fields[SPromo::FIELD_COUNT] = {
        "linker", "Play Linker", "All", "", "", "com.example.linker", "https://promo.example/linker.png"};
    for (int i = 0; i < SPromo::FIELD_COUNT; ++i) promo.astrField[i] = fields[i];
    SaveSocialCache(path, std::vector<SPromo>{promo});
    sealedFileSeeds("PromosCacheFuzz", path, ONLINE_DATA_KEY, 2);
}

// Rounds of each mode at rest, as the round writer saves them: the first
// rest and the rest after a few drags.
void roundSeeds(const std::string& scratch) {
    const std::string path = scratch + "/" + ROUND_FILE_NAME;
    // A fixed seed, set once before the three modes, makes whatever draws from the drand48 family
    // repeat from run to run. Reordering the modes would change what each one draws.
    srand48(20270105);
    for (const K_GAME_MODE mode : {GAME_MODE_01, GAME_MODE_02, GAME_MODE_03}) {
        CTrackUserData model;
        CBoardDriver driver(model);
        // The mode is set before the board is built, and the model is prepared before play starts.
        // The driver works on this model, so the model is declared first and outlives it.
        model.m_nGameMode = mode;
        driver.BuildBoard();
        model.PrepareToPlay();
        driver.StartPlay();
        // The seeds are taken at the top of the passes 0 and 3, before that pass drags, so the
        // second pair follows up to three drags.
        for (int nMoves = 0; nMoves <= 3; ++nMoves) {
            if (nMoves == 0 || nMoves == 3) {
                const std::string name = std::to_string(mode) + "-after-" + std::to_string(nMoves);
                // A refused save costs just this pair of seeds; the message is printed and the
                // drags go on.
                if (SaveRound(model, driver.Rules(), path)) {
                    write("RoundFileFuzz", name + ".bin", withMode(0, readFile(path)));
                    // The same round is encoded again without the file around it, and mode byte 1
                    // marks it as a bare payload.
                    const std::string payload = EncodeRoundSnapshot(TakeRoundSnapshot(model, driver.Rules()));
                    write("RoundFileFuzz", name + "-payload.bin", withMode(1, bytesOf(payload)));
                    ::unlink(path.c_str());
                } else {
                    std::fprintf(stderr, "no round seed %s: the board is not at rest\n", name.c_str());
                }
            }
            bool dragged = false;
            // Tries each cell with its right-hand neighbour, column by column, and stops at the
            // first drag the driver accepts. x ends one short of the width so that x + 1 is still
            // on the board.
            for (int x = 0; x < BOARD_MATRIX_WIDTH - 1 && !dragged; ++x) {
                for (int y = 0; y < BOARD_MATRIX_HEIGHT - 1 && !dragged; ++y) dragged = driver.Drag(x, y, x + 1, y);
            }
            // Release follows an accepted drag alone, so that the board can come to rest before
            // the next save.
            if (dragged) driver.Release();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage, and 1 means no scratch folder or a font seed that failed.
    // Other failed seeds do not change the code.
    if (argc != 2) {
        std::fprintf(stderr, "usage: FuzzSeedCorpus <dir>\n");
        return 2;
    }
    engine::setLogSink([](const std::string&) {});
    g_root = argv[1];
    ::mkdir(g_root.c_str(), 0755);
    // mkdtemp replaces the X's in place, so this must be a writable array, and scratch points into
    // it. The final rmdir removes an empty folder alone, so each seed function deletes its own
    // files.
    char pattern[] = "/tmp/velmo-seeds-XXXXXX";
    const char* scratch = mkdtemp(pattern);
    if (!scratch) return 1;
    pictureSeeds();
    propertyListSeeds();
    binarySeeds(scratch);
    // The result is kept until the end, so a bad font does not stop the remaining seeds from being
    // written.
    const bool fontLoads = fontSeeds(scratch);
    settingsSeeds(scratch);
    particleSeeds();
    httpSeeds();
    socialCacheSeeds(scratch);
    roundSeeds(scratch);
    ::rmdir(scratch);
    return fontLoads ? 0 : 1;
}
