// Builds the asset package from Resources/: the manifest's images, sheets, digit images, particle
// files, sounds and fonts, plus the hand-written data (copied, or Base64-encoded where the game
// decodes it). Files are rewritten only when their bytes change, and files it made before but no
// longer makes are removed, so the package follows the manifest exactly.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Codec.h"
#include "Fonts.h"
#include "ImageFiles.h"
#include "Manifest.h"
#include "Particles.h"
#include "Raster.h"
#include "Sheets.h"
#include "Sounds.h"
#include "Text.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Lives in the output folder and holds one line per file made: the name, a tab and the
// fingerprint.
const char* kListFile = ".assetgen-files";

// Returns false when the file cannot be opened. An empty file counts as read and leaves out empty.
bool readFile(const fs::path& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Gives "png" for "ui/icon.png" and nothing for a name without a dot. Case is kept, so "PNG" does
// not match the lower-case extensions tested below.
std::string extensionOf(const std::string& name) {
    auto dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(dot + 1);
}

// A 64-bit FNV-1a digest, enough to tell whether an entry changed since the last run.
std::string digest(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    // Sixteen hex digits and the closing zero. The fixed width keeps leading zeros, and hex cannot
    // contain the tab or newline that separate fields in the list file.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// Size and time of a file, so that a changed source (or a rebuilt tool) counts as a change.
std::string stamp(const fs::path& path) {
    // A missing file yields "0@0" instead of an exception, so its later appearance changes the
    // stamp.
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    auto time = fs::last_write_time(path, ec).time_since_epoch().count();
    return std::to_string(ec ? 0 : size) + "@" + std::to_string(ec ? 0 : time);
}

// Writes package files when their bytes differ and remembers every file made with the fingerprint
// of what it was made from, so that an unchanged entry is not made again on the next run.
class Package {
public:
    // Loads the previous run's list. Without one, previous_ stays empty and each entry is made
    // afresh.
    explicit Package(fs::path root) : root_(std::move(root)) {
        std::ifstream in(root_ / kListFile);
        std::string line;
        while (std::getline(in, line)) {
            auto tab = line.find('\t');
            if (tab != std::string::npos) previous_[line.substr(0, tab)] = line.substr(tab + 1);
        }
    }

    // True (and the file kept) when the last run made it from the same fingerprint.
    bool keepIfUnchanged(const std::string& name, const std::string& fingerprint) {
        // An empty fingerprint never matches. finish writes empty ones after a failed run, and
        // plain copied files have none, so both go through write again.
        auto it = previous_.find(name);
        if (fingerprint.empty() || it == previous_.end() || it->second != fingerprint) return false;
        std::error_code ec;
        // A file deleted from the output folder since the last run has to be made again even
        // though its entry is unchanged.
        if (!fs::is_regular_file(root_ / name, ec)) return false;
        // Recording the kept name matters as much as keeping the file: finish deletes earlier
        // files that are not in made_.
        if (!made_.emplace(name, fingerprint).second) errors.push_back(name + ": made twice");
        return true;
    }

    // Claims the name first, so a second source for the same file is reported and does not
    // overwrite the first.
    bool write(const std::string& name, const std::vector<uint8_t>& bytes,
               const std::string& fingerprint = "") {
        if (!made_.emplace(name, fingerprint).second) {
            errors.push_back(name + ": made twice");
            return false;
        }
        fs::path path = root_ / name;
        std::vector<uint8_t> old;
        // Identical bytes leave the file and its modification time alone, so tools that go by the
        // time see no change. The new fingerprint is already recorded.
        if (readFile(path, old) && old == bytes) return true;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        // The bytes go to a neighbouring temporary file that is then renamed over the target, so
        // an interrupted write does not leave a half-written file under the real name. The inner
        // block closes the stream before the rename.
        fs::path temp = path;
        temp += ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                errors.push_back(name + ": cannot write");
                return false;
            }
        }
        fs::rename(temp, path, ec);
        if (ec) errors.push_back(name + ": " + ec.message());
        ++written;
        return !ec;
    }
    bool write(const std::string& name, const std::string& text, const std::string& fingerprint = "") {
        return write(name, std::vector<uint8_t>(text.begin(), text.end()), fingerprint);
    }

    // Removes what an earlier run made and this one did not, then records this run's files. After
    // errors nothing is recorded as up to date, so the next run makes everything again.
    void finish(bool failed) {
        // previous_ still holds the old list and made_ this run's names, both kept and written;
        // the difference is what the manifest no longer asks for.
        for (auto& [name, fingerprint] : previous_) {
            if (!made_.count(name)) {
                std::error_code ec;
                fs::remove(root_ / name, ec);
                ++removed;
            }
        }
        std::string list;
        // The names are listed even after a failure, so the next run still knows which files it
        // may remove. Only the fingerprints are left blank.
        for (auto& [name, fingerprint] : made_) list += name + "\t" + (failed ? "" : fingerprint) + "\n";
        std::ofstream(root_ / kListFile, std::ios::trunc) << list;
    }

    std::vector<std::string> errors;
    int written = 0;
    int removed = 0;
    // Each name in made_ was either written or left as it was. The count is printed only after a
    // run without errors.
    int kept() const { return static_cast<int>(made_.size()) - written; }

private:
    fs::path root_;
    std::map<std::string, std::string> previous_;
    std::map<std::string, std::string> made_;
};

