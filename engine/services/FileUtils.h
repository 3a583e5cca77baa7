#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// The file reader: a resource root (the asset package) with search paths under it, and a
// writable folder for saves and developer output. Relative names are looked up in the search
// paths in order, then at the root; absolute names are used as they are.
class FileUtils {
public:
    // Decodes a whole-file read in place: path as handed to the reader, the data, its length
    // (the hook may shrink it) and the key of the file's extension.
    using DataDecodeFun =
        std::function<void(const std::string& path, unsigned char* data, size_t& length, int key)>;

    static FileUtils& getInstance();

    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return resourceRoot_; }
    // Search paths are relative to the root (or absolute). "" is the root itself and is always last.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    void setWritablePath(const std::string& path);
    // Ends with "/".
    std::string getWritablePath() const;

    // Full path of an existing file, or "" when none is found.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    // Creates the folder and its parents; true when it exists afterwards.
    bool createDirectory(const std::string& path);
    bool removeFile(const std::string& path);

    // Whole-file reads, decoded by the hook when the extension is switched on. Empty when missing.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;

    // Writes atomically (temporary file, then rename). Relative paths go under the writable folder.
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const;

    void setDataDecodeFun(DataDecodeFun hook);
    // Extension without the dot, matched case-sensitively; replaces an earlier key.
    void setEnableDataCrypto(const std::string& extension, int key);

    // True when a name taken from data stays inside the package: not absolute, no ".." part.
    static bool isSafeRelativePath(const std::string& name);

    // Back to a fresh state (no search paths, no hook); used by the test fixture.
    void reset();

private:
    FileUtils() = default;
    void decode(const std::string& path, std::vector<uint8_t>& data) const;
    std::string writableFullPath(const std::string& path) const;

    std::string resourceRoot_;
    std::string writablePath_;
    std::vector<std::string> searchPaths_;
    DataDecodeFun decodeHook_;
    std::map<std::string, int> cryptoKeys_;
};

}  // namespace engine
