/*
 * Declares a share request and the singleton that sends it. socialShare picks the target from the
 * request's platform value; the per-target methods can also be called directly, with the texts
 * already in the order they are sent to Java. Results come back through three callback slots,
 * which belong to the shared instance and are therefore common to its callers.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Ref.h"

// One share request; the Java side gives the texts their meaning.
struct SocialShareInfo {
    // The fixed type matches the platform field, which is a plain integer and can hold values
    // outside this list.
    enum Platform : int32_t { Facebook = 1, Twitter = 2, System = 3 };

    std::string first;
    std::string second;
    std::string third;
    std::string fourth;
    // Zero names no target, so socialShare ignores a request left at the default.
    int32_t platform = 0;
};

// Social sharing, invitations, an alert box and the feedback page.
class CSocialShareDelegate : public engine::Ref {
public:
    static CSocialShareDelegate* getInstance();

    void socialShare(const SocialShareInfo& info);
    void facebookShare(const std::string& a, const std::string& b, const std::string& c,
                       const std::string& d);
    void twitterShare(const std::string& a, const std::string& b, const std::string& c);
    void systemShare(const std::string& a, const std::string& b, const std::string& c);
    int getSharePlatform();
    void inviteFriend(const std::string& a, const std::string& b);
    void alert(const std::string& text);
    void doFeedback();

    // Replaces the earlier slot; passing an empty function switches the notice off.
    void setShareSuccessCallback(std::function<void()> slot) { shareSuccessSlot = std::move(slot); }
    void setShareErrorCallback(std::function<void(const std::string&)> slot) {
        shareErrorSlot = std::move(slot);
    }
    void setInviteSuccessCallback(std::function<void()> slot) { inviteSuccessSlot = std::move(slot); }
    // Run the slot if set; it keeps its function.
    void onShareSuccess();
    void onShareError(const std::string& error);
    void onInviteSuccess();

private:
    CSocialShareDelegate() = default;

    std::function<void()> shareSuccessSlot;
    std::function<void(const std::string&)> shareErrorSlot;
    std::function<void()> inviteSuccessSlot;
    std::string classPath = "cn/velmora/toolkit/SocialShareLibrary";
};
