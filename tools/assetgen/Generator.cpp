// Generation in two rounds of parallel tasks: first every picture, texture,
// sound and font on its own; then the atlases (packing needs all of their
// pictures) and the contact sheet (it needs every picture).
#include "Generator.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include "AtlasBuilder.h"
#include "AudioFiles.h"
#include "BitmapFont.h"
#include "Catalogue.h"
#include "ContactSheet.h"
#include "Parallel.h"
#include "Sounds.h"
#include "Text.h"
#include "engine/render/PngCodec.h"
#include "engine/render/TextureContainer.h"
#include "engine/storage/PropertyList.h"

namespace assetgen {

namespace {

// Stem shared by the .fnt file, its .png page and the page's entry on the contact sheet. The page
// name is also handed to buildBitmapFont, so a rename belongs here and nowhere else.
const char* const BITMAP_FONT_NAME = "font_transformers_28";
// The TTF files the system-font labels use, copied under their Debian names.
const char* const TRUE_TYPE_FONTS[] = {FontFace::REGULAR, FontFace::BOLD, FontFace::JAPANESE};

// Shared by the tasks of both rounds. The mutex guards the counter and the error list, not the
// files themselves, so two tasks must not write the same name at the same time.
class Output {
public:
    explicit Output(std::string dir) : m_dir(std::move(dir)) {}

    void write(const std::string& name, const void* data, size_t size) {
        std::ofstream out(m_dir + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        // Closing comes before the test because buffered bytes may reach the disk only now. A
        // failed open also ends up here, since the stream keeps its error state.
        out.close();
        if (!out) return fail("cannot write " + name);
        // Taken only after the failure branch: fail() locks the same non-recursive mutex, so
        // calling it with this guard held would deadlock.
        std::lock_guard<std::mutex> guard(m_lock);
        ++m_files;
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) { write(name, bytes.data(), bytes.size()); }
    void write(const std::string& name, const std::string& text) { write(name, text.data(), text.size()); }

    void writePng(const std::string& name, const Image& picture) {
        std::vector<uint8_t> bytes;
        if (!engine::encodePng(picture.toStraightRgba8().data(), picture.width(), picture.height(), true, bytes)) {
            return fail("cannot encode " + name);
        }
        write(name, bytes);
    }
    // Stored premultiplied, as the renderer uploads them, and rounded as it
    // would round them: the game draws the same pixels without the work.
    void writeContainer(const std::string& name, const Image& picture) {
        std::vector<uint8_t> rgba = picture.toStraightRgba8();
        // Wants a pixel count, at four bytes a pixel: a 100 by 92 picture has 36800 bytes, hence
        // 9200 pixels.
        engine::premultiplyAlpha(rgba.data(), rgba.size() / 4);
        std::vector<uint8_t> bytes;
        if (!engine::encodeTextureContainer(rgba.data(), picture.width(), picture.height(), nullptr, bytes, true)) {
            return fail("cannot encode " + name);
        }
        write(name, bytes);
    }
    void writeTexture(const std::string& name, const Image& picture) {
        // The size test keeps size() - 4 from wrapping round on short names. The comparison is
        // case-sensitive, so any other ending, ".PNG" included, goes to the container format.
        bool png = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
        png ? writePng(name, picture) : writeContainer(name, picture);
    }

    void fail(const std::string& message) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_errors.push_back(message);
    }

