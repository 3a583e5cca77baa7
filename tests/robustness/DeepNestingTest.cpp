// Every JSON reader given a million nested brackets: read without recursion, so no stack runs out
// (a phone's thread has 1 MB), and what sits beside the nesting is still read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "LittleGames/chicken/DataManager.h"
#include "MultiLanguageManager.h"
#include "engine/base/Ref.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/FontLibrary.h"
#include "platform/web/WebServiceSettings.h"
#include "song/SongManager.h"
#include "song/SongModel.h"
#include "song/ThemeManager.h"

namespace {

// At this depth a reader that calls itself once per bracket would need 16 MB of stack even at a
// mere 16 bytes a call.
constexpr size_t kLevels = 1000000;

// Brackets that are never closed, so the input ends while the reader is a million levels down and
// it has to give up from there.
std::string opened() {
    return std::string(kLevels, '[');
}

// A complete JSON value of two million characters: each array holds the next one and the innermost
// is empty.
std::string deepValue() {
    return std::string(kLevels, '[') + std::string(kLevels, ']');
}

class DeepNestingTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The folder that put() writes to also serves as the resource root, so readers that look
        // for packaged files find the ones made here.
        setResourceRoot(writablePath());
        // The host expected below has to come from web_service.json, so values from the
        // environment of the machine are cleared first.
        unsetenv("BRISVALE_WEB_SERVICE_HOST");
        unsetenv("BRISVALE_WEB_SERVICE_KEY");
    }
    // The song list and the font library hold what they read from this test's files, so they are
    // dropped before the base class tears down.
    void TearDown() override {
        CSingleton<DataManager>::destroyInstance();
        engine::FontLibrary::getInstance().reset();
        EngineTest::TearDown();
    }

public:
    // Public because the reader lambdas reach it through a plain DeepNestingTest reference, which
    // protected access would not allow. Missing folders in the name are created, and an existing
    // file is replaced.
    void put(const std::string& name, const std::string& text) {
        std::filesystem::path path = writablePath() + name;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text is completely
        // written before a reader opens the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
};

TEST_F(DeepNestingTest, EveryReaderTakesAMillionLevels) {
    // One row per reader. Those that take text are handed it directly; those that open a file get
    // it through put() first.
    struct Reader {
        const char* name;
        // The text to read, given a value to put beside the one the reader wants.
        std::function<std::string(const std::string& beside)> file;
        // Reads the file; true when the value next to the nesting was found.
        std::function<bool(DeepNestingTest&, const std::string& text)> read;
    };
    const Reader readers[] = {
        {"saved values", [](const std::string& v) { return R"({"deep": )" + v + R"(, "golds": "7"})"; },
         [](DeepNestingTest&, const std::string& text) {
             std::map<std::string, std::string> values;
             // The array under "deep" is no saved value, so it must be left out without failing
             // the parse. Looking up "golds" with [] can add that key alone, so it does not
             // disturb the count of "deep".
             return engine::UserDefault::parse(text, values) && values["golds"] == "7" &&
                    !values.count("deep");
         }},
        {"web service settings",
         [](const std::string& v) { return R"({"signingKey": )" + v + R"(, "host": "records.test"})"; },
         [](DeepNestingTest& test, const std::string& text) {
             test.put("web_service.json", text);
             // The nesting stands where the signing key belongs; the host after it must still be
             // read and turned into a base address.
             return WebServiceSettings::load().baseUrl == "https://records.test";
         }},
        {"chicken song list",
         [](const std::string& v) { return R"({"chicken_song_list": [)" + v + R"(, {"song": "1,2"}]})"; },
         [](DeepNestingTest& test, const std::string& text) {
             test.put(DataManager::kListFile, text);
             // An instance left from the previous text would be returned as it is, so it is
             // destroyed to have the new file read.
             CSingleton<DataManager>::destroyInstance();
             DataManager* list = CSingleton<DataManager>::getInstance();
             // The nested entry still takes place 0 in the list, which makes two songs, and "1,2"
             // at place 1 gives two steps.
             return list->getSongCount() == 2 && list->getSongSteps(1).size() == 2;
         }},
        {"font fallbacks",
         [](const std::string& v) { return R"({"fonts/a.ttf": [)" + v + R"(, "fonts/b.ttf"]})"; },
         [](DeepNestingTest& test, const std::string& text) {
             test.put(engine::FontLibrary::kFallbackList, text);
             // Forgets the chains built from the previous text, so that the list just written is
             // used.
             engine::FontLibrary::getInstance().reset();
             auto chain = engine::FontLibrary::getInstance().chainFor("fonts/a.ttf");
             // The nested entry adds nothing to the chain: fonts/b.ttf comes directly after the
             // font asked for.
             return chain.size() == 2 && chain[1] == "fonts/b.ttf";
         }},
        {"language list",
         [](const std::string& v) { return "[" + v + R"(, {"type": "french", "name": "Francais"}])"; },
         [](DeepNestingTest&, const std::string& text) {
             return !MultiLanguageManager::parseLanguageList(text).empty();
         }},
        // Readers that were iterative already, kept so.
        {"song catalogue",
         [](const std::string& v) {
             // "deep" stands before the song list, so the reader has to get past the nesting to
             // reach any song.
             return R"({"version": 1, "deep": )" + v +
                    R"(, "song_list": [{"index": 1, "id": 2, "name": "a.data", "lock_type": 1, "unlock_val": 50,
                    "nameEN": "A"}]})";
         },
         [](DeepNestingTest&, const std::string& text) {
             return SongManager::getInstance()->readCatalogue(text);
         }},
        {"song data",
         [](const std::string& v) {
             return R"({"deep": )" + v +
                    R"(, "chapters": [{"bpm": 120, "baseBeats": 32, "periods": [{"main": "c1[K]", "second": "c[L]"}]}]})";
         },
         [](DeepNestingTest&, const std::string& text) {
             // RefPtr takes a reference of its own, so after the release below it is the sole
             // owner.
             engine::RefPtr<SongModel> song(SongModel::create());
             song->release();  // created owned, as the song tests take it
             return song->readSongData(text);
         }},
        {"theme list",
         [](const std::string& v) {
             return R"([{"type": "black", "bg": 1, "unlock": true, "press_color": [120, 120, 120],
                     "score_color": [255, 255, 255], "iscartoon": false, "deep": )" +
                    v + "}]";
         },
         [](DeepNestingTest&, const std::string& text) {
             return ThemeManager::getInstance()->readThemeList(text);
         }},
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        // The result is ignored, since unclosed text has no right answer; coming back from the
        // call is what counts.
        reader.read(*this, opened());
        // The same reader then gets well-formed text, which also shows that the failed read before
        // it left nothing behind that spoils the next.
        EXPECT_TRUE(reader.read(*this, reader.file(deepValue())));
    }
}

}  // namespace
