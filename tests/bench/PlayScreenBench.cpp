// The whole play screen's frame (background, board, HUD with its link bar
// and goal effects) in a round of each mode at 720 x 1280 on the offscreen
// GLES2 view: the real delegate launched, the round asked of the scene as
// the title's buttons do (Relay has none there), and a finger that drags
// a bead one cell whenever the board waits. Each
// fixed-step frame (input, actions, updates, drawing, and a glFinish so the
// software GL's work is paid too) is timed; rounds are retried from the
// game-over panel's retry path when they end. Counters: median and 99th
// percentile of a frame in ms, wall and the main thread's CPU (the
// software GL rasterises on threads of its own), draw calls per frame
// (mean and max) and the renderer's fill in screens (mean and max). The online benchmarks below scroll the friend strip
// and the invite grid on the title screen with 500 friends each.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <time.h>  // clock_gettime, the main thread's CPU time

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDataAccessHelper.h"
#include "board_layer/TrackBoardLayer.h"
#include "board_model/TrackUserData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/sdl/SdlGLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/TableView.h"
#include "engine/storage/FileUtils.h"
#include "online/ParseUserData.h"
#include "online_ui/CommonInviteDialog.h"
#include "online_ui/PanelFriendList.h"
#include "online_ui/PanelInviteList.h"
#include "scene/TitleSocialStrips.h"
#include "scene/TrackHUDGameOver.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackHUDTitleScreen.h"
#include "scene/TrackScene.h"
#include "shell/AppDelegate.h"
#include "shell/TransitionHelper.h"
#include "support/RenderedAssets.h"
#include "support/ScratchDirectory.h"
#include "ui/MenuItemSpriteBounce.h"

namespace {

using namespace engine;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

void Push(TouchPhase phase, const Vec2& world) {
    Director* director = Director::getInstance();
    director->getInputQueue()->pushTouch(phase, 0, director->convertToUI(world));
}

Vec2 Centre(Node* node) {
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
}

// The real delegate launched on the offscreen view, up to the title screen.
class BenchGame {
public:
    bool Launch(benchmark::State& state) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        FileUtils* files = FileUtils::getInstance();
        files->setWritablePath(m_data.path());
        engine_test::searchGeneratedAssets();
        setFixedWallClock({1800000000, 0});
        GLView::setFactory([](const std::string& title, const GLContextAttributes& attributes) {
            return std::unique_ptr<GLView>(SdlGLView::open(title, kWidth, kHeight, true, attributes));
        });
        Director* director = Director::getInstance();
        director->reset();
        m_delegate = std::make_unique<CAppDelegate>();
        m_delegate->initGLContextAttributes();
        director->setOpenGLView(GLView::create("Velmo"));
        if (!director->getOpenGLView() || !m_delegate->applicationDidFinishLaunching()) {
            state.SkipWithError("the game did not launch (assets missing? set VELMO_ASSET_DIR)");
            return false;
        }
        m_renderer = director->getOpenGLView()->getRenderer();
        CTransitionHelper* transition = CTransitionHelper::getInstance();
        for (int frame = 0; frame < 600 && transition->GetCurrentScene() != SCENE_TRACK; ++frame) {
            director->stepFixedFrame();
        }
        m_scene = dynamic_cast<CTrackScene*>(transition->GetCurrentSceneChild());
        if (!m_scene || !m_scene->GetTrackBoardLayer()) {
            state.SkipWithError("no track scene");
            return false;
        }
        Frames(30);
        return true;
    }
    ~BenchGame() {
        if (!m_delegate) return;
        Director* director = Director::getInstance();
        m_delegate->applicationWillTerminate();
        director->reset();
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        director->setOpenGLView(nullptr);
        m_delegate.reset();
        AutoreleasePool::current().clear();
        GLView::setFactory(nullptr);
        clearFixedWallClock();
    }
    static void Frames(int n) {
        for (int frame = 0; frame < n; ++frame) Director::getInstance()->stepFixedFrame();
    }
    void Tap(const Vec2& world) {
        Push(TouchPhase::Began, world);
        Frames(1);
        Push(TouchPhase::Ended, world);
        Frames(1);
    }
    CTrackScene* Scene() const { return m_scene; }
    Renderer* GetRenderer() const { return m_renderer; }

private:
    ScratchDirectory m_data;
    std::unique_ptr<CAppDelegate> m_delegate;
    Renderer* m_renderer = nullptr;
    CTrackScene* m_scene = nullptr;
};

