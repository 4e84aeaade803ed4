// One call from Java into a bridge: it holds the bridge for as long as the
// call runs (so a purge waits for it) and hands out the bridge's delegate.
// A call that finds no bridge, before it is created or after its purge, is
// dropped with one log line per native method; a bridge without a delegate
// drops the call silently.
#pragma once

#include <atomic>

#include "bridges/BridgeInstance.h"
#include "engine/base/Log.h"

template <typename Bridge>
class CIncomingCall {
public:
    // name reads "Bridge.method"; dropLogged is the method's own flag.
    CIncomingCall(const char* name, std::atomic<bool>& dropLogged) {
        if (m_cHold.get() == nullptr && !dropLogged.exchange(true)) {
            engine::log("%s dropped: no bridge (logged once)", name);
        }
    }

    auto* Delegate() const { return m_cHold.get() != nullptr ? m_cHold.get()->getDelegate() : nullptr; }

private:
    typename BridgeInstance<Bridge>::Hold m_cHold;
};

// Opens a native method's body: the call, named after the Java method.
#define BRIDGE_INCOMING_CALL(Bridge, javaMethod)   \
    static std::atomic<bool> s_bDropLogged{false}; \
    CIncomingCall<Bridge> incomingCall(#Bridge "." #javaMethod, s_bDropLogged)

// Forwards to the delegate operation of the same name (the argument list
// follows the macro), dropped without a delegate.
#define BRIDGE_FORWARD(Bridge, operation)    \
    BRIDGE_INCOMING_CALL(Bridge, operation); \
    if (auto* delegate = incomingCall.Delegate()) delegate->operation
