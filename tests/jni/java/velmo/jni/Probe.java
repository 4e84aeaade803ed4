// Natives of the test's probe library, which sits beside the game's library
// in the same VM: it installs recording delegates, makes the game's
// outgoing calls and sets the game data the queries read.
package velmo.jni;

public final class Probe {
    private Probe() {}

    public static native void installRecorders();
    public static native void installAdsDelegate();
    public static native void clearDelegates();
    // The delegate calls recorded since the last take, in CallLog's form.
    public static native String[] takeDelegateCalls();
    // Counts the VM's FindClass (bridge classes only) and GetStaticMethodID
    // calls from now on; false when the VM would not let it.
    public static native boolean countLookups();
    public static native int[] lookupCounts();
    public static native void captureLog(boolean on);
    public static native String[] takeLog();

    public static native void callEveryOutgoing();
    public static native boolean callIsReady();
    public static native boolean callMissingMethods();
    public static native boolean callIsAppInstalled(String packageName);
    public static native void reportEventFromNativeThread(String action);
    public static native void callAdsDelegateSlots(String error);
    public static native void purgeBridges();

    public static native void establishScreenGeometry(float frameWidth, float frameHeight);
    public static native void publishOnlineUser(boolean loaded, int score0, int score1, int score2, int phase,
                                                String objectId, String facebookId, boolean linked);
    public static native void setWritablePath(String path);
    public static native void installCommonUserData();
    // The real online holder as the online bridge's delegate; one main-thread
    // frame of it ({ Facebook friends, friends who play, invitable friends,
    // friends who play with a first name }); and away again.
    public static native void installOnlineUserData();
    public static native int[] onlineFrame();
    public static native void removeOnlineUserData();
}
