/*
 * Holds one song's progress and converts it to and from a single line of text. toSavedText and
 * readSavedText must agree on the order of the six fields, as a piece is known only by its
 * position. The record also keeps a counted reference to the song's title object. Catalogue facts
 * such as the unlock rule are not in the text, so the owner sets them separately.
 */
#include "song/SongRecordModel.h"

#include <cctype>
#include <cstdio>
#include <limits>

#include "GameData.h"
#include "MultiLanguageName.h"
#include "ValueCodec.h"

namespace {

// An optional sign and the digits that follow, clamped to int32; 0 when neither starts the text.
int32_t leadingInteger(const std::string& text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    // One past the int32 maximum, so "-2147483648" survives negation while a positive value is cut
    // to 2147483647 below; clamping at each digit also keeps the int64 from overflowing on long
    // input.
    constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > kLimit) value = kLimit;
    }
    if (negative) return static_cast<int32_t>(-value);
    return value > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                       : static_cast<int32_t>(value);
}

}  // namespace

SongRecordModel* SongRecordModel::create() {
    return new SongRecordModel();
}

SongRecordModel::~SongRecordModel() {
    if (songLanguage_) songLanguage_->release();
}

MultiLanguageName* SongRecordModel::getSongLanguage() const {
    return songLanguage_;
}

void SongRecordModel::setSongLanguage(MultiLanguageName* value) {
    // Kept alive here too: the catalogue may be read again while a screen holds the record.
    if (value) value->retain();
    // Released after the retain, so passing the object already held cannot drop its last
    // reference.
    if (songLanguage_) songLanguage_->release();
    songLanguage_ = value;
}

std::string SongRecordModel::getTitle() const {
    return songLanguage_ ? songLanguage_->getName() : std::string();
}

bool SongRecordModel::checkIsUnlocked() const {
    // A level song with unlockVal_ 5 opens at player level 5, without isUnlocked_ being set.
    if (unlockType_ == SONG_UNLOCK_FREE || isUnlocked_) return true;
    return unlockType_ == SONG_UNLOCK_LEVEL && GameData::getInstance()->getLevel() >= unlockVal_;
}

std::string SongRecordModel::toSavedText() const {
    char text[96];
    std::snprintf(text, sizeof text, "%d;%d;%d;%d;%d;%d", isUnlocked_ ? 1 : 0, bestScore_, isLiked_ ? 1 : 0,
                  isPlayed_ ? 1 : 0, isPlayStart_ ? 1 : 0, crownsCount_);
    return text;
}

void SongRecordModel::readSavedText(const std::string& text) {
    if (text.empty()) return;
    std::vector<std::string> pieces = split(text, ";");
    auto piece = [&](size_t i, auto apply) {
        if (i < pieces.size()) apply(leadingInteger(pieces[i]));
    };
    piece(0, [this](int32_t v) { isUnlocked_ = v == 1; });
    piece(1, [this](int32_t v) { bestScore_ = v; });
    piece(2, [this](int32_t v) { isLiked_ = v == 1; });
    piece(3, [this](int32_t v) { isPlayed_ = v == 1; });
    piece(4, [this](int32_t v) { isPlayStart_ = v == 1; });
    piece(5, [this](int32_t v) { crownsCount_ = v; });
    // A played song counts as started, so "1;500;0;1;0;2" restores isPlayStart_ as true despite
    // its fifth piece.
    if (isPlayed_) isPlayStart_ = true;
}
