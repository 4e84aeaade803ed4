// The ui_main atlas, HUD half: the word pictures of the neon boxes and
// banners (white capitals; their _glow twins white halos the game tints),
// the mode texts, the logos, the prompts, the buttons of the playing HUD,
// the title screen and the game-over panel, and the HUD icons.
#include <cmath>
#include <string>
#include <utility>

#include "Catalogue.h"
#include "Icons.h"
#include "Neon.h"

namespace assetgen {

namespace {

const Color CYAN = rgb(0, 255, 255);
const Color ORANGE = rgb(255, 140, 40);
const Color MAGENTA = rgb(255, 40, 170);
const Color GREEN = rgb(60, 255, 130);
const Color GOLD = rgb(255, 205, 40);
const Color RED = rgb(255, 70, 60);
const Color SKY = rgb(40, 170, 255);
const Color SWITCHED_OFF = rgb(110, 130, 150);

// TITLE_HALO goes with the words of 18 and 20 pixels and the clock icon, BANNER_HALO with the
// banner words of 38 and 46 pixels.
const Halo TITLE_HALO{3.f, 1.9f, 0.3f};
const Halo BANNER_HALO{4.5f, 2.f, 0.3f};

// A pair of word pictures, main and glow, registered under one stem.
void addWordPair(std::vector<PictureJob>& jobs, const std::string& stem, const std::string& text, float pixelSize,
                 float maxWidth, const Halo& halo) {
    // The captures are copies because the job runs long after this function and its reference
    // parameters are gone. Both jobs call wordPair with the same arguments, which keeps the two
    // layers matched; change one call and the glow no longer fits its word.
    jobs.push_back({stem + "_main.png", [=] { return wordPair(text, pixelSize, maxWidth, halo).main; }});
    jobs.push_back({stem + "_glow.png", [=] { return wordPair(text, pixelSize, maxWidth, halo).glow; }});
}

// A word drawn white with a faint white halo in one picture, for words the
// game tints as a whole.
Image tintableWord(const std::string& text, float pixelSize, float maxWidth) {
    const Halo halo{2.5f, 1.2f, 1.f};
    GlowPair pair = wordPair(text, pixelSize, maxWidth, halo);
    // The picture takes its size from the main layer while the fade below takes its size from the
    // glow. Both go in at the top left corner, so the two layers must share one size and
    // alignment.
    Image picture(pair.main.width(), pair.main.height());
    Image softGlow = pair.glow;
    Mask fade(softGlow.width(), softGlow.height());
    for (int y = 0; y < fade.height(); ++y) {
        // Only the glow's alpha is kept, at 45 percent: a pixel of alpha 0.8 becomes 0.36.
        // Painting it white lets a single tint colour halo and letters alike.
        for (int x = 0; x < fade.width(); ++x) fade.at(x, y) = softGlow.alpha(x, y) * 0.45f;
    }
    picture.paint(fade, WHITE);
    picture.draw(pair.main, 0, 0);
    return picture;
}

// A word in its final colours: white core, coloured halo.
Image colouredWord(const std::string& text, const char* face, float pixelSize, float maxWidth, Color glow,
                   float sigma = 3.f) {
    // Room for the halo to fade out before the picture's edge, two and a half sigmas rounded up:
    // sigma 3 gives 7.5 and so 8 pixels, sigma 2.5 gives 6.25 and so 7. Without it the blur would
    // be cut off in a straight line.
    int margin = static_cast<int>(std::ceil(sigma * 2.5f));
    Mask core = fittedTextMask(text, face, pixelSize, maxWidth, pixelSize * 2.f, margin, pixelSize * 0.05f);
    Image picture(core.width(), core.height());
    // The halo goes down first so that the white core stays crisp on top of it.
    picture.paint(blur(core, sigma, 2.f), glow);
    picture.paint(core, WHITE);
    return picture;
}

// The word is made without a margin, because centring it in a mask of the full button size
// supplies the space around it. neonButton is given content of the button's own size.
Mask wordContent(int width, int height, const std::string& text, float pixelSize, float maxWidth) {
    Mask word = fittedTextMask(text, FontFace::BOLD, pixelSize, maxWidth, pixelSize * 1.5f, 0, pixelSize * 0.06f);
    return centredIn(word, width, height);
}

Image textButton(int width, int height, const std::string& text, float pixelSize, Color glow) {
    // Keeps 20 pixels free on either side: EXIT on a 144 pixel button may be 104 wide, RELAX on a
    // 172 pixel one 132.
    return neonButton(width, height, 18.f, glow, wordContent(width, height, text, pixelSize, width - 40.f));
}

// The icon is rasterised in the button's own pixel coordinates and is not centred here, so the
// caller must pass a shape already placed, such as one at (50, 46) for a 100 by 92 button.
Image iconButton(int width, int height, float radius, Color glow, const Shape& icon) {
    return neonButton(width, height, radius, glow, rasterise(width, height, icon));
}

// A symbol and a word side by side on one button.
Image iconTextButton(int width, int height, const std::string& text, Color glow, Shape (*symbol)(float, float, float)) {
    // The word's limit leaves room for the 30 pixel icon, the 10 pixel gap and the borders. On a
    // 164 pixel button the word gets at most 80, so the group fills at most 120 and 22 remain on
    // either side.
    Mask word = fittedTextMask(text, FontFace::BOLD, 26.f, width - 84.f, 30.f, 0, 1.5f);
    float iconSize = 30.f;
    float total = iconSize + 10.f + word.width();
    // Centres icon and word as one group. With a 60 pixel word on a 164 pixel button the total is
    // 100 and left is 32: the icon is centred at x 47, the word starts at 72 and ends at 132,
    // again 32 from the edge.
    float left = (width - total) * 0.5f;
    Mask content = rasterise(width, height, symbol(left + iconSize * 0.5f, height * 0.5f, iconSize));
    content.unite(word, static_cast<int>(std::lround(left + iconSize + 10.f)), (height - word.height()) / 2);
    return neonButton(width, height, 18.f, glow, content);
}

Image logoTitle() {
    constexpr int W = 272, H = 224;
    Image picture(W, H);
    // Three linked beads above the name: 2, 4 and 8.
    const Color beadColors[] = {rgb(255, 140, 0), rgb(255, 231, 0), rgb(128, 215, 0)};
    const char* numbers[] = {"2", "4", "8"};
    for (int i = 0; i < 3; ++i) {
        // The centres fall at x 70, 136 and 202. With a radius of 24 that leaves 18 pixels between
        // neighbouring circles for the arrow.
        float cx = W * 0.5f + (i - 1) * 66.f, cy = 52.f;
        Mask ring = rasterise(W, H, outline(disc(cx, cy, 24.f), 1.6f));
        Color glow = beadColors[i];
        picture.paint(blur(ring, 3.5f, 2.2f), glow);
        Color body = beadColors[i];
        // The fill is the bead's colour at 35 percent, dark enough for the white digit to stand
        // out. glow is a separate copy and keeps the full colour.
        body.r *= 0.35f, body.g *= 0.35f, body.b *= 0.35f;
        // Painted over the ring's halo, so the glow shows outside the bead and not across its
        // face. The radius is one less than the ring's, and the ring painted next covers the seam.
        picture.paint(rasterise(W, H, disc(cx, cy, 23.f)), body);
        picture.paint(ring, WHITE);
        Mask digit = textMask(numbers[i], FontFace::BOLD, 26.f, 0);
        // The digit is moved into a mask of the full picture size before blurring; blurred in its
        // own tight mask, the halo would have no room to spread.
        Mask placed(W, H);
        placed.unite(digit, static_cast<int>(std::lround(cx - digit.width() * 0.5f)),
                     static_cast<int>(std::lround(cy - digit.height() * 0.5f)));
        picture.paint(blur(placed, 2.f, 1.5f), glow);
        picture.paint(placed, WHITE);
        if (i < 2) {
            // Half the spacing of 66, which puts the arrow midway between two beads, at x 103 and
            // 169. The last bead has no successor and gets none.
            float ax = cx + 33.f;
            Mask arrow =
                rasterise(W, H, offset(polygon({{ax - 4.f, cy - 6.f}, {ax + 5.f, cy}, {ax - 4.f, cy + 6.f}}), 1.f));
            picture.paint(blur(arrow, 2.f, 2.f), CYAN);
            picture.paint(arrow, WHITE);
        }
    }
    Mask name = fittedTextMask("Velmo", FontFace::BOLD, 84.f, 244.f, 90.f, 0, 2.f);
    Mask placedName(W, H);
    // The top of the name is fixed at y 96, below the beads, whose circles end at 52 + 24 = 76.
    placedName.unite(name, (W - name.width()) / 2, 96);
    // The wide magenta halo must go first: the tighter cyan one then covers it close to the
    // letters, leaving magenta as the outer fringe.
    picture.paint(blur(placedName, 7.f, 1.6f), MAGENTA);
    picture.paint(blur(placedName, 3.f, 2.2f), CYAN);
    picture.paint(placedName, WHITE);
    Mask tagline = fittedTextMask("LINK THE NUMBERS", FontFace::BOLD, 17.f, 230.f, 20.f, 0, 2.5f);
    Mask placedTag(W, H);
    // Placed from the fitted height of the name, so it follows a change of text or size: a name 80
    // pixels high puts the tagline at 96 + 80 + 14 = 190.
    placedTag.unite(tagline, (W - tagline.width()) / 2, 96 + name.height() + 14);
    picture.paint(blur(placedTag, 2.f, 1.5f), CYAN);
    picture.paint(placedTag, rgb(220, 255, 255));
    return picture;
}

Image logoMini() { return colouredWord("Velmo", FontFace::BOLD, 28.f, 92.f, CYAN, 2.5f); }

Image newBadge() {
    constexpr int W = 92, H = 48;
    Image picture(W, H);
    // The extents are half sizes, so the badge is 76 by 32 and leaves 8 pixels on each side of the
    // 92 by 48 picture for its halo. A corner radius equal to the half height makes the ends full
    // semicircles.
    Shape badge = roundRect(W * 0.5f, H * 0.5f, 38.f, 16.f, 16.f);
    picture.paint(blur(rasterise(W, H, badge), 3.f, 1.6f), GOLD);
    picture.paint(rasterise(W, H, badge), rgb(235, 40, 60));
    picture.paint(rasterise(W, H, outline(badge, 1.2f)), rgb(255, 230, 120));
    Mask word = centredIn(fittedTextMask("NEW!", FontFace::BOLD, 22.f, 64.f, 20.f, 0, 1.f), W, H);
    picture.paint(word, WHITE);
    return picture;
}

Image timeIcon(bool glow) {
    constexpr int SIZE = 48;
    // Main and glow both start from this one mask, so the two pictures line up when laid over each
    // other. The knob reaches 0.57 of the size above the centre, which puts its top at 25 - 20.5,
    // about y 4.5.
    Mask core = rasterise(SIZE, SIZE, clockSymbol(24.f, 25.f, 36.f, 2.6f));
    return glow ? haloOf(core, TITLE_HALO) : painted(core);
}

Image infinityIcon(bool glow) {
    constexpr int W = 88, H = 48;
    // The width of 68 includes the stroke's thickness, which leaves 10 pixels at either end of the
    // 88 pixel picture for the glow.
    Mask core = rasterise(W, H, infinitySymbol(W * 0.5f, H * 0.5f, 68.f, 4.2f));
    return glow ? haloOf(core, Halo{3.5f, 1.9f, 0.3f}) : painted(core);
}

Image glove() {
    constexpr int W = 96, H = 128;
    GloveShapes g = gloveSymbol(W, H);
    Image picture(W, H);
    // Painted from back to front. The shadow is the hand slightly enlarged, moved right and down,
    // in black at 35 percent; only the part not covered by the later layers stays visible.
    picture.paint(rasterise(W, H, translate(offset(g.hand, 2.5f), 3.f, 4.f)), Color{0.f, 0.f, 0.f, 0.35f});
    // The hand grown by 2.6 pixels in a dark colour. The unenlarged hand painted next leaves just
    // that width showing as a rim.
    picture.paint(rasterise(W, H, offset(g.hand, 2.6f)), rgb(34, 38, 52));
    picture.paint(rasterise(W, H, g.hand), [](float, float y) {
        // A slight darkening from top to bottom: grey level 1 at y 0, 0.94 at y 64 and 0.88 at y
        // 128. The divisor is the picture's height H and has to change with it.
        float t = y / 128.f;
        return grey(1.f - 0.12f * t);
    });
    picture.paint(rasterise(W, H, g.creases), rgb(120, 126, 140));
    return picture;
}

}  // namespace

// Only collects names and drawing functions; nothing is drawn here. The draw calls run later,
// possibly at the same time on several threads, so a job must own what it captures and touch no
// shared state that changes.
std::vector<PictureJob> hudPictures() {
    std::vector<PictureJob> jobs;
    addWordPair(jobs, "ui_main_text_mode", "MODE", 20.f, 110.f, TITLE_HALO);
    addWordPair(jobs, "ui_main_text_score", "SCORE", 20.f, 110.f, TITLE_HALO);
    addWordPair(jobs, "ui_main_text_best", "BEST", 20.f, 110.f, TITLE_HALO);
    addWordPair(jobs, "ui_main_text_move", "MOVES", 20.f, 110.f, TITLE_HALO);
    addWordPair(jobs, "ui_main_text_link", "LINK", 18.f, 62.f, TITLE_HALO);
    addWordPair(jobs, "ui_main_text_bonus", "BONUS", 18.f, 100.f, TITLE_HALO);
    addWordPair(jobs, "ui_main_text_round", "ROUND", 38.f, 190.f, BANNER_HALO);
    addWordPair(jobs, "ui_main_text_final", "FINAL", 38.f, 160.f, BANNER_HALO);
    addWordPair(jobs, "ui_main_text_finish", "FINISH!", 46.f, 270.f, BANNER_HALO);
    addWordPair(jobs, "ui_main_text_timeup", "TIME UP!", 46.f, 270.f, BANNER_HALO);
    jobs.push_back({"ui_main_text_playmode_relay.png", [] { return tintableWord("RELAY", 26.f, 98.f); }});
    jobs.push_back({"ui_main_text_playmode_relax.png", [] { return tintableWord("RELAX", 26.f, 98.f); }});
    jobs.push_back({"ui_main_text_playmode_linker.png", [] { return tintableWord("LINKER", 26.f, 98.f); }});

    jobs.push_back(
        {"ui_main_label_ready.png", [] { return colouredWord("READY?", FontFace::BOLD, 44.f, 210.f, ORANGE, 4.f); }});
    jobs.push_back({"ui_main_label_tap.png",
                    [] { return colouredWord("TAP TO START", FontFace::BOLD, 30.f, 300.f, CYAN, 3.5f); }});
    jobs.push_back({"ui_main_label_title_gamemode.png",
                    [] { return colouredWord("GAME MODE", FontFace::BOLD, 26.f, 216.f, CYAN, 2.5f); }});
    jobs.push_back({"ui_main_label_title_copyright.png", [] {
                        Mask word = fittedTextMask("\u00a9 2026 VELMO", FontFace::REGULAR, 18.f, 240.f, 22.f, 2, 1.f);
                        return painted(word, rgb(170, 190, 205));
                    }});
    jobs.push_back(
        {"ui_main_gameover_mode.png", [] { return colouredWord("MODE", FontFace::BOLD, 22.f, 96.f, ORANGE, 2.5f); }});
    jobs.push_back({"ui_main_gameover_new.png", newBadge});
    jobs.push_back({"ui_main_logo_title.png", logoTitle});
    jobs.push_back({"ui_main_logo_mini.png", logoMini});

    jobs.push_back({"ui_main_icon_time_main.png", [] { return timeIcon(false); }});
    jobs.push_back({"ui_main_icon_time_glow.png", [] { return timeIcon(true); }});
    jobs.push_back({"ui_main_icon_infinite_main.png", [] { return infinityIcon(false); }});
    jobs.push_back({"ui_main_icon_infinite_glow.png", [] { return infinityIcon(true); }});
    jobs.push_back({"ui_main_icon_glove.png", glove});

    jobs.push_back({"ui_main_button_playing_pause.png",
                    [] { return iconButton(100, 92, 18.f, CYAN, pauseSymbol(50.f, 46.f, 34.f)); }});
    // The centre is 2 pixels right of the button's middle because a triangle looks off balance in
    // its box: its centroid lies 0.073 of the size left of the given centre, 2.6 pixels at size
    // 36, and so lands near x 49.4.
    jobs.push_back({"ui_main_button_playing_resume.png",
                    [] { return iconButton(100, 92, 18.f, GREEN, playSymbol(52.f, 46.f, 36.f)); }});
    jobs.push_back({"ui_main_button_playing_exit.png", [] { return textButton(144, 92, "EXIT", 28.f, RED); }});
    jobs.push_back({"ui_main_button_gamemode_relax.png", [] { return textButton(172, 84, "RELAX", 30.f, CYAN); }});
    jobs.push_back({"ui_main_button_gamemode_linker.png", [] { return textButton(172, 84, "LINKER", 30.f, MAGENTA); }});
    jobs.push_back({"ui_main_button_gamemode_help.png",
                    [] { return iconButton(84, 84, 34.f, GOLD, questionSymbol(42.f, 42.f, 40.f)); }});
    jobs.push_back({"ui_main_button_gamemode_rules.png",
                    [] { return iconButton(84, 84, 34.f, GOLD, bookSymbol(42.f, 42.f, 44.f)); }});
    jobs.push_back({"ui_main_button_title_hiscore.png",
                    [] { return iconButton(108, 108, 40.f, GOLD, trophySymbol(54.f, 56.f, 56.f)); }});
    jobs.push_back({"ui_main_button_title_friendlist.png",
                    [] { return iconButton(108, 108, 40.f, SKY, friendsSymbol(54.f, 54.f, 56.f)); }});
    // The sound and phase-mark switches: cyan while on, dimmed and struck through while off.
    const std::pair<const char*, Shape (*)(float, float, float)> switches[] = {
        {"ui_main_button_title_bgm", notesSymbol},
        {"ui_main_button_title_sfx", speakerSymbol},
        {"ui_main_button_title_marks", marksSymbol}};
    for (const auto& [stem, symbol] : switches) {
        // The init-capture copies the function pointer. A structured binding cannot be captured by
        // name in C++17, and a reference would point into the switches table, which is gone when
        // the job runs.
        jobs.push_back({std::string(stem) + "_on.png",
                        [symbol = symbol] { return iconButton(84, 84, 30.f, CYAN, symbol(42.f, 42.f, 46.f)); }});
        jobs.push_back({std::string(stem) + "_off.png", [symbol = symbol] {
                            // The strike gets the same centre and size as the symbol, so its
                            // diagonal runs through the symbol's middle. Move or resize one and
                            // the other must follow.
                            return iconButton(84, 84, 30.f, SWITCHED_OFF,
                                              struckSymbol(symbol(42.f, 42.f, 46.f), 42.f, 42.f, 46.f));
                        }});
    }
    jobs.push_back(
        {"ui_main_button_gameover_retry.png", [] { return iconTextButton(164, 84, "RETRY", CYAN, retrySymbol); }});
    jobs.push_back(
        {"ui_main_button_gameover_exit.png", [] { return iconTextButton(164, 84, "EXIT", RED, exitSymbol); }});
    jobs.push_back(
        {"ui_main_button_gameover_share.png", [] { return iconTextButton(164, 84, "SHARE", GREEN, shareSymbol); }});
    jobs.push_back(
        {"ui_main_button_gameover_play.png", [] { return iconTextButton(164, 84, "PLAY", GREEN, playSymbol); }});
    jobs.push_back({"ui_main_button_more_close.png", [] {
                        constexpr int SIZE = 72;
                        Image picture(SIZE, SIZE);
                        // Radius 27 in a 72 pixel picture leaves 9 pixels all round for the halo,
                        // a little more than two and a half times its sigma of 3.
                        Shape ball = disc(36.f, 36.f, 27.f);
                        picture.paint(blur(rasterise(SIZE, SIZE, ball), 3.f, 1.5f), RED);
                        picture.paint(rasterise(SIZE, SIZE, ball), rgb(200, 30, 40));
                        picture.paint(rasterise(SIZE, SIZE, outline(ball, 1.5f)), WHITE);
                        // The arms end 12 pixels from the centre along both axes, about 17 along
                        // the diagonal; with the 3.6 pixel caps they reach 20.6 and stay within
                        // the ball.
                        picture.paint(rasterise(SIZE, SIZE, crossSymbol(36.f, 36.f, 24.f, 3.6f)), WHITE);
                        return picture;
                    }});
    return jobs;
}

}  // namespace assetgen
