#pragma once

#include <string>

#include "engine/base/Ref.h"

// A calendar day of the device's local time: the year and the day of the year (0 = 1 January).
// A day that was never stored (or was stored badly) is no day and equals no other.
struct RateDate {
    bool valid = false;
    int year = 0;
    int day = 0;

    static RateDate today();
    // "year,day"; fewer than two pieces or an empty text give no day.
    static RateDate parse(const std::string& text);
    std::string toString() const;
    bool operator==(const RateDate& other) const {
        return valid && other.valid && year == other.year && day == other.day;
    }
    bool operator!=(const RateDate& other) const { return !(*this == other); }
};

// The rate prompt's state, kept in the user-defaults store and written at every change.
class RateData : public engine::Ref {
public:
    static constexpr const char* kKeyDone = "rate_done";
    static constexpr const char* kKeyIgnoreTimes = "rate_ignore_times";
    static constexpr const char* kKeyTodaySongs = "rate_today_songs";
    static constexpr const char* kKeyLatestPlayedDate = "rate_latest_played_date";
    static constexpr const char* kKeyShowDate = "rate_show_date";

    // Loads every value from the store on first use.
    static RateData* getInstance();
    // Forgets the loaded state, so the next getInstance reads the store again (tests, restarts).
    static void destroyInstance();

    ~RateData() override = default;

    virtual int getIgnoreTimes() const { return ignoreTimes; }
    virtual void setIgnoreTimes(int times);
    virtual bool getIsRateDone() const { return isRateDone; }
    virtual void setIsRateDone(bool done);
    virtual int getTodaySongsPlayed() const { return todaySongsPlayed; }
    virtual void setTodaySongsPlayed(int count);

    // Counts one finished result: the first of a day counts 0, the second 1, and so on.
    void playOneSongToday();
    void setTodayRateShowed();
    bool isTodayRateShowed() const;
    // Not rated, dismissed at most twice, at least the sixth result of today, not yet shown today.
    bool isPromptDue() const;

    const RateDate& getLatestPlayedDate() const { return latestPlayedDate; }
    const RateDate& getShowDate() const { return showDate; }

private:
    RateData();

    static RateData* instance;

    int ignoreTimes = 0;
    bool isRateDone = false;
    int todaySongsPlayed = 0;
    RateDate latestPlayedDate;
    RateDate showDate;
};
