/*
 * Picks lanes for start tiles and note tiles, spreading the notes by name and steering clear of
 * lanes marked as used.
 */
#include "game/TileLanes.h"

#include <climits>
#include <cstdint>

#include "engine/services/Random.h"
#include "song/SongManager.h"

int startTileLane(int laneCount) {
    const int64_t r = engine::Random::randomInt(0, INT_MAX);
    return static_cast<int>((r + 1) % laneCount);
}

int chooseTileLane(LaneMarks& laneUsed, int laneCount, const std::string& noteName, bool avoidOpposite) {
    // In 64 bits, so neither the largest draw nor a note index can overflow.
    const int64_t seed = !noteName.empty() ? int64_t{SongManager::getInstance()->getNoteIndex(noteName)} + 1
                                           : int64_t{engine::Random::randomInt(0, INT_MAX)};
    const int64_t start = seed % laneCount;
    int chosen = static_cast<int>(start);
    // With four lanes, note index 5 gives seed 6 and start 2. If lane 2 is used, lane 3 is next,
    // but avoidOpposite rejects it when lane (3 + 2) % 4 = 1 is used.
    for (int64_t k = 0; k < laneCount; ++k) {
        const auto lane = static_cast<size_t>((start + k) % laneCount);
        if (laneUsed[lane]) continue;
        if (avoidOpposite && laneUsed[static_cast<size_t>((start + k + 2) % laneCount)]) continue;
        chosen = static_cast<int>(lane);
        break;
    }
    laneUsed.fill(false);
    return chosen;
}
