/*
 * Reads a catalogue item's names from JSON and picks the one to display. kKeys ties each JSON key
 * to a storage slot, and kSlotOfLanguage ties the manager's language numbers to those slots. The
 * two numberings differ, so a language number has to go through the second table before it can
 * index names_: language 2 is FR in slot 3, while slot 2 holds TW, whose language number is 21.
 */
#include "MultiLanguageName.h"

#include "MultiLanguageManager.h"

namespace {

// Catalogue keys of the slots, in slot order.
constexpr const char* kKeys[MultiLanguageName::kSlotCount] = {
    "nameEN", "nameCN", "nameTW", "nameFR", "nameIT", "nameDE", "nameES", "nameNL", "nameRU",
    "nameKR", "nameJP", "nameHU", "namePT", "nameAR", "nameNO", "namePL", "nameVN", "nameTH"};

// The slot of each language number; -1 where a language has no name of its own.
constexpr int kSlotOfLanguage[MultiLanguageManager::kLanguageCount] = {MultiLanguageName::kEN,
                                                                       MultiLanguageName::kCN,
                                                                       MultiLanguageName::kFR,
                                                                       MultiLanguageName::kIT,
                                                                       MultiLanguageName::kDE,
                                                                       MultiLanguageName::kES,
                                                                       MultiLanguageName::kNL,
                                                                       MultiLanguageName::kRU,
                                                                       MultiLanguageName::kKR,
                                                                       MultiLanguageName::kJP,
                                                                       MultiLanguageName::kHU,
                                                                       MultiLanguageName::kPT,
                                                                       MultiLanguageName::kAR,
                                                                       MultiLanguageName::kNO,
                                                                       MultiLanguageName::kPL,
                                                                       -1,
                                                                       -1,
                                                                       -1,
                                                                       -1,
                                                                       -1,
                                                                       MultiLanguageName::kVN,
                                                                       MultiLanguageName::kTW,
                                                                       MultiLanguageName::kTH};

}  // namespace

// Looks up one key per slot, so kKeys must keep the order of the Slot enum. A value that is not an
// object still gives a holder, with every name empty.
MultiLanguageName* MultiLanguageName::parse(const rapidjson::Value& object) {
    auto* name = new MultiLanguageName();
    if (!object.IsObject()) return name;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        auto member = object.FindMember(kKeys[slot]);
        if (member != object.MemberEnd() && member->value.IsString()) {
            // Passing the length keeps any text after an embedded null character.
            name->names_[slot].assign(member->value.GetString(), member->value.GetStringLength());
        }
    }
    return name;
}

// Asks the manager on each call, so a holder kept across a language change needs no new parse.
std::string MultiLanguageName::getName() const {
    return getNameFor(MultiLanguageManager::getInstance()->getCurLanguageType());
}

std::string MultiLanguageName::getNameFor(int languageType) const {
    if (languageType >= 0 && languageType < MultiLanguageManager::kLanguageCount) {
        int slot = kSlotOfLanguage[languageType];
        // Language 15 maps to -1, so the slot test must come before names_ is indexed. A name
        // absent from the catalogue passes that test but is empty, and also falls through to
        // English.
        if (slot >= 0 && !names_[slot].empty()) return names_[slot];
    }
    return names_[kEN];
}