    // Reads both members without the lock, so call it only once runInParallel has returned and no
    // task is still writing.
    GenerationResult result() const { return {m_files, m_errors}; }

private:
    std::string m_dir;
    std::mutex m_lock;
    int m_files = 0;
    std::vector<std::string> m_errors;
};

std::string baseName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// A review sheet, written wherever it was asked for (not into the assets).
void writeSheet(Output& out, const Image& sheet, const std::string& path) {
    // Bypasses Output::write because the path is not relative to the asset folder. The sheet is
    // therefore not counted in filesWritten, though its failures join the same error list.
    std::vector<uint8_t> bytes;
    if (!engine::encodePng(sheet.toStraightRgba8().data(), sheet.width(), sheet.height(), false, bytes)) {
        return out.fail("cannot encode " + path);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) out.fail("cannot write " + path);
}

}  // namespace

// A failing task records a message and the others carry on, so one run can report several errors.
// An empty contactSheetPath also suppresses the palettes, which are drawn inside the contact
// sheet's task.
GenerationResult generateAssets(const std::string& outputDir, const std::string& contactSheetPath,
                                const std::string& palettesPath) {
    std::error_code ec;
    std::filesystem::create_directories(outputDir, ec);
    Output out(outputDir);

    // The tasks hold references into these three lists, so they must stay alive and unchanged in
    // size until the last round has finished.
    std::vector<AtlasJob> atlasJobs = atlases();
    std::vector<TextureJob> textureJobs = standaloneTextures();
    std::vector<SoundJob> soundJobs = soundEffects();

    // Sized before any task runs, so that a task fills its own slot without a lock. Appending from
    // the tasks would need one and could move the elements under other tasks.
    std::vector<std::vector<NamedPicture>> atlasPictures(atlasJobs.size());
    std::vector<NamedPicture> textures(textureJobs.size());
    BuiltBitmapFont font;

    std::vector<std::function<void()>> round;
    for (size_t a = 0; a < atlasJobs.size(); ++a) {
        atlasPictures[a].resize(atlasJobs[a].pictures.size());
        for (size_t p = 0; p < atlasJobs[a].pictures.size(); ++p) {
            // The indices are captured by value because the loops have moved on by the time the
            // task runs; everything else outlives the round and is taken by reference.
            round.push_back([&, a, p] {
                const PictureJob& job = atlasJobs[a].pictures[p];
                atlasPictures[a][p] = {job.name, job.draw()};
            });
        }
    }
    for (size_t t = 0; t < textureJobs.size(); ++t) {
        round.push_back([&, t] {
            textures[t] = {textureJobs[t].fileName, textureJobs[t].draw()};
            out.writeTexture(textures[t].name, textures[t].image);
        });
    }
    for (const SoundJob& sound : soundJobs) {
        // Capturing the loop's reference binds to the element in soundJobs, not to the loop
        // variable, so it stays valid after the iteration ends.
        round.push_back([&out, &sound] { out.write(sound.fileName, encodeWav(sound.synthesise())); });
    }
    round.push_back([&out] {
        std::vector<uint8_t> mp3 = encodeMp3(musicLoop(), 64);
        mp3.empty() ? out.fail("cannot encode sbgm_silent.mp3") : out.write("sbgm_silent.mp3", mp3);
    });
    // The only task that writes font; the contact sheet reads it in the second round.
    round.push_back([&out, &font] {
        std::string page = std::string(BITMAP_FONT_NAME) + ".png";
        if (!buildBitmapFont(page, font)) return out.fail("cannot build the bitmap font");
        out.write(std::string(BITMAP_FONT_NAME) + ".fnt", font.description);
        out.writePng(page, font.page);
    });
    for (const char* ttf : TRUE_TYPE_FONTS) {
        round.push_back([&out, ttf] {
            const std::vector<unsigned char>& bytes = fontFileBytes(ttf);
            bytes.empty() ? out.fail(std::string("cannot read ") + ttf)
                          : out.write(baseName(ttf), bytes.data(), bytes.size());
        });
    }
    // Everything below reads atlasPictures, textures and font, so this call has to finish the
    // whole round first.
    runInParallel(round);

    // Without this the first round's tasks would run a second time.
    round.clear();
    for (size_t a = 0; a < atlasJobs.size(); ++a) {
        // A packed atlas adds two to the file count, plist and texture. Both checks come before
        // the first write, so a failed packing or description leaves neither file written by this
        // task.
        round.push_back([&, a] {
            const std::string& name = atlasJobs[a].name;
            BuiltAtlas atlas;
            if (!buildAtlas(name + ".pvr.ccz", atlasPictures[a], atlas)) return out.fail("cannot pack " + name);
            std::string plist;
            if (!engine::writePropertyList(atlas.description, plist)) return out.fail("cannot describe " + name);
            out.write(name + ".plist", plist);
            out.writeContainer(name + ".pvr.ccz", atlas.texture);
        });
    }
    if (!contactSheetPath.empty()) {
        // Runs beside the atlas tasks and reads the same pictures, so nothing in this round may
        // modify them.
        round.push_back([&] {
            std::vector<PictureGroup> groups;
            for (size_t a = 0; a < atlasJobs.size(); ++a) groups.push_back({atlasJobs[a].name, atlasPictures[a]});
            groups.push_back({"standalone textures", textures});
            groups.push_back({"bitmap font page", {{std::string(BITMAP_FONT_NAME) + ".png", font.page}}});
            writeSheet(out, drawContactSheet(groups, font), contactSheetPath);
            if (!palettesPath.empty()) writeSheet(out, drawBeadPalettes(groups), palettesPath);
        });
    }
    runInParallel(round);
    return out.result();
}

}  // namespace assetgen
