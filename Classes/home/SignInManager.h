#pragma once

#include <optional>
#include <string>

#include "engine/base/Ref.h"

// The daily sign-in state: claims made (the board shows claim count modulo 7), sign-in songs
// given, the date of the last claim and the run of consecutive claim days. Created on first use
// and kept; game thread only. Dates are local time from engine::Clock.
class SignInManager : public engine::Ref {
public:
    static constexpr const char* kSignInDayKey = "mSignInDay";
    static constexpr const char* kSignInSongKey = "mSignInSong";
    static constexpr const char* kLoginDaysKey = "login_days";
    static constexpr const char* kLatestLoginKey = "latest_login";
    static constexpr int kSteps = 7;
    // Songs stop after this many; their steps then pay gold.
    static constexpr int kMaxSongs = 12;

    struct Date {
        int year = 0;
        int month = 0;      // 1 to 12
        int day = 0;        // of the month
        int dayOfYear = 0;  // 0 for 1 January
    };

    static SignInManager* getInstance();
    ~SignInManager() override = default;

    // Reads the four saved values; run once by the first getInstance().
    void init();

    bool isSignInDay() const;
    bool hasSignInToday() const { return !isSignInDay(); }
    // Counts today as a login day and saves it as the last claim.
    void signIn();

    int getSignInDay() const { return signInDay; }
    void setSignInDay(int value);
    int getSignInSong() const { return signInSong; }
    void setSignInSong(int value);
    int getContinuousSignInDays() const { return loginDays; }
    int getGoldRewardForSignIn() const;
    int getDiamondRewardForSignIn() const { return 50; }
    const std::optional<Date>& getLastSignInDate() const { return lastSignInDate; }

    // Gold of a 0-based step, 0 for a song step, with `songsGiven` songs given so far.
    static int stepGold(int step, int songsGiven);
    static bool stepGivesSong(int step, int songsGiven);
    // The song id of the n-th sign-in song (1-based).
    static int songIdFor(int n);
    // "y,m,d,doy" as saved; none for a text that is short, not numeric or out of range.
    static std::optional<Date> parseDate(const std::string& text);

private:
    SignInManager() = default;
    bool followsLastClaim(const Date& today) const;

    static SignInManager* instance;

    int loginDays = 0;
    std::optional<Date> lastSignInDate;
    int signInDay = 0;
    int signInSong = 0;
};
