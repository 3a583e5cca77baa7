/*
 * Checks where WebServiceSettings::load() takes the host and the signing key from: two environment
 * variables first, then web_service.json in the writable folder. Each case sets up both sources
 * and loads again. The environment and the writable path belong to the whole process, so the
 * fixture clears the variables before and after each test and uses a folder of its own.
 */
#include "platform/web/WebServiceSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace {

class WebServiceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("web_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::FileUtils::getInstance().setWritablePath(folder.string());
        unsetenv("BRISVALE_WEB_SERVICE_HOST");
        unsetenv("BRISVALE_WEB_SERVICE_KEY");
    }
    void TearDown() override {
        unsetenv("BRISVALE_WEB_SERVICE_HOST");
        unsetenv("BRISVALE_WEB_SERVICE_KEY");
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
};

}  // namespace

TEST_F(WebServiceSettingsTest, EnvironmentFirstThenTheSettingsFile) {
    const struct {
        const char* envHost;
        const char* envKey;
        const char* file;  // nullptr: no file
        const char* baseUrl;
        const char* key;
    } cases[] = {
        {"records.test", "0123456789abcdefghij", nullptr, "https://records.test", "0123456789abcdefghij"},
        {"http://127.0.0.1:8080/", "", nullptr, "http://127.0.0.1:8080", ""},
        {"", "", R"({"host": "file.test/", "signingKey": "fromfile"})", "https://file.test", "fromfile"},
        {"env.test", "", R"({"host": "file.test", "signingKey": "fromfile"})", "https://env.test",
         "fromfile"},
        {"", "", R"({"host": 12, "signingKey": ["x"]})", "", ""},
        {"", "", "{broken", "", ""},
        {"", "", nullptr, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.envHost) + " | " + (c.file ? c.file : "(no file)"));
        // An empty string in the table stands for an unset variable. The last argument of setenv()
        // lets a case replace the value of the one before.
        if (*c.envHost)
            setenv("BRISVALE_WEB_SERVICE_HOST", c.envHost, 1);
        else
            unsetenv("BRISVALE_WEB_SERVICE_HOST");
        if (*c.envKey)
            setenv("BRISVALE_WEB_SERVICE_KEY", c.envKey, 1);
        else
            unsetenv("BRISVALE_WEB_SERVICE_KEY");
        // Without this, a case with no file would read the one left by the case before it.
        // Removing a file that does not exist is no error.
        std::filesystem::remove(folder / "web_service.json");
        if (c.file) engine::FileUtils::getInstance().writeStringToFile(c.file, "web_service.json");

        const WebServiceSettings settings = WebServiceSettings::load();
        EXPECT_EQ(settings.baseUrl, c.baseUrl);
        EXPECT_EQ(settings.signingKey, c.key);
        EXPECT_EQ(settings.hasHost(), *c.baseUrl != '\0');
    }
}

TEST_F(WebServiceSettingsTest, TheKeyIsNeverLogged) {
    setenv("BRISVALE_WEB_SERVICE_HOST", "records.test", 1);
    setenv("BRISVALE_WEB_SERVICE_KEY", "short-secret", 1);  // wrong length: worth a warning
    std::string logged;
    auto previous = engine::setLogSink([&](const std::string& line) { logged += line + "\n"; });
    WebServiceSettings::load();
    // The sink refers to the local string, so the previous one has to be back before the test
    // returns.
    engine::setLogSink(previous);
    // Proves that the warning was captured; on an empty log the check for the secret would pass
    // without meaning anything.
    EXPECT_NE(logged.find("signing key"), std::string::npos);
    EXPECT_EQ(logged.find("short-secret"), std::string::npos);
}
