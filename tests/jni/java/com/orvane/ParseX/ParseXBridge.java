// Stands for the application's online-service bridge: records every call
// from the game and declares the natives the game exports for it.
package com.orvane.ParseX;

import velmo.jni.CallLog;

public final class ParseXBridge {
    private static void record(String method, Object... args) {
        CallLog.record("ParseX", method, args);
    }

    public static void setApplicationIdAndClientKey(String appId, String clientKey) {
        record("setApplicationIdAndClientKey", appId, clientKey);
    }
    public static void setFacebookAppId(String appId) { record("setFacebookAppId", appId); }
    public static void establishAuthentication() { record("establishAuthentication"); }
    public static void doSaveParseUserToServer() { record("doSaveParseUserToServer"); }
    public static void doRefreshParseUserFromServer() { record("doRefreshParseUserFromServer"); }
    public static void doCopyParseDataToLocal() { record("doCopyParseDataToLocal"); }
    public static void doLoginToFacebook() { record("doLoginToFacebook"); }
    public static void doLogoutFromFacebook() { record("doLogoutFromFacebook"); }
    public static void doGetInviteList() { record("doGetInviteList"); }
    public static void doRefreshMyFriends() { record("doRefreshMyFriends"); }
    public static void doSendFacebookRequest(String kind, String ids, String title, String message) {
        record("doSendFacebookRequest", kind, ids, title, message);
    }
    public static void doRetreiveFacebookRequests() { record("doRetreiveFacebookRequests"); }
    public static void doGetPromo() { record("doGetPromo"); }
    public static void destroyParseXBridge() { record("destroyParseXBridge"); }

    public static native void parseUserRegistering();
    public static native void parseUserTempered();
    public static native void parseUserRecoveringByRefresh();
    public static native void parseUserRecoveringByLoginToFacebook();
    public static native void parseUserSetObjectId(String objectId);
    public static native void parseUserSetAuthenticated();
    public static native void parseUserLoginDone(boolean succeeded);
    public static native void parseUserLogoutDone();
    public static native void parseUserSaveToServerDone(boolean succeeded, String text);
    public static native void parseUserRefreshFromServerDone(boolean succeeded);
    public static native void parseUserSetMyBestScore(int mode, int score);
    public static native void parseUserSetMyBestPhase(int phase);
    public static native void parseUserSetDataDone();
    public static native void facebookSetIdAndName(String id, String name);
    public static native void facebookSetLinked(boolean succeeded, boolean linked);
    public static native void facebookSetAccessToken(String token);
    public static native void facebookLoginDone(boolean succeeded);
    public static native void facebookLogoutDone(boolean succeeded);
    public static native void inviteSetFriend(String id, String name, String pictureUrl);
    public static native void inviteFriendsGetDone(boolean succeeded);
    public static native void socialSetFacebookFriend(String id, String name);
    public static native void socialFacebookFriendsRefreshDone();
    public static native void socialSetParseFriend(String objectId, String facebookId, int bestPhase);
    public static native void socialParseFriendsRefreshDone();
    public static native void socialMyFriendsRefreshDone(boolean succeeded);
    public static native void socialSetFacebookSendRequest(String first, String recipientId);
    public static native void socialSetFacebookSendAllRequestsDone(boolean succeeded);
    public static native void socialSetFacebookRetrieveRequest(String requestId, String senderFacebookId,
                                                               String requestData, String createdTime);
    public static native void socialFacebookRequestsRetrieveDone(boolean succeeded);
    public static native void promoSetBegin();
    public static native void promoSetData(String s0, String s1, String s2, String s3, String s4, String s5,
                                           String s6);
    public static native void promoSetEnd(boolean succeeded);

    public static native boolean localParseIsMyDataLoaded();
    public static native int localParseMyBestScore(int mode);
    public static native int localParseMyBestPhase();
    public static native String localParsePlatform();
    public static native String localParseModel();
    public static native String localParseLanguage();
    public static native String localParseUserObjectId();
    public static native String localParseUserFacebookId();
    public static native boolean localParseUserLinkedToFacebook();
}