// The command line's values. Of these only key may be left out; it goes to the encoding of images
// marked for it and is part of each entry's fingerprint.
struct Options {
    fs::path resources;
    fs::path out;
    int key = 0;
    std::string boldFont;
    std::string regularFont;
};

// Turns an entry's keys into a style. Problems are added to errors and the style is returned
// anyway, so that one run can report several mistakes at once.
ShapeStyle styleOf(const Entry& e, std::vector<std::string>& errors) {
    ShapeStyle s;
    s.shape = e.get("shape", "rect");
    if (!isKnownShape(s.shape)) errors.push_back(e.where + ": unknown shape '" + s.shape + "'");
    // An absent key leaves the colour at its default, opaque white.
    auto color = [&](const char* key, Rgba& out) {
        if (e.has(key) && !parseColor(e.get(key), out)) errors.push_back(e.where + ": bad colour for " + key);
    };
    color("fill", s.fill);
    // The mere presence of fill2 switches the gradient on.
    if (e.has("fill2")) {
        s.gradient = true;
        color("fill2", s.fill2);
    }
    // Without a border key the width stays 0, so bw alone has no effect.
    if (e.has("border")) {
        color("border", s.border);
        s.borderWidth = e.getFloat("bw", 2.f);
    }
    // Negative values ask paintShape for its own proportions.
    s.radius = e.getFloat("r", -1.f);
    s.ringWidth = e.getFloat("ring", -1.f);
    return s;
}

// Paints in layers, each over the last: the shape across the whole image, then the optional mark,
// then the optional caption.
Image renderImage(const Entry& e, TextPainter& text, std::vector<std::string>& errors) {
    Image image(e.width, e.height);
    paintShape(image, 0, 0, static_cast<float>(e.width), static_cast<float>(e.height), styleOf(e, errors));
    if (e.has("mark")) {
        ShapeStyle mark;
        mark.shape = e.get("mark");
        if (!isKnownShape(mark.shape)) errors.push_back(e.where + ": unknown mark '" + mark.shape + "'");
        if (e.has("mc") && !parseColor(e.get("mc"), mark.fill))
            errors.push_back(e.where + ": bad colour for mc");
        // The mark is a square sized by the image's shorter side, and mx and my place its centre
        // as fractions of the image. In a 100x60 image the defaults give a side of 30 centred on
        // (50,30), so the box starts at (35,15).
        float side = e.getFloat("ms", 0.5f) * static_cast<float>(std::min(e.width, e.height));
        float mx = e.getFloat("mx", 0.5f) * e.width, my = e.getFloat("my", 0.5f) * e.height;
        paintShape(image, mx - side / 2, my - side / 2, side, side, mark);
    }
    if (e.has("text")) {
        Rgba color;
        if (e.has("tc") && !parseColor(e.get("tc"), color)) errors.push_back(e.where + ": bad colour for tc");
        std::string caption = e.get("text");
        // An explicit ts is used as it is. Otherwise the caption is fitted to 85% of the width and
        // 70% of the height, at most half the height: a 200x80 image gives a box of 170x56 and a
        // size of up to 40.
        int size = e.has("ts")
                       ? static_cast<int>(e.getFloat("ts", 20))
                       : text.fitSize(caption, e.width * 85 / 100, e.height * 70 / 100, e.height / 2, true);
        text.drawCentered(image, caption, e.width / 2.f, e.getFloat("ty", 0.5f) * e.height, size, true,
                          color);
    }
    return image;
}

