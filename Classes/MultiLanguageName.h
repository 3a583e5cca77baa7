#pragma once

#include "engine/base/Ref.h"

#include <rapidjson/document.h>

#include <array>
#include <string>

// A catalogue item's name in up to eighteen languages; English stands in for a missing one.
class MultiLanguageName : public engine::Ref {
public:
    // Field slots, in the order the catalogue's keys are read.
    enum Slot {
        kEN,
        kCN,
        kTW,
        kFR,
        kIT,
        kDE,
        kES,
        kNL,
        kRU,
        kKR,
        kJP,
        kHU,
        kPT,
        kAR,
        kNO,
        kPL,
        kVN,
        kTH,
        kSlotCount
    };

    // A new name holder (one reference, not autoreleased) filled from the "nameEN".."nameTH" strings
    // of a JSON object; absent or non-string members stay empty.
    static MultiLanguageName* parse(const rapidjson::Value& object);

    // The name in the current language, else the English name (which may be empty).
    std::string getName() const;
    // The same for a given language number.
    std::string getNameFor(int languageType) const;

#define BRISVALE_NAME_FIELD(Lang)                         \
    virtual const std::string& getName##Lang() const {    \
        return names_[k##Lang];                           \
    }                                                     \
    virtual void setName##Lang(const std::string& name) { \
        names_[k##Lang] = name;                           \
    }
    BRISVALE_NAME_FIELD(EN)
    BRISVALE_NAME_FIELD(CN)
    BRISVALE_NAME_FIELD(TW)
    BRISVALE_NAME_FIELD(FR)
    BRISVALE_NAME_FIELD(IT)
    BRISVALE_NAME_FIELD(DE)
    BRISVALE_NAME_FIELD(ES)
    BRISVALE_NAME_FIELD(NL)
    BRISVALE_NAME_FIELD(RU)
    BRISVALE_NAME_FIELD(KR)
    BRISVALE_NAME_FIELD(JP)
    BRISVALE_NAME_FIELD(HU)
    BRISVALE_NAME_FIELD(PT)
    BRISVALE_NAME_FIELD(AR)
    BRISVALE_NAME_FIELD(NO)
    BRISVALE_NAME_FIELD(PL)
    BRISVALE_NAME_FIELD(VN)
    BRISVALE_NAME_FIELD(TH)
#undef BRISVALE_NAME_FIELD

    MultiLanguageName() = default;

private:
    std::array<std::string, kSlotCount> names_;
};
