#pragma once

#include <cstdint>
#include <string>

// One entry of the world-best list: the challenge id and its world best result.
struct WorldBestRecordModel {
    int32_t type = 0;
    int64_t bestRecord = 0;
};

// One online parameter.
struct OnlineParamModel {
    std::string key;
    std::string value;
};
