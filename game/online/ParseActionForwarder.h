// CParseActionForwarder<T>: the reference-counted listener a screen object
// puts on the online user data's list for itself (a layer cannot be a
// second Ref). It forwards each notification that T has a public method of
// the same name for, and keeps the listener's empty default for the rest.
// The owner sets m_pcTarget to null when it goes, before it drops its count.
#pragma once

#include <type_traits>

#include "online/ParseActionDelegate.h"

template <class T>
class CParseActionForwarder : public CCParseActionDelegate {
public:
    explicit CParseActionForwarder(T* pcTarget) : m_pcTarget(pcTarget) {}

    void ForceDetachParseActionDelegate() override {
        static_assert(std::is_invocable_v<decltype(&T::ForceDetachParseActionDelegate), T*>,
                      "a listener's target must let go when the online user data goes");
        if (m_pcTarget) m_pcTarget->ForceDetachParseActionDelegate();
    }
    void MyDataSaveToServerDone(bool b) override {
        Forward([](auto* t, bool v) -> decltype(t->MyDataSaveToServerDone(v)) { t->MyDataSaveToServerDone(v); }, b);
    }
    void MyDataRefreshFromServerDone(bool b) override {
        Forward(
            [](auto* t, bool v) -> decltype(t->MyDataRefreshFromServerDone(v)) { t->MyDataRefreshFromServerDone(v); },
            b);
    }
    void FacebookLoginDone(bool b) override {
        Forward([](auto* t, bool v) -> decltype(t->FacebookLoginDone(v)) { t->FacebookLoginDone(v); }, b);
    }
    void FacebookSetLinkedDone(bool b) override {
        Forward([](auto* t, bool v) -> decltype(t->FacebookSetLinkedDone(v)) { t->FacebookSetLinkedDone(v); }, b);
    }
    void FacebookLogoutDone(bool b) override {
        Forward([](auto* t, bool v) -> decltype(t->FacebookLogoutDone(v)) { t->FacebookLogoutDone(v); }, b);
    }
    void MyFriendsRefreshDone(bool b) override {
        Forward([](auto* t, bool v) -> decltype(t->MyFriendsRefreshDone(v)) { t->MyFriendsRefreshDone(v); }, b);
    }
    void FriendsToInviteGetDone(bool b) override {
        Forward([](auto* t, bool v) -> decltype(t->FriendsToInviteGetDone(v)) { t->FriendsToInviteGetDone(v); }, b);
    }
    void FacebookRequestSendDone(const char* sz) override {
        Forward(
            [](auto* t, const char* v) -> decltype(t->FacebookRequestSendDone(v)) { t->FacebookRequestSendDone(v); },
            sz);
    }
    void FacebookRequestsSendAllDone(bool b) override {
        Forward(
            [](auto* t, bool v) -> decltype(t->FacebookRequestsSendAllDone(v)) { t->FacebookRequestsSendAllDone(v); },
            b);
    }
    void FacebookRequestsRetrieveDone(bool b) override {
        Forward(
            [](auto* t, bool v) -> decltype(t->FacebookRequestsRetrieveDone(v)) { t->FacebookRequestsRetrieveDone(v); },
            b);
    }
    void PromosGetDone(bool b) override {
        Forward([](auto* t, bool v) -> decltype(t->PromosGetDone(v)) { t->PromosGetDone(v); }, b);
    }

    T* m_pcTarget;

private:
    template <class F, class A>
    void Forward(F call, A value) {
        if constexpr (std::is_invocable_v<F, T*, A>) {
            if (m_pcTarget) call(m_pcTarget, value);
        }
    }
};