// Draws the glyphs side by side in equal cells. The entry's width means one cell on entry and is
// changed to the whole strip, so this may run once per entry, and the fingerprint has to be taken
// before it.
Image renderDigits(Entry& e, TextPainter& text, std::vector<std::string>& errors) {
    std::u32string glyphs = decodeUtf8(e.get("glyphs"));
    std::string first = e.get("first");
    if (glyphs.empty()) errors.push_back(e.where + ": digits need glyphs=");
    if (first.size() != 1) {
        errors.push_back(e.where + ": digits need first=C, one character");
    } else if (first[0] <= '9' && glyphs.size() < static_cast<size_t>('9' - first[0] + 1)) {
        errors.push_back(e.where + ": no cell for every digit from '" + first + "'");
    }
    int cellW = e.width, cellH = e.height;
    // At least one cell, so a missing glyph list, already reported above, still gives an image
    // with a width.
    e.width = cellW * static_cast<int>(std::max<size_t>(glyphs.size(), 1));
    Image image(e.width, cellH);
    Rgba color, border;
    if (e.has("fill") && !parseColor(e.get("fill"), color))
        errors.push_back(e.where + ": bad colour for fill");
    bool outlined = e.has("border") && parseColor(e.get("border"), border);
    bool bold = e.get("bold", "1") != "0";
    int outline = outlined ? static_cast<int>(e.getFloat("bw", 2.f)) : 0;
    // One size for every glyph, so the digits share a baseline and a weight.
    int size = cellH;
    std::vector<std::string> pieces;
    for (char32_t cp : glyphs) {
        // The painter takes UTF-8, so each code point is encoded again as a piece of its own: 0xE9
        // becomes the two bytes C3 A9.
        std::string utf8;
        if (cp < 0x80) {
            utf8 += static_cast<char>(cp);
        } else if (cp < 0x800) {
            utf8 += static_cast<char>(0xC0 | (cp >> 6));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (cp >> 12));
            utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        }
        pieces.push_back(utf8);
        // A space has no ink, so its advance must not shrink the other glyphs.
        if (cp != ' ') {
            // The width leaves one pixel and the outline free on both sides. The height may pass
            // the cell's by 15%, as it is measured from ascender to descender and digits fill only
            // part of that. A 40x60 cell with an outline of 2 gives a box of 34x65, while size
            // itself starts at 60 and cannot grow.
            size = std::min(size, text.fitSize(utf8, cellW - 2 - 2 * outline, cellH * 115 / 100 - 2 * outline,
                                               cellH * 115 / 100, bold));
        }
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        // The centre of cell i: with cells 40 wide, the second glyph is centred on x = 60.
        float cx = cellW * (i + 0.5f), cy = cellH / 2.f;
        if (outlined) {
            // The outline is made by stamping the glyph in the border colour at each whole-pixel
            // offset within a disc, 13 times for a width of 2. The fill is drawn last so that it
            // covers the middle.
            for (int dy = -outline; dy <= outline; ++dy)
                for (int dx = -outline; dx <= outline; ++dx)
                    if (dx * dx + dy * dy <= outline * outline)
                        text.drawCentered(image, pieces[i], cx + dx, cy + dy, size, bold, border);
        }
        text.drawCentered(image, pieces[i], cx, cy, size, bold, color);
    }
    return image;
}

// Picks the format by the name's extension. The optional encoding with the key is applied to the
// finished PNG or JPEG bytes, not to the pixels.
std::vector<uint8_t> imageFile(const std::string& name, const Image& image, bool encoded, int key,
                               std::vector<std::string>& errors) {
    std::string ext = extensionOf(name);
    std::vector<uint8_t> bytes;
    if (ext == "png") {
        bytes = encodePng(image);
    } else if (ext == "jpg") {
        bytes = encodeJpeg(image);
    } else {
        errors.push_back(name + ": an image is .png or .jpg");
        return {};
    }
    if (bytes.empty()) errors.push_back(name + ": encoding failed");
    return encoded ? encodeForHook(std::move(bytes), key) : bytes;
}

