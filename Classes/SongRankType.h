#pragma once

// Order of a two-tab list.
enum SONG_RANK_TYPE {
    SONG_RANK_DEFAULT = 0,  // every entry, in its default order
    SONG_RANK_LIKE = 1,     // liked entries only
};
