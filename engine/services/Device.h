#pragma once

#include <string>

namespace engine {

// The device's language as the engine reports it to the game: a number per language.
enum class LanguageType : int {
    English = 0,
    Chinese = 1,
    French = 2,
    Italian = 3,
    German = 4,
    Spanish = 5,
    Dutch = 6,
    Russian = 7,
    Korean = 8,
    Japanese = 9,
    Hungarian = 10,
    Portuguese = 11,
    Arabic = 12,
    Norwegian = 13,
    Polish = 14,
    Turkish = 15,
    Ukrainian = 16,
    Romanian = 17,
    Bulgarian = 18,
    Belarusian = 19,
    Vietnamese = 20,
    ChineseTraditional = 21,
    Thai = 22,
};

// What the game may ask about the device. Settable, so tests and the desktop program decide.
class Device {
public:
    // Two-letter ISO language code, lower case ("en").
    static std::string getLanguageCode();
    // Two-letter ISO country code, upper case ("US").
    static std::string getCountryCode();
    static std::string getModel();
    static std::string getOSVersion();
    // The language number of the code, with Chinese told apart by country.
    static LanguageType getLanguageType();
    static LanguageType languageTypeFor(const std::string& languageCode, const std::string& countryCode);

    static void setLanguageCode(const std::string& code);
    static void setCountryCode(const std::string& code);
    static void setModel(const std::string& model);
    static void setOSVersion(const std::string& version);
    // Takes language and country from a locale name such as "zh_TW.UTF-8"; false when it names
    // none (empty, "C", "POSIX") and nothing changed.
    static bool setLocale(const std::string& locale);
    // The desktop program's start: the locale of LC_ALL, LC_MESSAGES or LANG, and the kernel's
    // name and release as the OS version.
    static void detectFromEnvironment();

    static void setAccelerometerEnabled(bool enabled);
    static bool isAccelerometerEnabled();
    static void setAccelerometerInterval(float seconds);
    static float getAccelerometerInterval();

    // "en", "US", "desktop", "linux", accelerometer off.
    static void reset();
};

}  // namespace engine
