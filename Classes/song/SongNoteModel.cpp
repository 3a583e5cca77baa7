/*
 * Turns one token of a song track into a note, and a note back into a token. The parser walks the
 * token once, gathering names and summing duration letters with the same capped addition as the
 * standalone letter sum. One table of nine letters drives both directions, so reading and writing
 * agree on the value of a letter.
 */
#include "song/SongNoteModel.h"

#include <new>

namespace {

constexpr char kDurationLetters[] = "GHIJKLMNO";  // 256 down to 1

// Adds in 64 bits so that the sum cannot wrap before it is cut to the cap of 4194304. Two hundred
// notes at the cap come to 838860800, still inside int32.
int32_t addBeats(int32_t sum, int32_t value) {
    int64_t total = static_cast<int64_t>(sum) + value;
    return total > SongNoteModel::kMaxNoteBeats ? SongNoteModel::kMaxNoteBeats : static_cast<int32_t>(total);
}

bool isTokenMark(char c) {
    return c == '&' || c == ')' || c == '(' || c == '<' || c == '>' || c == '[' || c == ']' || c == '~';
}

}  // namespace

// The value follows from the position in the table: 'L' is at index 5, so it gives 256 >> 5 = 8.
// The loop stops before the terminating null, so a null character gives 0.
int32_t durationLetterValue(char letter) {
    for (int i = 0; i < 9; ++i) {
        if (kDurationLetters[i] == letter) return 256 >> i;
    }
    return 0;
}

std::string GetDurationStr(int32_t beats) {
    std::string letters;
    // A count of 512 or more would need a tenth bit, for which the table has no letter.
    if (beats <= 0 || beats >= 512) return letters;
    for (int i = 0; i < 9; ++i) {
        if (beats & (256 >> i)) letters += kDurationLetters[i];
    }
    return letters;
}

SongNoteModel* SongNoteModel::create(std::string_view token) {
    auto* note = new (std::nothrow) SongNoteModel;
    if (!note) return nullptr;
    note->noteStr_.assign(token.data(), token.size());
    size_t closers = 0;
    for (char c : token) closers += (c == '&' || c == ')' || c == '~' || c == '[');
    note->noteNames.reserve(closers);

    std::string name;
    int32_t letterSum = 0;  // every duration letter of the token so far
    bool inDurations = false;
    // "(c1&e1)[K]" ends with two names, length 2 and 16 beats. "c1~d1[M]" has two names but length
    // 1 and 4 beats, as a name closed by '~' is not counted.
    auto closeName = [&](bool counted) {
        if (name == "O") name = "mute";
        note->noteNames.push_back(std::move(name));
        if (counted) note->length_ += 1.0f;
        name.clear();
    };
    for (size_t i = 0; i < token.size(); ++i) {
        switch (token[i]) {
            case '&':
            case ')':
                closeName(true);
                break;
            case '(':
                break;
            case '<':
            case '>':
                name.clear();
                break;
            case '[':
                // After ')' the name is already closed; without this test a chord would gain a
                // nameless entry.
                if (!name.empty()) closeName(true);
                inDurations = true;
                break;
            case ']':
                // The sum runs on over the whole token, so "[K][L]" sets 16 and then 24.
                note->noteBeats_ = letterSum;
                inDurations = false;
                break;
            case '~':
                closeName(false);
                note->isGliding_ = true;
                break;
            default: {
                // Take the whole run of plain characters at once.
                size_t end = i + 1;
                while (end < token.size() && !isTokenMark(token[end])) ++end;
                if (inDurations) {
                    for (size_t k = i; k < end; ++k)
                        letterSum = addBeats(letterSum, durationLetterValue(token[k]));
                } else {
                    name.append(token.data() + i, end - i);
                }
                i = end - 1;
                break;
            }
        }
    }
    return note;
}

SongNoteModel* SongNoteModel::create(const SongNoteModel* source) {
    auto* note = new (std::nothrow) SongNoteModel;
    // A null source leaves a note with default values, not a null result.
    if (note && source) note->copyFrom(*source);
    return note;
}

SongNoteModel* SongNoteModel::createByEmpty(int32_t beats, float tileLength) {
    auto* note = new (std::nothrow) SongNoteModel;
    if (!note) return nullptr;
    note->noteBeats_ = beats;
    note->tileLength_ = tileLength;
    note->isEmpty_ = true;
    return note;
}

void SongNoteModel::copyFrom(const SongNoteModel& other) {
    if (&other == this) return;
    playTime_ = other.playTime_;
    length_ = other.length_;
    noteBeats_ = other.noteBeats_;
    periodModel_ = other.periodModel_;
    noteStr_ = other.noteStr_;
    tileIndex_ = other.tileIndex_;
    tileLength_ = other.tileLength_;
    isEmpty_ = other.isEmpty_;
    isGliding_ = other.isGliding_;
    noteNames = other.noteNames;
}

int32_t SongNoteModel::getDurationByChar(const std::string& text) {
    int32_t sum = 0;
    for (char c : text) sum = addBeats(sum, durationLetterValue(c));
    return sum;
}

std::string SongNoteModel::toJson() const {
    if (noteNames.empty()) return std::string();
    std::string token;
    if (noteNames.size() == 1) {
        token = noteNames.front();
    } else {
        token = "(";
        for (size_t i = 0; i < noteNames.size(); ++i) {
            if (i > 0) token += '&';
            token += noteNames[i];
        }
        token += ')';
    }
    return token + "[" + GetDurationStr(noteBeats_) + "]";
}
