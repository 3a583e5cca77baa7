/*
 * Finds and reads game files, and writes files so that a reader meets the old content or the new,
 * not a half-written mix. Reads of game data resolve a name through the search paths and then the
 * resource root, load the bytes and may pass them to a decode hook chosen by extension. Writes
 * resolve against the writable folder instead, fill a temporary file beside the target and rename
 * it over the target. Temporaries left by writers that died are cleared by a separate call. Paths,
 * hook and keys live in the single instance without a lock.
 */
#include "engine/services/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace {
constexpr const char* kLogTag = "Services";
}  // namespace

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string withSlash(std::string path) {
    // Empty stays empty: a slash would turn "no folder" into the root of the file system.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const std::string& path) {
    // With an error_code, a failing lookup gives false instead of an exception. Links are
    // followed, so a link to a regular file counts.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Stands between the target's name and the writer's pid and serial number, as in
// "save.json.tmp.1234.0". The cleanup parses the same form, so both must change together.
constexpr const char* kTemporaryInfix = ".tmp.";
// A temporary whose writer cannot be told apart (another pid namespace) is stale after this.
constexpr time_t kStaleSeconds = 3600;

std::string folderOf(const std::string& full) {
    size_t slash = full.rfind('/');
    if (slash == std::string::npos) return ".";
    // For a file directly under the root, such as "/a", the cut would leave an empty string, so
    // "/" is returned instead.
    return slash == 0 ? "/" : full.substr(0, slash);
}

std::string nameOf(const std::string& full) {
    size_t slash = full.rfind('/');
    return slash == std::string::npos ? full : full.substr(slash + 1);
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        // write may take only part of the bytes, so pointer and size move on by what it took.
        // EINTR means that nothing was written yet, and the call is repeated.
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= size_t(written);
    }
    return true;
}

// The rename itself must reach the disk, or a crash can bring the old file back.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Opens a regular file to read, through a link only when asked; -1 with errno set otherwise.
int openForReading(const std::string& full, bool followLinks) {
    // O_NONBLOCK: a FIFO in the file's place must not hang the read.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW);
    int fd = ::open(full.c_str(), flags);
    if (fd < 0) return -1;
    struct stat info {};
    int error = 0;
    // Checks the open descriptor, not the path, so the file tested is the file read even if the
    // name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    }
    if (error != 0) {
        ::close(fd);
        // close may overwrite errno, so the reason is put back for the caller.
        errno = error;
        return -1;
    }
    return fd;
}

bool readAll(int fd, std::vector<uint8_t>& data) {
    uint8_t buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        if (got == 0) return true;
        data.insert(data.end(), buffer, buffer + got);
    }
}

std::string reasonFor(int error) {
    if (error == ELOOP) return "it is a link, not followed";
    if (error == EISDIR) return "it is a folder";
    if (error == EINVAL) return "it is not a regular file";
    return std::strerror(error);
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
    // An empty entry is kept: it stands for the resource root itself at that place in the order.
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

// The first match wins. With root "/app/" and search path "hd/", "a.png" is tried as
// "/app/hd/a.png" and then as "/app/a.png". A search path with a leading slash is used without the
// root, and an absolute filename skips the search.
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
    // create_directories returns false for a folder that already existed, so success is judged by
    // what is there now.
    return fs::is_directory(full, ec);
}

bool FileUtils::removeFile(const std::string& path) {
    std::error_code ec;
    // False also when there was nothing to remove. An empty folder is removed too; a filled one is
    // not.
    return fs::remove(writableFullPath(path), ec);
}

// An empty result can mean a missing file, a failed read or a file without bytes. Of these only
// the failed read is logged.
std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string full = fullPathForFilename(filename);
    if (full.empty()) return {};
    // Links are followed for resources but refused for a file inside the writable folder.
    int fd = openForReading(full, !isInWritableFolder(full));
    if (fd < 0) {
        logAt(LogLevel::Error, kLogTag, "FileUtils: cannot read %s: %s", full.c_str(),
              reasonFor(errno).c_str());
        return {};
    }
    std::vector<uint8_t> data;
    bool whole = readAll(fd, data);
    int error = errno;
    ::close(fd);
    if (!whole) {
        logAt(LogLevel::Error, kLogTag, "FileUtils: cannot read %s: %s", full.c_str(), std::strerror(error));
        return {};
    }
    // The hook is given the name as requested, not the resolved path.
    decode(filename, data);
    return data;
}

// Missing comes with an empty `why`, Failed with a reason. `text` is filled only after a complete
// read, so it is empty in both cases. Search paths and the decode hook play no part here.
FileUtils::ReadStatus FileUtils::readWritableFile(const std::string& path, std::string& text,
                                                  std::string& why) const {
    text.clear();
    why.clear();
    std::string full = writableFullPath(path);
    int fd = openForReading(full, false);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        why = reasonFor(errno);
        return ReadStatus::Failed;
    }
    std::vector<uint8_t> data;
    bool whole = readAll(fd, data);
    int error = errno;
    ::close(fd);
    if (!whole) {
        why = std::strerror(error);
        return ReadStatus::Failed;
    }
    text.assign(data.begin(), data.end());
    return ReadStatus::Read;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::vector<uint8_t> data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeDataToFile(std::vector<uint8_t>(text.begin(), text.end()), path);
}

