/*
 * Passes share, invitation, alert and feedback requests to Java and brings share results back.
 * Requests go out as direct static calls without a result, apart from getSharePlatform. Outcomes
 * arrive later through the exported functions at the end, which hand the work to onGameThread; the
 * singleton's handler then runs the stored slot. Callbacks should be set before sharing, since an
 * outcome that finds an empty slot is dropped.
 */
#include "platform/jni/CSocialShareDelegate.h"

#include "CSingleton.h"
#include "engine/base/ResetRegistry.h"
#include "platform/JniEntryPoints.h"
#include "platform/jni/JavaCall.h"
#include "platform/jni/SlotRunner.h"

using namespace javacall;

CSocialShareDelegate* CSocialShareDelegate::getInstance() {
    static CSocialShareDelegate* instance = nullptr;
    if (!instance) {
        engine::ResetRegistry::add("CSocialShareDelegate", [] { destroySingleton(instance); });
        instance = new CSocialShareDelegate();
    }
    return instance;
}

// The fields are reordered for each target: with A, B, C, D in first to fourth, Facebook receives
// B, D, C, A, Twitter receives B, D, C and System receives B, C, A.
void CSocialShareDelegate::socialShare(const SocialShareInfo& info) {
    switch (info.platform) {
        case SocialShareInfo::Facebook:
            facebookShare(info.second, info.fourth, info.third, info.first);
            break;
        case SocialShareInfo::Twitter:
            twitterShare(info.second, info.fourth, info.third);
            break;
        case SocialShareInfo::System:
            systemShare(info.second, info.third, info.first);
            break;
        // Other values, including the default 0, send nothing and report no error.
        default:
            break;
    }
}

void CSocialShareDelegate::facebookShare(const std::string& a, const std::string& b, const std::string& c,
                                         const std::string& d) {
    callVoid(classPath, "facebookShare", sig::kVoidString4, {a, b, c, d});
}

void CSocialShareDelegate::twitterShare(const std::string& a, const std::string& b, const std::string& c) {
    callVoid(classPath, "twitterShare", sig::kVoidString3, {a, b, c});
}

void CSocialShareDelegate::systemShare(const std::string& a, const std::string& b, const std::string& c) {
    callVoid(classPath, "systemShare", sig::kVoidString3, {a, b, c});
}

int CSocialShareDelegate::getSharePlatform() {
    return callInt(classPath, "getSharePlatform", sig::kInt);
}

void CSocialShareDelegate::inviteFriend(const std::string& a, const std::string& b) {
    callVoid(classPath, "inviteFriend", sig::kVoidString2, {a, b});
}

void CSocialShareDelegate::alert(const std::string& text) {
    callVoid(classPath, "alert", sig::kVoidString, {text});
}
void CSocialShareDelegate::doFeedback() {
    callVoid(classPath, "feedback", sig::kVoid);
}
void CSocialShareDelegate::onShareSuccess() {
    runSlot(shareSuccessSlot);
}
void CSocialShareDelegate::onShareError(const std::string& error) {
    runSlot(shareErrorSlot, error);
}
void CSocialShareDelegate::onInviteSuccess() {
    runSlot(inviteSuccessSlot);
}

extern "C" {

// The name follows JNI's pattern of package, class and method, and C linkage keeps it unmangled;
// renaming one part breaks the link with Java.
void Java_cn_velmora_toolkit_SocialShareLibrary_onShareSuccess(JniEnv, JniClass) {
    onGameThread([] { CSocialShareDelegate::getInstance()->onShareSuccess(); });
}

void Java_cn_velmora_toolkit_SocialShareLibrary_onShareError(JniEnv, JniClass, const char* error) {
    // Copied now: the Java string is released when this call returns.
    std::string text = error ? error : "";
    // Captured by value, because the lambda may run after this function has returned.
    onGameThread([text] { CSocialShareDelegate::getInstance()->onShareError(text); });
}

}  // extern "C"
