/*
 * Keeps both tracks of a period in one array of 400 slots, main notes from slot 0 and second notes
 * from slot 200. Each add fills the slot at its track's length and then moves that length on.
 */
#include "song/SongPeriodModel.h"

#include <new>

SongPeriodModel* SongPeriodModel::create() {
    return new (std::nothrow) SongPeriodModel();
}

SongNoteModel* SongPeriodModel::getNote(int32_t slot) const {
    if (slot < 0 || slot >= static_cast<int32_t>(notes_.size())) return nullptr;
    return notes_[static_cast<size_t>(slot)].get();
}

SongNoteModel* SongPeriodModel::getSecondNote(int32_t index) const {
    // Checked before the offset is added: index -1 would otherwise reach slot 199, a main-track
    // slot.
    if (index < 0 || index >= kMaxTrackNotes) return nullptr;
    return getNote(kSecondTrackSlot + index);
}

bool SongPeriodModel::addMainNote(SongNoteModel* note) {
    if (!note || mainLength_ < 0 || mainLength_ >= kMaxTrackNotes) return false;
    notes_[static_cast<size_t>(mainLength_)].reset(note);
    ++mainLength_;
    return true;
}

bool SongPeriodModel::addSecondNote(SongNoteModel* note) {
    if (!note || secondLength_ < 0 || secondLength_ >= kMaxTrackNotes) return false;
    notes_[static_cast<size_t>(kSecondTrackSlot + secondLength_)].reset(note);
    ++secondLength_;
    return true;
}
