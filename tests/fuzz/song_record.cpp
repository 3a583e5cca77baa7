// Arbitrary text as a saved song record: read, then written back in the saved form, which must
// read back to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "song/SongRecordModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::RefPtr<SongRecordModel> record(SongRecordModel::create());
    record->release();
    record->restoreSavedText(std::string(reinterpret_cast<const char*>(data), size));
    std::string saved = record->savedText();
    engine::RefPtr<SongRecordModel> again(SongRecordModel::create());
    again->release();
    again->restoreSavedText(saved);
    if (again->savedText() != saved) std::abort();
    return 0;
}
