#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/services/Plist.h"

namespace engine {

// Our shape-file format: a plist naming bodies drawn over images.
//
//   <dict>
//     <key>bodies</key>
//     <dict>
//       <key>obstacle_7</key>            the body's name
//       <dict>
//         <key>size</key>   <string>{240,240}</string>   the image's size in points
//         <key>anchor</key> <string>{0.5,0.5}</string>   where the body's origin sits, in fractions
//                                                        of the size (a sprite's anchor)
//         <key>polygons</key>                            convex outlines, corners in image points
//         <array>                                        from the bottom-left corner, y up
//           <array><string>{0,0}</string><string>{240,0}</string><string>{120,240}</string></array>
//         </array>
//       </dict>
//     </dict>
//   </dict>
struct ShapeFileBody {
    std::string name;
    Size size;
    Vec2 anchor;
    std::vector<std::vector<Vec2>> polygons;
};

struct ShapeFile {
    static constexpr size_t kMaxBodies = 1024;
    static constexpr size_t kMaxPolygons = 256;
    static constexpr size_t kMaxCorners = 64;

    // Reads a parsed shape file. Anything malformed rejects the whole file: false, with a message
    // naming the body and polygon at fault in `error`.
    static bool read(const PlistValue& root, std::vector<ShapeFileBody>& bodies, std::string& error);
};

}  // namespace engine
