// Loads the game's library into this VM beside the fixture bridge classes
// and checks the bridges end to end: outgoing calls, incoming natives,
// missing methods, calls from many threads at once, and the queries.
// Usage: BridgeJniTest <libvelmo.so> <probe.so> <scratch directory>
package velmo.jni;

import com.orvane.AdMobX.AdMobXBridge;
import com.orvane.GameCenterX.GameCenterXBridge;
import com.orvane.ParseX.ParseXBridge;
import com.orvane.ViralX.ViralXBridge;
import java.io.File;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.atomic.AtomicReference;

public final class BridgeJniTest {
    private static int passed;
    private static int failed;

    private static void check(String what, boolean ok) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED: " + what);
        }
    }

    private static void checkEqual(String what, Object expected, Object actual) {
        boolean ok = expected == null ? actual == null : expected.equals(actual);
        check(what + "\n  expected: " + expected + "\n  actual:   " + actual, ok);
    }

    private static void checkLines(String what, List<String> expected, List<String> actual) {
        if (expected.equals(actual)) {
            ++passed;
            return;
        }
        ++failed;
        System.out.println("FAILED: " + what);
        for (int i = 0; i < Math.max(expected.size(), actual.size()); ++i) {
            String e = i < expected.size() ? expected.get(i) : "<none>";
            String a = i < actual.size() ? actual.get(i) : "<none>";
            System.out.println((e.equals(a) ? "   " : " ! ") + "expected " + e + "\n     actual   " + a);
        }
    }

    private static List<String> delegateCalls() {
        return Arrays.asList(Probe.takeDelegateCalls());
    }

    private static void callEveryIncoming() {
        AdMobXBridge.AdMobBannerDidReceiveAd();
        AdMobXBridge.AdMobBannerDidFailToReceiveAdWithError("no fill");
        AdMobXBridge.AdMobBannerWillPresentScreen();
        AdMobXBridge.AdMobBannerWillDismissScreen();
        AdMobXBridge.AdMobBannerWillLeaveApplication();
        AdMobXBridge.AdMobInterstitialDidReceiveAd();
        AdMobXBridge.AdMobInterstitialDidFailToReceiveAdWithError(null);
        AdMobXBridge.AdMobInterstitialWillPresentScreen();
        AdMobXBridge.AdMobInterstitialWillDismissScreen();
        AdMobXBridge.AdMobInterstitialWillLeaveApplication();

        GameCenterXBridge.onSignIn(true);
        GameCenterXBridge.onSignOut(false);

        ViralXBridge.onViralRated();
        ViralXBridge.onViralLiked();

        ParseXBridge.parseUserRegistering();
        ParseXBridge.parseUserTempered();
        ParseXBridge.parseUserRecoveringByRefresh();
        ParseXBridge.parseUserRecoveringByLoginToFacebook();
        ParseXBridge.parseUserSetObjectId("obj-1");
        ParseXBridge.parseUserSetAuthenticated();
        ParseXBridge.parseUserLoginDone(true);
        ParseXBridge.parseUserLogoutDone();
        ParseXBridge.parseUserSaveToServerDone(false, null);
        ParseXBridge.parseUserRefreshFromServerDone(true);
        ParseXBridge.parseUserSetMyBestScore(2, -40);
        ParseXBridge.parseUserSetMyBestPhase(17);
        ParseXBridge.parseUserSetDataDone();
        ParseXBridge.facebookSetIdAndName("1001", "Ayu \u00c9lodie \ud83d\ude00");
        ParseXBridge.facebookSetLinked(true, false);
        ParseXBridge.facebookSetAccessToken("");
        ParseXBridge.facebookLoginDone(false);
        ParseXBridge.facebookLogoutDone(true);
        ParseXBridge.inviteSetFriend("1002", "Budi", null);
        ParseXBridge.inviteFriendsGetDone(true);
        ParseXBridge.socialSetFacebookFriend("1003", "Citra");
        ParseXBridge.socialFacebookFriendsRefreshDone();
        ParseXBridge.socialSetParseFriend("obj-2", "1003", 12);
        ParseXBridge.socialParseFriendsRefreshDone();
        ParseXBridge.socialMyFriendsRefreshDone(false);
        ParseXBridge.socialSetFacebookSendRequest("req", "1004");
        ParseXBridge.socialSetFacebookSendAllRequestsDone(true);
        ParseXBridge.socialSetFacebookRetrieveRequest("r-1", "1005", "gift\u0000data", "2026-12-23");
        ParseXBridge.socialFacebookRequestsRetrieveDone(true);
        ParseXBridge.promoSetBegin();
        ParseXBridge.promoSetData("p0", "p1", null, "p3", "p4", "p5", "\u65e5\u672c");
        ParseXBridge.promoSetEnd(false);
    }

    private static final List<String> EVERY_INCOMING = List.of(
        "AdMobX.AdMobBannerDidReceiveAd()",
        "AdMobX.AdMobBannerDidFailToReceiveAdWithError(\"no fill\")",
        "AdMobX.AdMobBannerWillPresentScreen()",
        "AdMobX.AdMobBannerWillDismissScreen()",
        "AdMobX.AdMobBannerWillLeaveApplication()",
        "AdMobX.AdMobInterstitialDidReceiveAd()",
        "AdMobX.AdMobInterstitialDidFailToReceiveAdWithError(null)",
        "AdMobX.AdMobInterstitialWillPresentScreen()",
        "AdMobX.AdMobInterstitialWillDismissScreen()",
        "AdMobX.AdMobInterstitialWillLeaveApplication()",
        "GameCenterX.onGameCenterSignIn(true)",
        "GameCenterX.onGameCenterSignOut(false)",
        "ViralX.onViralRated()",
        "ViralX.onViralLiked()",
        "ParseX.parseUserRegistering()",
        "ParseX.parseUserTempered()",
        "ParseX.parseUserRecoveringByRefresh()",
        "ParseX.parseUserRecoveringByLoginToFacebook()",
        "ParseX.parseUserSetObjectId(\"obj-1\")",
        "ParseX.parseUserSetAuthenticated()",
        "ParseX.parseUserLoginDone(true)",
        "ParseX.parseUserLogoutDone()",
        "ParseX.parseUserSaveToServerDone(false, null)",
        "ParseX.parseUserRefreshFromServerDone(true)",
        "ParseX.parseUserSetMyBestScore(2, -40)",
        "ParseX.parseUserSetMyBestPhase(17)",
        "ParseX.parseUserSetDataDone()",
        "ParseX.facebookSetIdAndName(\"1001\", \"Ayu \u00c9lodie \ud83d\ude00\")",
        "ParseX.facebookSetLinked(true, false)",
        "ParseX.facebookSetAccessToken(\"\")",
        "ParseX.facebookLoginDone(false)",
        "ParseX.facebookLogoutDone(true)",
        "ParseX.inviteSetFriend(\"1002\", \"Budi\", null)",
        "ParseX.inviteFriendsGetDone(true)",
        "ParseX.socialSetFacebookFriend(\"1003\", \"Citra\")",
        "ParseX.socialFacebookFriendsRefreshDone()",
        "ParseX.socialSetParseFriend(\"obj-2\", \"1003\", 12)",
        "ParseX.socialParseFriendsRefreshDone()",
        "ParseX.socialMyFriendsRefreshDone(false)",
        "ParseX.socialSetFacebookSendRequest(\"req\", \"1004\")",
        "ParseX.socialSetFacebookSendAllRequestsDone(true)",
        // A C string ends at the NUL that Java allows inside a string.
        "ParseX.socialSetFacebookRetrieveRequest(\"r-1\", \"1005\", \"gift\", \"2026-12-23\")",
        "ParseX.socialFacebookRequestsRetrieveDone(true)",
        "ParseX.promoSetBegin()",
        "ParseX.promoSetData(\"p0\", \"p1\", null, \"p3\", \"p4\", \"p5\", \"\u65e5\u672c\")",
        "ParseX.promoSetEnd(false)");

    private static final List<String> EVERY_OUTGOING = List.of(
        "AdMobX.setAdUnitIdBanner(\"banner-id\")",
        "AdMobX.setAdUnitIdBoxPause(\"pause-id\")",
        "AdMobX.setAdUnitIdBoxExit(\"exit-id\")",
        "AdMobX.setAdUnitIdInterstitial(null)",
        "AdMobX.update(0.25)",
        "AdMobX.showBannerTop()",
        "AdMobX.showBannerBottom()",
        "AdMobX.hideBanner()",
        "AdMobX.showBoxPause()",
        "AdMobX.hideBoxPause()",
        "AdMobX.showBoxExit()",
        "AdMobX.hideBoxExit()",
        "AdMobX.cacheInterstitial()",
        "AdMobX.showInterstitial()",
        "AnalyticsX.reportEvent(\"screen\", \"boot\", \"\", \"\")",
        "GameCenterX.setup()",
        "GameCenterX.reSignIn()",
        "GameCenterX.displayGameCenter()",
        "GameCenterX.displayAchievements()",
        "GameCenterX.submitScore(\"board-relax\", -7)",
        "GameCenterX.displayLeaderboard(\"board-relax\")",
        "GameCenterX.unlock(\"phase-13\")",
        "ParseX.setApplicationIdAndClientKey(\"app-id\", \"client-key\")",
        "ParseX.setFacebookAppId(\"123456789012345\")",
        "ParseX.establishAuthentication()",
        "ParseX.doSaveParseUserToServer()",
        "ParseX.doRefreshParseUserFromServer()",
        "ParseX.doCopyParseDataToLocal()",
        "ParseX.doLoginToFacebook()",
        "ParseX.doLogoutFromFacebook()",
        "ParseX.doGetInviteList()",
        "ParseX.doRefreshMyFriends()",
        "ParseX.doSendFacebookRequest(\"get_invite\", \"1,2,3\", \"Invite Friends!\", \"Play together with Friends!\")",
        "ParseX.doRetreiveFacebookRequests()",
        "ParseX.doGetPromo()",
        "ViralX.shareScore(\"Wow! \u00e9\u20ac \ud83d\ude00 #velmo\")",
        "ViralX.shareTitle(\"\")",
        "ViralX.offerToRate()",
        "ViralX.offerToLike()",
        "ViralX.goToRate()",
        "ViralX.goToLike()",
        "ViralX.goToPrivacyPolicy()",
        "ViralX.openInAppSheet(\"com.example.promo\")");

    private static void testIncomingBeforeAnyBridge() {
        callEveryIncoming();
        Probe.installRecorders();
        checkLines("calls made before any delegate are dropped", List.of(), delegateCalls());
    }

    private static void testIncoming() {
        Probe.installRecorders();
        callEveryIncoming();
        checkLines("every incoming native reaches its delegate", EVERY_INCOMING, delegateCalls());

        Probe.clearDelegates();
        callEveryIncoming();
        checkLines("with no delegate every incoming call is dropped", List.of(), delegateCalls());
    }

    private static void testOutgoing() {
        CallLog.take();
        int[] before = Probe.lookupCounts();
        Probe.callEveryOutgoing();
        checkLines("every outgoing call arrives with its arguments", EVERY_OUTGOING, CallLog.take());
        int[] afterFirst = Probe.lookupCounts();
        Probe.callEveryOutgoing();
        checkLines("the same calls again arrive the same", EVERY_OUTGOING, CallLog.take());
        int[] afterSecond = Probe.lookupCounts();
        checkEqual("the first calls find each bridge class once", 5, afterFirst[0] - before[0]);
        checkEqual("the first calls find each method once", EVERY_OUTGOING.size(), afterFirst[1] - before[1]);
        checkEqual("calls after the first find no class", 0, afterSecond[0] - afterFirst[0]);
        checkEqual("calls after the first find no method", 0, afterSecond[1] - afterFirst[1]);

        check("isReady answers what the Java side answers", Probe.callIsReady());
        checkLines("isReady reaches the Java side", List.of("GameCenterX.isReady()"), CallLog.take());
        Probe.captureLog(true);
        check("a boolean call to a missing method answers false", !Probe.callMissingMethods());
        checkLines("calls to missing methods reach nothing", List.of(), CallLog.take());
        checkLines("each missing method is logged once", List.of(
            "JNI: no static method com/orvane/GameCenterX/GameCenterXBridge.submitScore(Ljava/lang/String;)V, skipped",
            "JNI: no static method com/orvane/GameCenterX/GameCenterXBridge.isSignedIn()Z, skipped",
            "JNI: no static method com/orvane/GameCenterX/GameCenterXBridge.isReady(I)Z, skipped",
            "JNI: no class com/orvane/GameCenterX/NoSuchBridge, isReady skipped"),
            Arrays.asList(Probe.takeLog()));
        check("a missing method called again still answers false", !Probe.callMissingMethods());
        checkLines("and is not logged again", List.of(), Arrays.asList(Probe.takeLog()));
        Probe.captureLog(false);
        check("isAppInstalled answers true", Probe.callIsAppInstalled(ViralXBridge.INSTALLED_PACKAGE));
        check("isAppInstalled answers false", !Probe.callIsAppInstalled("com.example.absent"));
        checkLines("isAppInstalled passes the package",
            List.of("ViralX.isAppInstalled(\"" + ViralXBridge.INSTALLED_PACKAGE + "\")",
                    "ViralX.isAppInstalled(\"com.example.absent\")"),
            CallLog.take());

        Probe.reportEventFromNativeThread("first");
        Probe.reportEventFromNativeThread("second");
        checkLines("a native thread is attached to make its call",
            List.of("AnalyticsX.reportEvent(\"native\", \"first\", \"\", \"\")",
                    "AnalyticsX.reportEvent(\"native\", \"second\", \"\", \"\")"),
            CallLog.take());
    }

    private static String adsEvent(String action, String label) {
        return "AnalyticsX.reportEvent(\"ads_delegate\", \"" + action + "\", \"" + label + "\", \"\")";
    }

    private static void testAdsDelegate() {
        CallLog.take();
        Probe.installAdsDelegate();
        AdMobXBridge.AdMobBannerDidFailToReceiveAdWithError("no fill");
        AdMobXBridge.AdMobBannerDidFailToReceiveAdWithError(null);
        AdMobXBridge.AdMobBannerWillPresentScreen();
        AdMobXBridge.AdMobInterstitialWillLeaveApplication();
        checkLines("ad callbacks from Java become analytics events",
            List.of(adsEvent("AdMobBannerDidFailToReceiveAdWithError", "no fill"),
                    adsEvent("AdMobInterstitialViewWillLeaveApplication", "")),
            CallLog.take());

        List<String> silent = List.of(
            adsEvent("AdMobBannerDidReceiveAd", ""),
            adsEvent("AdMobBannerWillLeaveApplication", ""),
            adsEvent("AdMobInterstitialDidReceiveAd", ""),
            adsEvent("AdMobInterstitialViewWillLeaveApplication", ""),
            adsEvent("iAdBannerViewDidLoadAd", ""),
            adsEvent("iAdBannerViewActionShouldBegin", ""),
            adsEvent("iAdBannerViewActionDidFinish", ""),
            adsEvent("iAdInterstitialDidLoad", ""),
            adsEvent("iAdInterstitialActionShouldBegin", ""),
            adsEvent("iAdInterstitialAdActionDidFinish", ""));
        Probe.callAdsDelegateSlots(null);
        checkLines("every slot with a null error: errors report nothing", silent, CallLog.take());

        Probe.callAdsDelegateSlots("timeout");
        checkLines("every slot with an error text", List.of(
            adsEvent("AdMobBannerDidReceiveAd", ""),
            adsEvent("AdMobBannerDidFailToReceiveAdWithError", "timeout"),
            adsEvent("AdMobBannerWillLeaveApplication", ""),
            adsEvent("AdMobInterstitialDidReceiveAd", ""),
            adsEvent("AdMobInterstitialDidFailToReceiveAdWithError", "timeout"),
            adsEvent("AdMobInterstitialViewWillLeaveApplication", ""),
            adsEvent("iAdBannerViewDidLoadAd", ""),
            adsEvent("iAdAdMobBannerDidFailToReceiveAdWithError", "timeout"),
            adsEvent("iAdBannerViewActionShouldBegin", ""),
            adsEvent("iAdBannerViewActionDidFinish", ""),
            adsEvent("iAdInterstitialDidFailWithError", "timeout"),
            adsEvent("iAdInterstitialDidLoad", ""),
            adsEvent("iAdInterstitialActionShouldBegin", ""),
            adsEvent("iAdInterstitialAdActionDidFinish", "")), CallLog.take());
        Probe.clearDelegates();
    }

    // What a last run left in the scratch directory goes first: its settings
    // file would be read back as this run's.
    private static void emptyDirectory(File dir) {
        File[] entries = dir.listFiles();
        if (entries == null) return;
        for (File entry : entries) {
            if (entry.isDirectory()) emptyDirectory(entry);
            check("scratch entry removed: " + entry, entry.delete());
        }
    }

    private static void testQueries(String scratch) {
        emptyDirectory(new File(scratch));
        checkEqual("ad height before launch", 100.0f, AdMobXBridge.getDesignAdMobHeight());
        Probe.establishScreenGeometry(720, 1280);
        checkEqual("design pivot bottom of a 720 x 1280 screen", 100.0f, AdMobXBridge.getDesignPivotBottom());
        checkEqual("ad height of a 720 x 1280 screen", 112.5f, AdMobXBridge.getDesignAdMobHeight());

        Probe.setWritablePath(scratch + "/files/");
        check("not signed in before there is common data", !GameCenterXBridge.isGameCenterSignedIn());
        Probe.installCommonUserData();
        check("not signed in before any sign-in event", !GameCenterXBridge.isGameCenterSignedIn());
        GameCenterXBridge.onSignIn(true);
        check("signed in after the sign-in callback", GameCenterXBridge.isGameCenterSignedIn());
        GameCenterXBridge.onSignOut(true);
        check("signed out after the sign-out callback", !GameCenterXBridge.isGameCenterSignedIn());

        check("online data not loaded before it is published", !ParseXBridge.localParseIsMyDataLoaded());
        checkEqual("no object id before the online data", "", ParseXBridge.localParseUserObjectId());
        Probe.publishOnlineUser(true, 11, 22, 33, 14, "obj-9", "fb-9", true);
        check("online data loaded", ParseXBridge.localParseIsMyDataLoaded());
        checkEqual("best score of mode 0", 11, ParseXBridge.localParseMyBestScore(0));
        checkEqual("best score of mode 2", 33, ParseXBridge.localParseMyBestScore(2));
        checkEqual("best score of mode -1", 0, ParseXBridge.localParseMyBestScore(-1));
        checkEqual("best score of the tutorial mode", 0, ParseXBridge.localParseMyBestScore(4));
        checkEqual("best phase", 14, ParseXBridge.localParseMyBestPhase());
        checkEqual("object id", "obj-9", ParseXBridge.localParseUserObjectId());
        checkEqual("facebook id", "fb-9", ParseXBridge.localParseUserFacebookId());
        check("linked to facebook", ParseXBridge.localParseUserLinkedToFacebook());
        // No engine application runs in this VM: only the conversion is checked.
        check("platform text", ParseXBridge.localParsePlatform() != null);
        check("device model text", ParseXBridge.localParseModel() != null);
        check("language text", ParseXBridge.localParseLanguage() != null);

        String cache = scratch + "/cache/";
        checkEqual("score screen shot path, written or not", cache + "screen_shot/panel_score.png",
            ViralXBridge.getScreenShotPanelScore());
        checkEqual("title screen shot path", cache + "screen_shot/panel_title.png",
            ViralXBridge.getScreenShotPanelTitle());
        checkEqual("android app id", "com.mosswick.velmo", ViralXBridge.getAndroidAppId());
        check("facebook page id", !ViralXBridge.getFacebookPageToLike().isEmpty());
        check("privacy policy address", !ViralXBridge.getPrivacyPolicyUrl().isEmpty());
        checkEqual("rate title", "Do you like this App?", ViralXBridge.getRateTitleMsg());
        checkEqual("rate content", "If you like, please let us know to make it better!",
            ViralXBridge.getRateContentMsg());
        checkEqual("like title", "Do you like our App?", ViralXBridge.getLikeTitleMsg());
        checkEqual("like content", "Like our Facebook page to get updated of our Apps!",
            ViralXBridge.getLikeContentMsg());
    }

    private static final int THREADS = 8;
    private static final int ROUNDS = 400;

    private static void runThreads(Runnable[] work) throws InterruptedException {
        Thread[] threads = new Thread[work.length];
        for (int i = 0; i < work.length; ++i) {
            threads[i] = new Thread(work[i]);
            threads[i].start();
        }
        for (Thread thread : threads) {
            thread.join();
        }
    }

    // Long enough that each string lives on the heap.
    private static String userId(int n) {
        return "user-" + n + "-" + "x".repeat(40 + n % 7);
    }

    private static void testManyThreads() throws InterruptedException {
        Probe.installRecorders();
        delegateCalls();
        Runnable[] callers = new Runnable[THREADS];
        for (int t = 0; t < THREADS; ++t) {
            final int thread = t;
            callers[t] = () -> {
                for (int i = 0; i < ROUNDS; ++i) {
                    ParseXBridge.parseUserSetObjectId("t" + thread + "-" + i);
                    ParseXBridge.socialSetParseFriend(null, "f" + thread, i);
                    AdMobXBridge.AdMobBannerDidFailToReceiveAdWithError(null);
                }
            };
        }
        runThreads(callers);
        List<String> calls = delegateCalls();
        checkEqual("every call from every thread arrives", THREADS * ROUNDS * 3, calls.size());
        int[] next = new int[THREADS];
        boolean inOrder = true;
        for (String call : calls) {
            if (call.startsWith("ParseX.parseUserSetObjectId(\"t")) {
                String[] parts = call.substring(30, call.length() - 2).split("-");
                int thread = Integer.parseInt(parts[0]);
                inOrder &= Integer.parseInt(parts[1]) == next[thread]++;
            }
        }
        for (int count : next) {
            inOrder &= count == ROUNDS;
        }
        check("each thread's calls keep their order and text", inOrder);

        // Delegates switched, snapshots published and queries asked, all at once.
        final AtomicReference<String> badAnswer = new AtomicReference<>();
        Runnable[] mixed = new Runnable[THREADS];
        mixed[0] = () -> {
            for (int i = 0; i < ROUNDS; ++i) {
                Probe.publishOnlineUser(true, i, i, i, i % 18, userId(i), userId(i + 1), i % 2 == 0);
            }
        };
        mixed[1] = () -> {
            for (int i = 0; i < ROUNDS; ++i) {
                if (i % 2 == 0) {
                    Probe.clearDelegates();
                } else {
                    Probe.installRecorders();
                }
            }
        };
        for (int t = 2; t < THREADS; ++t) {
            mixed[t] = () -> {
                for (int i = 0; i < ROUNDS; ++i) {
                    String id = ParseXBridge.localParseUserObjectId();
                    if (!id.startsWith("user-") && !id.equals("obj-9")) {
                        badAnswer.set(id);
                    }
                    ParseXBridge.localParseMyBestScore(i % 5 - 1);
                    ParseXBridge.facebookSetIdAndName(id, null);
                    GameCenterXBridge.onSignIn(true);
                }
            };
        }
        runThreads(mixed);
        checkEqual("queries read whole published values", null, badAnswer.get());
        boolean wellFormed = true;
        for (String call : delegateCalls()) {
            wellFormed &= call.equals("GameCenterX.onGameCenterSignIn(true)")
                || (call.startsWith("ParseX.facebookSetIdAndName(\"") && call.endsWith("\", null)"));
        }
        check("calls made while delegates switch arrive whole or not at all", wellFormed);
        Probe.clearDelegates();
    }

    // Java threads keep calling in while the main thread purges the bridges
    // and makes them again: no call may reach a freed bridge (ASan watches
    // the native side), and each call arrives whole or not at all.
    private static void testPurgeWhileCalling() throws InterruptedException {
        Thread[] threads = new Thread[THREADS];
        for (int t = 0; t < THREADS; ++t) {
            threads[t] = new Thread(() -> {
                for (int i = 0; i < ROUNDS * 25; ++i) {
                    ParseXBridge.parseUserSetObjectId(userId(i));
                    ViralXBridge.onViralRated();
                    AdMobXBridge.AdMobBannerWillPresentScreen();
                    GameCenterXBridge.onSignOut(true);
                }
            });
            threads[t].start();
        }
        int purges = 0;
        boolean running = true;
        while (running) {
            Probe.purgeBridges();
            Probe.installRecorders();
            ++purges;
            running = false;
            for (Thread thread : threads) {
                running |= thread.isAlive();
            }
        }
        for (Thread thread : threads) {
            thread.join();
        }
        boolean wellFormed = true;
        for (String call : delegateCalls()) {
            wellFormed &= call.equals("ViralX.onViralRated()")
                || call.equals("AdMobX.AdMobBannerWillPresentScreen()")
                || call.equals("GameCenterX.onGameCenterSignOut(true)")
                || (call.startsWith("ParseX.parseUserSetObjectId(\"user-") && call.endsWith("\")"));
        }
        check("calls made while bridges are purged arrive whole or not at all", wellFormed);
        check("the bridges were purged while calls came in", purges > 0);
        CallLog.take();
        Probe.clearDelegates();
    }

    // The online holder behind the bridge: Java threads call back all at once
    // while the main thread runs frames and reads the lists. Everything
    // arrives, each thread's calls in its order (its friends are known
    // before the players that name them), and the query sees the record.
    private static void testOnlineCallbacksFromManyThreads() throws InterruptedException {
        final int THREADS = 4;
        final int ROUNDS = 150;
        Probe.installOnlineUserData();
        Thread[] threads = new Thread[THREADS];
        for (int t = 0; t < THREADS; t++) {
            final int thread = t;
            threads[t] = new Thread(() -> {
                for (int i = 0; i < ROUNDS; i++) {
                    String id = "t" + thread + "-" + i;
                    ParseXBridge.socialSetFacebookFriend(id, "Friend Name");
                    ParseXBridge.socialSetParseFriend("p" + id, id, i);
                    ParseXBridge.inviteSetFriend(id, "Invite Me", "https://cdn.example/p/x_n.jpg");
                    ParseXBridge.parseUserSetMyBestScore(1, i);
                }
            });
            threads[t].start();
        }
        boolean running = true;
        while (running) {
            Probe.onlineFrame();
            running = false;
            for (Thread thread : threads) {
                running |= thread.isAlive();
            }
        }
        for (Thread thread : threads) {
            thread.join();
        }
        int[] counts = Probe.onlineFrame();
        checkEqual("every Facebook friend from every thread arrives", THREADS * ROUNDS, counts[0]);
        checkEqual("every friend who plays arrives", THREADS * ROUNDS, counts[1]);
        checkEqual("every invitable friend arrives", THREADS * ROUNDS, counts[2]);
        checkEqual("each thread's Facebook friend came before its player", THREADS * ROUNDS, counts[3]);
        checkEqual("the query sees the highest best score", ROUNDS - 1, ParseXBridge.localParseMyBestScore(1));
        Probe.removeOnlineUserData();
    }

    private static void testPurge() {
        CallLog.take();
        Probe.purgeBridges();
        checkLines("purging tears down each Java bridge", List.of(
            "AdMobX.destroyAdMobXBridge()",
            "AnalyticsX.destroyAnalyticsXBridge()",
            "GameCenterX.destroyGameCenterXBridge()",
            "ParseX.destroyParseXBridge()",
            "ViralX.destroyViralXBridge()"), CallLog.take());
        callEveryIncoming();
        checkLines("incoming calls after the purge are dropped", List.of(), delegateCalls());
    }

    public static void main(String[] args) throws InterruptedException {
        System.load(args[0]);
        System.load(args[1]);
        check("the VM lets the test count JNI lookups", Probe.countLookups());
        testIncomingBeforeAnyBridge();
        testIncoming();
        testOutgoing();
        testAdsDelegate();
        testQueries(args[2]);
        testManyThreads();
        testOnlineCallbacksFromManyThreads();
        testPurgeWhileCalling();
        testPurge();
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
