/*
 * Creates chapters and gives bounds-checked access to a fixed array of periods.
 */
#include "song/SongChapterModel.h"

#include <new>

SongChapterModel* SongChapterModel::create() {
    return new (std::nothrow) SongChapterModel();
}

SongPeriodModel* SongChapterModel::getPeriod(int32_t index) const {
    if (index < 0 || index >= kMaxPeriods) return nullptr;
    return periods_[static_cast<size_t>(index)].get();
}

// The length doubles as the next free slot, so setPeriodLength also moves where this writes.
bool SongChapterModel::addPeriod(SongPeriodModel* period) {
    if (!period || periodLength_ < 0 || periodLength_ >= kMaxPeriods) return false;
    periods_[static_cast<size_t>(periodLength_)].reset(period);
    ++periodLength_;
    return true;
}
