// Arbitrary bytes as a saved song record and as a theme list: each is read, and a record written
// back must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "song/SongRecordModel.h"
#include "song/ThemeManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);

    engine::RefPtr<SongRecordModel> record = engine::adopt<SongRecordModel>(SongRecordModel::create());
    record->readSavedText(text);
    engine::RefPtr<SongRecordModel> again = engine::adopt<SongRecordModel>(SongRecordModel::create());
    again->readSavedText(record->toSavedText());
    if (again->toSavedText() != record->toSavedText()) std::abort();

    ThemeManager* themes = ThemeManager::getInstance();
    themes->readThemeList(text);
    if (themes->getThemeCount() > ThemeManager::kMaxThemes) std::abort();
    themes->getThemeStr();
    themes->getThemePressColor();
    return 0;
}
