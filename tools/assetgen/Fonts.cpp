/*
 * Turns font bytes into a standalone font: a single font passes through unchanged, while one face
 * of a collection is rebuilt from its table directory. Numbers are read and written big-endian,
 * the byte order of the font format. A failure returns an empty vector and puts a message in
 * error.
 */
#include "Fonts.h"

namespace assetgen {

namespace {
uint32_t be32(const std::vector<uint8_t>& d, size_t at) {
    return static_cast<uint32_t>(d[at]) << 24 | static_cast<uint32_t>(d[at + 1]) << 16 |
           static_cast<uint32_t>(d[at + 2]) << 8 | d[at + 3];
}
uint16_t be16(const std::vector<uint8_t>& d, size_t at) {
    return static_cast<uint16_t>(d[at] << 8 | d[at + 1]);
}
void put32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) d[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
}  // namespace

std::vector<uint8_t> fontFile(const std::vector<uint8_t>& source, int face, std::string& error) {
    if (source.size() < 12) {
        error = "not a font";
        return {};
    }
    bool collection = source[0] == 't' && source[1] == 't' && source[2] == 'c' && source[3] == 'f';
    if (!collection) {
        if (face != 0) error = "face given for a single font";
        return face == 0 ? source : std::vector<uint8_t>{};
    }
    uint32_t count = be32(source, 8);
    if (face < 0 || static_cast<uint32_t>(face) >= count || source.size() < 12 + 4 * count) {
        error = "no face " + std::to_string(face) + " in the collection";
        return {};
    }
    size_t header = be32(source, 12 + 4 * static_cast<size_t>(face));
    if (header + 12 > source.size()) {
        error = "broken collection";
        return {};
    }
    uint16_t tables = be16(source, header + 4);
    // The directory is a 12-byte header plus 16 bytes per table, so 10 tables take 172 bytes. The
    // sum is always a multiple of 4, and the first table follows it directly.
    size_t directory = 12 + 16 * static_cast<size_t>(tables);
    if (header + directory > source.size()) {
        error = "broken collection";
        return {};
    }
    // Copy the face's table directory, then each table, 4-byte aligned, with new offsets.
    std::vector<uint8_t> out(source.begin() + static_cast<long>(header),
                             source.begin() + static_cast<long>(header + directory));
    for (uint16_t t = 0; t < tables; ++t) {
        size_t record = 12 + 16 * static_cast<size_t>(t);
        // Both numbers must be read before put32 replaces the offset. The old offset counts from
        // the start of the collection, not of the face, so it indexes source directly.
        uint32_t offset = be32(out, record + 8), length = be32(out, record + 12);
        if (static_cast<size_t>(offset) + length > source.size()) {
            error = "broken table in the collection";
            return {};
        }
        while (out.size() % 4) out.push_back(0);
        // The new offset is the current end of out, so this has to come after the padding and
        // before the insert.
        put32(out, record + 8, static_cast<uint32_t>(out.size()));
        out.insert(out.end(), source.begin() + offset, source.begin() + offset + length);
    }
    while (out.size() % 4) out.push_back(0);
    return out;
}

}  // namespace assetgen
