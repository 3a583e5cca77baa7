#include "song/SongRecordModel.h"

#include <cstdio>
#include <limits>
#include <new>

#include "GameData.h"
#include "MultiLanguageName.h"
#include "ValueCodec.h"

namespace {

// A decimal integer from the start of a piece (optional sign, digits); 0 without digits,
// kept inside int32.
int32_t leadingInteger(const std::string& piece) {
    size_t i = 0;
    bool negative = false;
    if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) negative = piece[i++] == '-';
    int64_t value = 0;
    for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i) {
        value = value * 10 + (piece[i] - '0');
        if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) break;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

SongRecordModel* SongRecordModel::create() {
    return new (std::nothrow) SongRecordModel;
}

SongRecordModel::~SongRecordModel() = default;

MultiLanguageName* SongRecordModel::getSongLanguage() const {
    return songLanguage_.get();
}

void SongRecordModel::setSongLanguage(MultiLanguageName* value) {
    songLanguage_.reset(value);
}

std::string SongRecordModel::getTitle() const {
    return songLanguage_ ? songLanguage_->getName() : std::string();
}

bool SongRecordModel::checkIsUnlocked() const {
    return checkIsUnlocked(GameData::getInstance()->getLevel());
}

bool SongRecordModel::checkIsUnlocked(int32_t playerLevel) const {
    return unlockType_ == SONG_UNLOCK_FREE || isUnlocked_ ||
           (unlockType_ == SONG_UNLOCK_LEVEL && playerLevel >= unlockVal_);
}

std::string SongRecordModel::savedText() const {
    char text[96];
    std::snprintf(text, sizeof(text), "%d;%d;%d;%d;%d;%d", isUnlocked_ ? 1 : 0, bestScore_, isLiked_ ? 1 : 0,
                  isPlayed_ ? 1 : 0, isPlayStart_ ? 1 : 0, crownsCount_);
    return text;
}

void SongRecordModel::restoreSavedText(const std::string& text) {
    if (text.empty()) return;
    std::vector<std::string> pieces = split(text, ";");
    for (size_t i = 0; i < pieces.size() && i < 6; ++i) {
        int32_t value = leadingInteger(pieces[i]);
        switch (i) {
            case 0:
                isUnlocked_ = value == 1;
                break;
            case 1:
                bestScore_ = value;
                break;
            case 2:
                isLiked_ = value == 1;
                break;
            case 3:
                isPlayed_ = value == 1;
                break;
            case 4:
                isPlayStart_ = value == 1;
                break;
            case 5:
                crownsCount_ = value;
                break;
        }
    }
    if (isPlayed_) isPlayStart_ = true;
}