// Times one fixed-step frame at a time and reports the counters above.
class FrameTimer {
public:
    FrameTimer(Renderer* renderer, std::string name) : m_name(std::move(name)) {
        renderer->setDrawRecording(true);
        m_frameMs.reserve(1 << 16);
        m_cpuMs.reserve(1 << 16);
    }
    void Frame(Renderer* renderer) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        Director::getInstance()->stepFixedFrame();
        glFinish();
        m_cpuMs.push_back(ThreadCpuMs() - cpuStart);
        const auto end = std::chrono::steady_clock::now();
        m_frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        m_drawCalls += renderer->getDrawCallCount();
        if (renderer->getDrawCallCount() > m_maxDrawCalls) {
            m_maxDrawCalls = renderer->getDrawCallCount();
            m_worstFrame.clear();
            for (const Renderer::DrawRecord& draw : renderer->getLastFrameDraws())
                m_worstFrame.push_back(Describe(draw));
        }
        m_fill += renderer->getFilledScreens();
        m_maxFill = std::max(m_maxFill, renderer->getFilledScreens());
        for (const Renderer::DrawRecord& draw : renderer->getLastFrameDraws()) {
            Share& share = m_shares[Describe(draw)];
            share.screens += draw.screens;
            share.triangles += draw.triangles;
            ++share.draws;
        }
    }
    void Report(benchmark::State& state) {
        std::sort(m_frameMs.begin(), m_frameMs.end());
        std::sort(m_cpuMs.begin(), m_cpuMs.end());
        if (m_frameMs.empty()) return;
        state.counters["cpu_median_ms"] = m_cpuMs[m_cpuMs.size() / 2];
        state.counters["cpu_p99_ms"] = m_cpuMs[std::min(m_cpuMs.size() - 1, m_cpuMs.size() * 99 / 100)];
        state.counters["median_ms"] = m_frameMs[m_frameMs.size() / 2];
        state.counters["p99_ms"] = m_frameMs[std::min(m_frameMs.size() - 1, m_frameMs.size() * 99 / 100)];
        state.counters["draw_calls"] = m_drawCalls / static_cast<double>(m_frameMs.size());
        state.counters["draw_calls_max"] = m_maxDrawCalls;
        state.counters["fill"] = m_fill / static_cast<double>(m_frameMs.size());
        state.counters["fill_max"] = m_maxFill;
        // Which draws fill the frame, most first, to stderr.
        std::vector<std::pair<std::string, Share>> shares(m_shares.begin(), m_shares.end());
        std::sort(shares.begin(), shares.end(),
                  [](const auto& a, const auto& b) { return a.second.screens > b.second.screens; });
        const double frames = double(m_frameMs.size());
        fprintf(stderr, "%s: fill by draw (screens a frame, draws a frame, triangles a draw)\n", m_name.c_str());
        for (const auto& [what, share] : shares) {
            fprintf(stderr, "  %7.3f %6.2f %7.1f  %s\n", share.screens / frames, share.draws / frames,
                    share.draws ? double(share.triangles) / share.draws : 0.0, what.c_str());
        }
        fprintf(stderr, "%s: the draws of a frame with the most (%d)\n", m_name.c_str(), m_maxDrawCalls);
        for (const std::string& what : m_worstFrame) fprintf(stderr, "  %s\n", what.c_str());
    }

private:
    // The draw's texture (its file name) and blend.
    static std::string Describe(const Renderer::DrawRecord& draw) {
        std::string what = draw.texture ? TextureCache::getInstance()->getKeyForTexture(draw.texture) : "(solid)";
        if (what.empty()) what = "(unnamed texture)";
        char blend[48];
        snprintf(blend, sizeof blend, " blend %x/%x%s", draw.blend.src, draw.blend.dst, draw.mask ? " mask" : "");
        return what.substr(what.find_last_of('/') + 1) + blend;
    }
    static double ThreadCpuMs() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    }
    struct Share {
        double screens = 0.0;
        long triangles = 0;
        long draws = 0;
    };
    std::string m_name;
    std::map<std::string, Share> m_shares;
    std::vector<std::string> m_worstFrame;
    std::vector<double> m_frameMs, m_cpuMs;
    double m_drawCalls = 0.0;
    int m_maxDrawCalls = 0;
    double m_fill = 0.0;
    double m_maxFill = 0.0;
};

void PlayScreenFrames(benchmark::State& state, K_GAME_MODE nMode) {
    const std::string name = GAME_MODE_TEXT[nMode];
    BenchGame game;
    if (!game.Launch(state)) return;
    CTrackScene* scene = game.Scene();
    CTrackHUDMainMenu* hud = scene->GetTrackHUDMainMenu();
    CTrackBoardLayer* board = scene->GetTrackBoardLayer();
    scene->TriggerToPlay(nMode);
    BenchGame::Frames(60);

    // A drag of one cell whenever the board waits: down, across, up.
    int step = 0, move = 0;
    Vec2 from, to;
    auto finger = [&] {
        if (step == 0) {
            if (board->GetBoardState() != BOARD_STATE_WAIT_INPUT && board->Rules().IsPlaying()) return;
            const int x = move % 4, y = (move / 4) % 4;
            ++move;
            from = board->convertToWorldSpace(board->GetCellCentre(x, y));
            to = board->convertToWorldSpace(x < 3 ? board->GetCellCentre(x + 1, y)
                                                  : board->GetCellCentre(x, (y + 1) % 4));
            Push(TouchPhase::Began, from);
        } else if (step == 1) {
            Push(TouchPhase::Moved, to);
        } else {
            Push(TouchPhase::Ended, to);
            step = -1;
        }
        ++step;
    };

    FrameTimer timer(game.GetRenderer(), name);
    for (auto _ : state) {
        if (hud->GetGameOverLayer()->isVisible() && hud->GetGameOverLayer()->GetRetryButton()->isVisible()) {
            state.PauseTiming();
            scene->TriggerToPlay(nMode);
            BenchGame::Frames(30);
            state.ResumeTiming();
        }
        finger();
        timer.Frame(game.GetRenderer());
    }
    timer.Report(state);
}
BENCHMARK_CAPTURE(PlayScreenFrames, Relay, GAME_MODE_01)->Iterations(6000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayScreenFrames, Relax, GAME_MODE_02)->Iterations(6000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayScreenFrames, Linker, GAME_MODE_03)->Iterations(6000)->Unit(benchmark::kMillisecond);

