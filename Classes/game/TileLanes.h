#pragma once

#include <array>
#include <string>

#include "game/BlockRow.h"

// Which lane a row's tile takes, shared by the song field and the arcade fields.

// The lanes the row before used (and, for a start row, its start tile's lane).
using LaneMarks = std::array<bool, BlockRow::kLaneCount>;

// The start tile's lane: one past a random draw, in 64 bits because the draw may be the largest int.
int startTileLane(int laneCount);

// A note's lane: from its note index + 1 (a random draw when it has no name), modulo the lanes, the
// first lane the row before left free and, when asked, not opposite a used one; with none, the
// first. Clears the marks for the next row.
int chooseTileLane(LaneMarks& laneUsed, int laneCount, const std::string& noteName, bool avoidOpposite);