// The temporary sits in the target's folder because rename works only within one file system. That
// folder must already exist. When a step up to the rename fails, the target keeps its old content.
bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const {
    static std::atomic<unsigned> serial{0};
    std::string full = writableFullPath(path);
    std::string temporary;
    int fd = -1;
    // O_EXCL: an existing name, a planted link included, is never opened.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = full + kTemporaryInfix + std::to_string(::getpid()) + "." + std::to_string(serial++);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a taken name is worth another serial number; a missing folder or denied access
        // would fail the same way each time.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        logAt(LogLevel::Error, kLogTag, "FileUtils: cannot write %s: %s", full.c_str(), std::strerror(errno));
        return false;
    }
    // The data must be on disk before the rename, or a crash could leave the target's name on
    // incomplete content. errno is saved next, because close may change it.
    bool written = writeAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    int error = errno;
    written = (::close(fd) == 0) && written;
    if (!written) {
        logAt(LogLevel::Error, kLogTag, "FileUtils: write failed for %s: %s", full.c_str(),
              std::strerror(error));
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), full.c_str()) != 0) {
        logAt(LogLevel::Error, kLogTag, "FileUtils: cannot replace %s: %s", full.c_str(),
              std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(folderOf(full));
    return true;
}

void FileUtils::removeStaleTemporaries(const std::string& path) const {
    std::string full = writableFullPath(path);
    std::string folder = folderOf(full);
    std::string prefix = nameOf(full) + kTemporaryInfix;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const time_t now = std::time(nullptr);
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string candidate = folder + "/" + name;
        struct stat info;
        // lstat looks at a link itself, not at what it points to.
        if (::lstat(candidate.c_str(), &info) != 0) continue;
        char* end = nullptr;
        long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        // Signal 0 sends nothing and only tests whether the process exists: ESRCH says it does
        // not, while EPERM means it does, under another user. A pid of 0 or less would address
        // process groups. From "save.json.tmp.1234.7" strtol reads 1234 and stops at the dot.
        bool writerGone = end && *end == '.' && pid > 0 && pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 &&
                          errno == ESRCH;
        // Age counts even when the pid is alive, since the number may by now belong to another
        // process.
        if (writerGone || now - info.st_mtime > kStaleSeconds) {
            if (::unlink(candidate.c_str()) == 0)
                logAt(LogLevel::Warning, kLogTag, "FileUtils: removed the stale %s", candidate.c_str());
        }
    }
    ::closedir(dir);
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    std::string source = writableFullPath(from), target = writableFullPath(to);
    // An existing target file is replaced in one step. Both names must lie on the same file
    // system, or the rename fails.
    if (::rename(source.c_str(), target.c_str()) != 0) {
        logAt(LogLevel::Error, kLogTag, "FileUtils: cannot rename %s to %s: %s", source.c_str(),
              target.c_str(), std::strerror(errno));
        return false;
    }
    syncFolder(folderOf(target));
    return true;
}

void FileUtils::setDataDecodeFun(DataDecodeFun hook) {
    decodeHook_ = std::move(hook);
}

// The extension goes in without its dot and is matched in exact case: "dat", not ".dat".
void FileUtils::setEnableDataCrypto(const std::string& extension, int key) {
    cryptoKeys_[extension] = key;
}

// Judges the text alone, without looking at the disk. A ".." counts only as a whole part between
// slashes, so "a/../b" is refused and "a..b" passes.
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

// The resource root and the writable path stay as they were set.
void FileUtils::reset() {
    searchPaths_.clear();
    decodeHook_ = nullptr;
    cryptoKeys_.clear();
}

// Leaves the bytes alone unless a hook is set and a key exists for the text after the last dot.
void FileUtils::decode(const std::string& path, std::vector<uint8_t>& data) const {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || !decodeHook_) return;
    auto found = cryptoKeys_.find(path.substr(dot + 1));
    if (found == cryptoKeys_.end()) return;
    size_t length = data.size();
    decodeHook_(path, data.data(), length, found->second);
    // A hook that lowers `length` shortens the data, say from 100 bytes to the first 84. A larger
    // value is ignored, as the buffer has not grown.
    if (length < data.size()) data.resize(length);
}

std::string FileUtils::writableFullPath(const std::string& path) const {
    if (!path.empty() && path.front() == '/') return path;
    return getWritablePath() + path;
}

bool FileUtils::isInWritableFolder(const std::string& fullPath) const {
    const std::string folder = getWritablePath();
    // The folder ends in a slash, so "/w/" matches "/w/a" but not "/work/a".
    return fullPath.compare(0, folder.size(), folder) == 0;
}

}  // namespace engine