// Every regular file under a folder, as paths relative to it, sorted.
std::vector<std::string> filesUnder(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    // A folder that does not exist counts as empty, so the resource folders are optional.
    if (!fs::is_directory(dir, ec)) return out;
    for (auto& item : fs::recursive_directory_iterator(dir)) {
        // Forward slashes keep the names the same on each platform, as they serve as package names
        // and list keys.
        if (item.is_regular_file()) out.push_back(fs::relative(item.path(), dir).generic_string());
    }
    // Directory iteration has no fixed order; sorting makes the order of manifest files and error
    // messages repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Runs the build in order: read the manifest, make the single files, then the sheets, then the
// hand-written data, and finally clean up. Returns 1 if anything was reported and 0 otherwise.
int run(const Options& opt) {
    Manifest manifest;
    for (auto& rel : filesUnder(opt.resources / "manifest")) {
        // Subfolders are searched too, and all the .txt files add their entries to one manifest.
        if (extensionOf(rel) != "txt") continue;
        std::vector<uint8_t> bytes;
        readFile(opt.resources / "manifest" / rel, bytes);
        parseManifest(std::string(bytes.begin(), bytes.end()), "manifest/" + rel, manifest);
    }
    std::vector<std::string> errors = manifest.errors;
    TextPainter text;
    std::string fontError;
    if (!text.open(opt.boldFont, opt.regularFont, fontError)) errors.push_back(fontError);
    // Stops before the package is opened: finishing with a half-read manifest would remove files
    // that are still wanted.
    if (!errors.empty()) {
        for (auto& e : errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
        return 1;
    }

    std::error_code ec;
    fs::create_directories(opt.out, ec);
    Package package(opt.out);
    // What every generated file depends on besides its entry: this tool and the caption fonts.
    const std::string common =
        stamp("/proc/self/exe") + stamp(opt.boldFont) + stamp(opt.regularFont) + std::to_string(opt.key);
    // Covers what an entry's output depends on: the shared stamps, its kind, name, size and keys,
    // and the state of the file named by from. Take it before rendering, because renderDigits
    // changes the width.
    auto fingerprintOf = [&](const Entry& e) {
        std::string text = common + "|" + std::to_string(static_cast<int>(e.kind)) + "|" + e.name + "|" +
                           std::to_string(e.width) + "x" + std::to_string(e.height);
        for (auto& [k, v] : e.keys) text += "|" + k + "=" + v;
        if (e.has("from")) text += "|" + stamp(e.get("from"));
        return digest(text);
    };

    // Frames that belong to a sheet are gathered here and drawn after the loop, once the sheet's
    // full set is known. The pointers refer into manifest.entries, which must not grow from here
    // on.
    std::map<std::string, std::vector<Entry*>> sheetEntries;
    for (Entry& e : manifest.entries) {
        if (!e.sheet.empty()) {
            sheetEntries[e.sheet].push_back(&e);
            continue;
        }
        const std::string fingerprint = fingerprintOf(e);
        // Checked before the switch, so an unchanged entry costs no rendering or encoding.
        if (package.keepIfUnchanged(e.name, fingerprint)) continue;
        switch (e.kind) {
            case Entry::Kind::Image:
            case Entry::Kind::Digits: {
                // Rendering may add errors and still return an image, which is written. The failed
                // run then leaves the fingerprints blank, so the image is made again next time.
                Image image = e.kind == Entry::Kind::Image ? renderImage(e, text, errors)
                                                           : renderDigits(e, text, errors);
                package.write(e.name, imageFile(e.name, image, e.has("encode"), opt.key, errors),
                              fingerprint);
                break;
            }
            case Entry::Kind::Particle: {
                std::string plist, error;
                // Nothing is written on failure. An older file of that name is then not in made_,
                // and finish removes it.
                if (!particlePlist(e, plist, error)) {
                    errors.push_back(e.where + ": " + error);
                } else {
                    package.write(e.name, plist, fingerprint);
                }
                break;
            }
            case Entry::Kind::Sound: {
                std::string kind = e.get("kind");
                if (!isKnownSound(kind)) {
                    errors.push_back(e.where + ": unknown sound kind '" + kind + "'");
                    break;
                }
                const int pitch = static_cast<int>(e.getFloat("pitch", 0.f));
                // Rejects a note without a pitch, another kind with one, and a note outside the
                // range. A pitch of 60.7 has already been cut to 60 at this point.
                if ((kind == "note") != e.has("pitch") || (kind == "note" && (pitch < 1 || pitch > 127))) {
                    errors.push_back(e.where + ": pitch=1..127 goes with kind=note, and only with it");
                    break;
                }
                // Without dur the length is 0, which makes synthesise use the kind's own.
                auto samples = synthesise(kind, e.getFloat("dur", 0.f), pitch);
                std::string ext = extensionOf(e.name);
                if (ext == "wav") {
                    package.write(e.name, encodeWav(samples), fingerprint);
                } else if (ext == "mp3") {
                    auto mp3 = encodeMp3(samples);
                    if (mp3.empty()) errors.push_back(e.where + ": MP3 encoding failed");
                    package.write(e.name, mp3, fingerprint);
                } else {
                    errors.push_back(e.where + ": a sound is .mp3 or .wav");
                }
                break;
            }
            case Entry::Kind::Copy:
            case Entry::Kind::Font: {
                std::vector<uint8_t> source;
                if (!readFile(e.get("from"), source)) {
                    errors.push_back(e.where + ": cannot read " + e.get("from"));
                    break;
                }
                std::string error;
                // Copied files pass through unchanged, while fonts go through fontFile with the
                // chosen face, 0 by default.
                auto bytes = e.kind == Entry::Kind::Copy
                                 ? source
                                 : fontFile(source, static_cast<int>(e.getFloat("face", 0)), error);
                if (bytes.empty()) {
                    errors.push_back(e.where + ": " + error);
                } else {
                    package.write(e.name, bytes, fingerprint);
                }
                break;
            }
        }
    }

    for (auto& [sheet, entries] : sheetEntries) {
        std::string textureName = sheet + ".png", plistName = sheet + ".plist";
        // The sheet's fingerprint joins those of its frames, so one changed, added or removed
        // frame leads to a new texture and plist.
        std::string all = sheet;
        std::set<std::string> names;
        for (Entry* e : entries) {
            all += "|" + fingerprintOf(*e);
            // Frame names become keys of one plist dictionary, so they have to be unique within a
            // sheet.
            if (!names.insert(e->name).second) errors.push_back(e->where + ": frame twice in the sheet");
        }
        const std::string fingerprint = digest(all);
        if (package.keepIfUnchanged(textureName, fingerprint) &&
            package.keepIfUnchanged(plistName, fingerprint)) {
            continue;
        }
        std::vector<Frame> frames;
        for (Entry* e : entries) {
            frames.push_back({e->name, e->kind == Entry::Kind::Image ? renderImage(*e, text, errors)
                                                                     : renderDigits(*e, text, errors)});
        }
        Image texture;
        // Positions are stored in frames here, and the plist below is built from them.
        if (!packFrames(frames, texture)) {
            errors.push_back("sheet " + sheet + ": frames do not fit 4096 x 4096");
            continue;
        }
        // The plist lies beside its texture, so it names the file without folders: sheet "ui/main"
        // gives "main.png".
        std::string baseName = fs::path(textureName).filename().string();
        package.write(textureName, imageFile(textureName, texture, false, opt.key, errors), fingerprint);
        package.write(plistName, sheetPlist(frames, baseName, texture.width, texture.height), fingerprint);
    }

    // Hand-written files carry no fingerprint, so they are read on each run and compared byte by
    // byte in write.
    for (auto& rel : filesUnder(opt.resources / "files")) {
        std::vector<uint8_t> bytes;
        if (readFile(opt.resources / "files" / rel, bytes)) package.write(rel, bytes);
    }
    auto encodable = filesUnder(opt.resources / "encode");
    // These keep their relative names as well, so a path present under both files and encode is
    // reported as made twice.
    for (auto& rel : encodable) {
        std::vector<uint8_t> bytes;
        if (!readFile(opt.resources / "encode" / rel, bytes)) continue;
        package.write(rel, encodeGameData(std::string(bytes.begin(), bytes.end())));
    }

    // The package's own errors have to be merged before finish, which needs to know whether the
    // run failed as a whole.
    errors.insert(errors.end(), package.errors.begin(), package.errors.end());
    package.finish(!errors.empty());
    for (auto& e : errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
    if (!errors.empty()) return 1;
    std::printf("assetgen: %zu entries, %zu sheets; %d files written, %d unchanged, %d removed\n",
                manifest.entries.size(), sheetEntries.size(), package.written, package.kept(),
                package.removed);
    return 0;
}

}  // namespace

// Returns 2 for a bad command line; otherwise the result of run, 1 for a failed build and 0 for
// success.
int main(int argc, char** argv) {
    Options opt;
    // Options come in pairs of flag and value. A last flag without a value is not looked at, and
    // the check below reports it if it was a required one.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--resources") {
            opt.resources = value;
        } else if (flag == "--out") {
            opt.out = value;
        } else if (flag == "--key") {
            // Base 0 accepts the C notations, so 0x1F is 31 and 010 is 8. Text that is not a
            // number gives 0.
            opt.key = static_cast<int>(std::strtol(value.c_str(), nullptr, 0));
        } else if (flag == "--bold-font") {
            opt.boldFont = value;
        } else if (flag == "--regular-font") {
            opt.regularFont = value;
        } else {
            std::fprintf(stderr, "assetgen: unknown option %s\n", flag.c_str());
            return 2;
        }
    }
    // The key is not checked here: left out, it stays 0.
    if (opt.resources.empty() || opt.out.empty() || opt.boldFont.empty() || opt.regularFont.empty()) {
        std::fprintf(
            stderr, "usage: assetgen --resources DIR --out DIR --key N --bold-font TTF --regular-font TTF\n");
        return 2;
    }
    return run(opt);
}
