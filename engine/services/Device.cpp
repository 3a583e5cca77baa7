/*
 * Holds one process-wide record of language, country, model, OS version and accelerometer
 * settings, which static getters and setters use without a lock. Language and country codes get
 * their letter case fixed on the way in and are mapped to a LanguageType on request, not stored as
 * one. The record can be filled from the environment, and a reset puts the defaults back.
 */
#include "engine/services/Device.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <map>

#include "engine/base/ResetRegistry.h"

namespace engine {
namespace {

struct DeviceState {
    std::string language = "en";
    std::string country = "US";
    std::string model = "desktop";
    std::string osVersion = "linux";
    bool accelerometer = false;
    float accelerometerInterval = 1.f / 60.f;
};

DeviceState& state() {
    static DeviceState shared;
    // Runs once, on first use of the state. The lambda needs no capture because `shared` is
    // static, and it assigns in place, so references to the record stay valid.
    static bool registered = (ResetRegistry::add("Device", [] { shared = DeviceState(); }), true);
    (void)registered;
    return shared;
}

std::string lowered(std::string text) {
    // tolower is undefined for negative values other than EOF, which non-ASCII bytes become where
    // char is signed; hence the cast to unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string raised(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// "zh-Hant" and "zh_TW" both start with the language.
std::string primaryPart(const std::string& code) {
    return code.substr(0, code.find_first_of("-_"));
}

}  // namespace

std::string Device::getLanguageCode() {
    return state().language;
}
std::string Device::getCountryCode() {
    return state().country;
}
std::string Device::getModel() {
    return state().model;
}
std::string Device::getOSVersion() {
    return state().osVersion;
}

LanguageType Device::getLanguageType() {
    return languageTypeFor(state().language, state().country);
}

LanguageType Device::languageTypeFor(const std::string& languageCode, const std::string& countryCode) {
    static const std::map<std::string, LanguageType> byCode = {
        {"zh", LanguageType::Chinese},    {"fr", LanguageType::French},     {"it", LanguageType::Italian},
        {"de", LanguageType::German},     {"es", LanguageType::Spanish},    {"nl", LanguageType::Dutch},
        {"ru", LanguageType::Russian},    {"ko", LanguageType::Korean},     {"ja", LanguageType::Japanese},
        {"hu", LanguageType::Hungarian},  {"pt", LanguageType::Portuguese}, {"ar", LanguageType::Arabic},
        {"nb", LanguageType::Norwegian},  {"pl", LanguageType::Polish},     {"tr", LanguageType::Turkish},
        {"uk", LanguageType::Ukrainian},  {"ro", LanguageType::Romanian},   {"bg", LanguageType::Bulgarian},
        {"be", LanguageType::Belarusian}, {"vi", LanguageType::Vietnamese},
    };
    // Only the part before '-' or '_' counts, in lower case, so "PT-br" is looked up as "pt". A
    // code that the table lacks, "en" among them, comes out as English.
    auto found = byCode.find(lowered(primaryPart(languageCode)));
    if (found == byCode.end()) return LanguageType::English;
    if (found->second == LanguageType::Chinese) {
        std::string country = raised(countryCode);
        // The country picks between the two Chinese values: "zh" with "tw" gives
        // ChineseTraditional, while "zh" with "CN" or no country stays Chinese.
        if (country == "TW" || country == "HK" || country == "SG" || country == "MO") {
            return LanguageType::ChineseTraditional;
        }
    }
    return found->second;
}

void Device::setLanguageCode(const std::string& code) {
    state().language = lowered(code);
}
void Device::setCountryCode(const std::string& code) {
    state().country = raised(code);
}
void Device::setModel(const std::string& model) {
    state().model = model;
}
void Device::setOSVersion(const std::string& version) {
    state().osVersion = version;
}

bool Device::setLocale(const std::string& locale) {
    // Encoding and modifier go first: "de_AT.UTF-8@euro" becomes "de_AT", which then splits into
    // "de" and "AT".
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return false;
    size_t split = name.find_first_of("-_");
    setLanguageCode(name.substr(0, split));
    // A bare language such as "fr" clears the country; the previous one could belong to another
    // language.
    setCountryCode(split == std::string::npos ? std::string() : name.substr(split + 1));
    return true;
}

void Device::detectFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that names a locale ends the search; unset, empty or "C" values fall
        // through to the next. If none qualifies, language and country stay as they were.
        if (value && setLocale(value)) break;
    }
    struct utsname system {};
    if (uname(&system) == 0) setOSVersion(std::string(system.sysname) + " " + system.release);
}

void Device::setAccelerometerEnabled(bool enabled) {
    state().accelerometer = enabled;
}
bool Device::isAccelerometerEnabled() {
    return state().accelerometer;
}
void Device::setAccelerometerInterval(float seconds) {
    state().accelerometerInterval = seconds;
}
float Device::getAccelerometerInterval() {
    return state().accelerometerInterval;
}

void Device::reset() {
    state() = DeviceState();
}

}  // namespace engine
