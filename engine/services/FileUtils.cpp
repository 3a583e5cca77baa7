#include "engine/services/FileUtils.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoot(const std::string& root) {
    resourceRoot_ = withSlash(root);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string entry = path.empty() ? std::string() : withSlash(path);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), entry);
    } else {
        searchPaths_.push_back(entry);
    }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& path : paths) addSearchPath(path);
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = withSlash(path);
}

std::string FileUtils::getWritablePath() const {
    if (!writablePath_.empty()) return writablePath_;
    return withSlash(fs::temp_directory_path().string());
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (filename.front() == '/') return isRegularFile(filename) ? filename : std::string();
    for (const auto& search : searchPaths_) {
        std::string base = (!search.empty() && search.front() == '/') ? search : resourceRoot_ + search;
        std::string candidate = base + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    std::string atRoot = resourceRoot_ + filename;
    return isRegularFile(atRoot) ? atRoot : std::string();
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    if (!path.empty() && path.front() == '/') return fs::is_directory(path, ec);
    return fs::is_directory(resourceRoot_ + path, ec) || fs::is_directory(writableFullPath(path), ec);
}

bool FileUtils::createDirectory(const std::string& path) {
    std::error_code ec;
    std::string full = writableFullPath(path);
    fs::create_directories(full, ec);
    return fs::is_directory(full, ec);
}

bool FileUtils::removeFile(const std::string& path) {
    std::error_code ec;
    return fs::remove(writableFullPath(path), ec);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string full = fullPathForFilename(filename);
    if (full.empty()) return {};
    std::ifstream in(full, std::ios::binary);
    if (!in) return {};
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    decode(filename, data);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::vector<uint8_t> data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeDataToFile(std::vector<uint8_t>(text.begin(), text.end()), path);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const {
    std::string full = writableFullPath(path);
    std::string temporary = full + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            log("FileUtils: cannot write %s", full.c_str());
            return false;
        }
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!out.flush()) {
            log("FileUtils: write failed for %s", full.c_str());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, full, ec);
    if (ec) {
        log("FileUtils: cannot replace %s", full.c_str());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

void FileUtils::setDataDecodeFun(DataDecodeFun hook) {
    decodeHook_ = std::move(hook);
}

void FileUtils::setEnableDataCrypto(const std::string& extension, int key) {
    cryptoKeys_[extension] = key;
}

bool FileUtils::isSafeRelativePath(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

void FileUtils::reset() {
    searchPaths_.clear();
    decodeHook_ = nullptr;
    cryptoKeys_.clear();
}

void FileUtils::decode(const std::string& path, std::vector<uint8_t>& data) const {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || !decodeHook_) return;
    auto found = cryptoKeys_.find(path.substr(dot + 1));
    if (found == cryptoKeys_.end()) return;
    size_t length = data.size();
    decodeHook_(path, data.data(), length, found->second);
    if (length < data.size()) data.resize(length);
}

std::string FileUtils::writableFullPath(const std::string& path) const {
    if (!path.empty() && path.front() == '/') return path;
    return getWritablePath() + path;
}

}  // namespace engine
