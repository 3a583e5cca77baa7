#pragma once

#include <string>

#include "Manifest.h"

namespace assetgen {

// The particle plist of an entry: every key of the documented set, the entry's values over the defaults.
// False with a message when the entry names a key outside the set or a value of the wrong kind.
bool particlePlist(const Entry& entry, std::string& plist, std::string& error);

}  // namespace assetgen