// The title screen linked to Facebook with 500 friends who play and 500 to
// invite: the friend strip up and the invite dialog open over it, each
// dragged back and forth by a finger; the frame is timed as above, and
// cells counts the table cells made (at most in view plus two).
void OnlineScrollFrames(benchmark::State& state, bool bDialog) {
    BenchGame game;
    if (!game.Launch(state)) return;
    CParseUserData* parse = CAppDataAccessHelper::m_pcParseUserData;
    parse->GetGraphRequests().SetBaseUrl("http://127.0.0.1:1");  // no picture comes: placeholders
    parse->parseUserSetAuthenticated();
    parse->facebookSetIdAndName("100001", "Ada Lovelace");
    parse->facebookSetLinked(true, true);
    for (int i = 0; i < 500; ++i) {
        const std::string id = std::to_string(200000 + i);
        parse->socialSetFacebookFriend(id.c_str(), ("Friend" + std::to_string(i) + " Surname").c_str());
        parse->socialSetParseFriend(("p" + id).c_str(), id.c_str(), i % 16 + 1);
        const std::string inviteId = std::to_string(300000 + i);
        parse->inviteSetFriend(inviteId.c_str(), ("Invitee" + std::to_string(i) + " Surname").c_str(),
                               ("http://127.0.0.1:1/p/i" + inviteId + "_n.jpg").c_str());
    }
    parse->socialFacebookFriendsRefreshDone();
    parse->socialParseFriendsRefreshDone();
    parse->inviteFriendsGetDone(true);
    BenchGame::Frames(2);
    CTitleSocialStrips* strips = game.Scene()->GetTrackHUDMainMenu()->GetTitleRoot()->GetSocialStrips();
    CPanelFriendList* strip = strips->GetFriendListPanel();
    strip->BuildContent(0.f);
    game.Tap(Centre(strips->GetFriendListButton()));
    BenchGame::Frames(60);
    TableView* table = strip->GetTableView();
    if (bDialog) {
        strip->MCB_Invite(nullptr);
        BenchGame::Frames(90);
        CCommonInviteDialog* dialog = nullptr;
        for (Node* child : game.Scene()->getChildren()) {
            if (auto* found = dynamic_cast<CCommonInviteDialog*>(child)) dialog = found;
        }
        if (!dialog || !dialog->GetInviteList()->GetTableView()) {
            state.SkipWithError("no invite grid");
            return;
        }
        table = dialog->GetInviteList()->GetTableView();
    }
    if (!table) {
        state.SkipWithError("no friend strip");
        return;
    }
    const Vec2 middle =
        table->convertToWorldSpace(Vec2(table->getViewSize().width * 0.5f, table->getViewSize().height * 0.5f));
    const Vec2 along = bDialog ? Vec2(0.f, 24.f) : Vec2(24.f, 0.f);
    std::set<const Node*> cells;
    FrameTimer timer(game.GetRenderer(), bDialog ? "invite dialog" : "friend strip");
    int frame = 0;
    for (auto _ : state) {
        // Strokes of 20 frames, each way in turn, with a pause between.
        const int phase = frame % 30;
        const float sign = (frame / 30) % 2 == 0 ? -1.f : 1.f;
        if (phase == 0) Push(TouchPhase::Began, middle);
        if (phase > 0 && phase < 20) Push(TouchPhase::Moved, middle + along * (sign * float(phase)));
        if (phase == 20) Push(TouchPhase::Ended, middle + along * (sign * 20.f));
        ++frame;
        timer.Frame(game.GetRenderer());
        for (Node* child : table->getContainer()->getChildren()) cells.insert(child);
    }
    timer.Report(state);
    state.counters["cells"] = double(cells.size());
}

void BM_FriendStripScroll500(benchmark::State& state) { OnlineScrollFrames(state, false); }
void BM_InviteDialogScroll500(benchmark::State& state) { OnlineScrollFrames(state, true); }
BENCHMARK(BM_FriendStripScroll500)->Iterations(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InviteDialogScroll500)->Iterations(1200)->Unit(benchmark::kMillisecond);

}  // namespace
