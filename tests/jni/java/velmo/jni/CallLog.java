// What the fixture bridge classes were called with, one line per call, in
// order: Bridge.method("text", 3, null).
package velmo.jni;

import java.util.ArrayList;
import java.util.List;

public final class CallLog {
    private static final List<String> calls = new ArrayList<>();

    private CallLog() {}

    public static synchronized void record(String bridge, String method, Object... args) {
        calls.add(format(bridge + "." + method, args));
    }

    public static synchronized List<String> take() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    public static String format(String call, Object... args) {
        StringBuilder line = new StringBuilder(call).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) {
                line.append(", ");
            }
            Object arg = args[i];
            line.append(arg instanceof String ? "\"" + arg + "\"" : String.valueOf(arg));
        }
        return line.append(')').toString();
    }
}
