#!/usr/bin/env python3
"""Authoring aid for the packaged songs: writes Resources/encode/song/*.data and
Resources/encode/data/song_list.data (readable JSON; the build Base64-encodes them).

Every tune here is a traditional melody or a classical piece whose composer died long ago.
Melodies are written bar by bar in scientific pitch (C4 = middle C) with lengths in tiles
(one tile is one row of the tile field; 0.5 is a half tile, which the feed pairs with the next
half tile into one row). The accompaniment is built from the chord symbols of each bar.

A tune shorter than MIN_CHAPTER_SECONDS at its first speed is played through again within each
chapter. Ids and unlocks come from tunes.ORDER (see unlocks()).

Run:  python3 tools/songgen/write_songs.py      (after editing a tune; the JSON is committed)
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "Resources", "encode")

BASE_BEATS = 32          # beat units in one metronome beat
TILE_UNITS = BASE_BEATS // 2  # a tile lasts half a metronome beat
MIN_CHAPTER_SECONDS = 40
CATALOGUE_VERSION = 2         # raised whenever songs are added

# Note names of the song files by MIDI number (21 = lowest piano key).
_OCTAVE = ["c", "#c", "d", "#d", "e", "f", "#f", "g", "#g", "a", "#a", "b"]


def note_name(midi):
    if midi < 21 or midi > 108:
        raise ValueError("note out of range: %d" % midi)
    octave = midi // 12 - 1          # scientific octave
    pc = _OCTAVE[midi % 12]
    if octave <= 2:                  # upper-case names with a "-" suffix below C3
        name = pc.upper() if not pc.startswith("#") else "#" + pc[1:].upper()
        return name + "-" + str(2 - octave)
    if octave == 3:
        return pc
    return pc + str(octave - 3)


_PC = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi_of(sci):
    """'C#5' -> 73, 'Bb3' -> 58."""
    letter, rest = sci[0], sci[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return (int(rest) + 1) * 12 + _PC[letter] + shift


def duration(tiles):
    """Tile count -> duration letters (sums of powers of two)."""
    units = tiles * TILE_UNITS
    if units <= 0 or units != int(units):
        raise ValueError("length %s is not a whole number of beat units" % tiles)
    units = int(units)
    letters = ""
    for letter, value in zip("GHIJKLMNO", (256, 128, 64, 32, 16, 8, 4, 2, 1)):
        while units >= value:
            letters += letter
            units -= value
    return letters


def token(midis, tiles):
    names = [note_name(m) for m in midis]
    body = names[0] if len(names) == 1 else "(" + "&".join(names) + ")"
    return "%s[%s]" % (body, duration(tiles))


def rest_token(tiles):
    return "O[%s]" % duration(tiles)


# Chords: root plus intervals.
_QUALITY = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
            "maj7": (0, 4, 7, 11), "dim": (0, 3, 6), "sus4": (0, 5, 7)}


def parse_chord(sym):
    root = _PC[sym[0]]
    rest = sym[1:]
    if rest[:1] in ("#", "b"):
        root += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    bass = None
    if "/" in rest:
        rest, slash = rest.split("/")
        bass = midi_of(slash + "2") % 12
    return root % 12, _QUALITY[rest], bass


def voicing(sym, low=52):
    """Bass note (octave 2) and a close chord above `low`."""
    root, intervals, bass = parse_chord(sym)
    bass_pc = root if bass is None else bass
    bass_note = 36 + bass_pc
    tones = sorted(low + ((root + i - low) % 12) for i in intervals)
    return bass_note, tones


def accompaniment(chords, style, beat):
    """chords: list of (symbol, tiles). Returns second-track tokens."""
    out = []
    for sym, tiles in chords:
        if sym == "N":
            out.append(rest_token(tiles))
            continue
        bass, tones = voicing(sym)
        if style == "hold":
            out.append(token([bass] + tones, tiles))
            continue
        beats = []
        left = tiles
        while left > 0:
            step = min(beat, left)
            beats.append(step)
            left -= step
        for i, step in enumerate(beats):
            if style == "oom":
                out.append(token([bass] if i == 0 else tones, step))
            elif style == "arp":
                # bass, then the chord tones one after another, half a beat each
                if i == 0:
                    out.append(token([bass], step))
                else:
                    half = step / 2
                    cycle = tones[1:] + tones[:1]
                    out.append(token([cycle[(2 * i) % len(cycle)]], half))
                    out.append(token([cycle[(2 * i + 1) % len(cycle)]], half))
            elif style == "pedal":
                out.append(token([bass, bass + 12] if i == 0 else [tones[0], tones[-1]], step))
            else:
                raise ValueError(style)
    return out


def parse_melody_bar(text):
    if text.startswith("arp:"):
        n = [midi_of(x) for x in text[4:].split(",")]
        figure = [n[0], n[1], n[2], n[3], n[4], n[2], n[3], n[4]]
        return [(m, 0.5) for m in figure + figure]
    notes = []
    for item in text.split():
        name, _, length = item.partition(":")
        tiles = float(length) if length else 1.0
        notes.append((None if name == "r" else midi_of(name), tiles))
    return notes


def parse_chord_bar(text, bar_tiles):
    items = [c.strip() for c in text.split(",") if c.strip()]
    explicit = [c for c in items if ":" in c]
    if explicit and len(explicit) != len(items):
        raise ValueError("mix of explicit and even chords: " + text)
    if explicit:
        return [(c.split(":")[0], float(c.split(":")[1])) for c in items]
    return [(c, bar_tiles / len(items)) for c in items]


def build_song(tune):
    mel_bars = [b.strip() for b in tune["melody"].strip().split("|") if b.strip()]
    chord_bars = [b.strip() for b in tune["chords"].strip().split("|") if b.strip()]
    if len(mel_bars) != len(chord_bars):
        raise ValueError("%s: %d melody bars, %d chord bars" % (tune["slug"], len(mel_bars), len(chord_bars)))
    bars = []
    for i, (m, c) in enumerate(zip(mel_bars, chord_bars)):
        notes = parse_melody_bar(m)
        length = sum(t for _, t in notes)
        if tune["bar"] and 0 < i < len(mel_bars) - 1 and length != tune["bar"]:
            raise ValueError("%s: bar %d has %s tiles" % (tune["slug"], i + 1, length))
        bars.append((notes, parse_chord_bar(c, length)))
    per = tune.get("bars_per_period", 2)
    # Periods of `per` bars; a bar that opens with a rest stays with the bar before it, whose last
    # note the rest lengthens.
    groups = []
    for bar in bars:
        opens_with_rest = bar[0] and bar[0][0][0] is None
        if groups and (len(groups[-1]) < per or opens_with_rest):
            groups[-1].append(bar)
        else:
            groups.append([bar])
    periods = []
    for group in groups:
        notes = [n for b in group for n in b[0]]
        chords = [c for b in group for c in b[1]]
        # A rest in the melody lengthens the note before it: every tile sounds.
        merged = []
        for midi, tiles in notes:
            if midi is None:
                if not merged:
                    raise ValueError("%s: period starts with a rest" % tune["slug"])
                merged[-1] = (merged[-1][0], merged[-1][1] + tiles)
            else:
                merged.append((midi, tiles))
        for _, tiles in merged:
            if tiles > 8:
                raise ValueError("%s: a tile of %s rows is taller than two screens" % (tune["slug"], tiles))
        main = [token([m], t) for m, t in merged]
        second = accompaniment(chords, tune.get("style", "oom"), tune.get("beat", 1))
        if sum(t for _, t in merged) != sum(t for _, t in chords):
            raise ValueError("%s: period %d melody and chords differ" % (tune["slug"], len(periods) + 1))
        periods.append({"main": ",".join(main), "second": ",".join(second), "_tiles": [t for _, t in merged]})
    # A short tune is played through again until a chapter lasts MIN_CHAPTER_SECONDS at the first
    # speed (a row passes in 30 / bpm seconds).
    rows_once = sum(sum(p["_tiles"]) for p in periods)
    plays = max(1, math.ceil(MIN_CHAPTER_SECONDS * tune["bpm"][0] / 30 / rows_once))
    periods = periods * plays
    if len(periods) > 100:
        raise ValueError("%s: %d periods" % (tune["slug"], len(periods)))
    chapters = []
    for bpm in tune["bpm"]:
        chapters.append({"bpm": bpm, "baseBeats": BASE_BEATS,
                         "periods": [{"main": p["main"], "second": p["second"]} for p in periods]})
    # Score and rows as the tile feed deals them: two half tiles share a row.
    score = rows = 0
    for p in periods:
        tiles = p["_tiles"]
        i = 0
        while i < len(tiles):
            t = tiles[i]
            if t < 1:
                if i + 1 >= len(tiles) or tiles[i + 1] >= 1:
                    raise ValueError("%s: a half tile without a partner" % tune["slug"])
                score += 2
                rows += 2
                i += 2
                continue
            if t != int(t):
                raise ValueError("%s: tile of %s rows leaves a gap" % (tune["slug"], t))
            score += 1 if t <= 1 else math.ceil(t) + 1
            rows += 1
            i += 1
    return {"chapters": chapters}, score * len(tune["bpm"]), rows * len(tune["bpm"])


NAME_KEYS = ["nameEN", "nameCN", "nameTW", "nameFR", "nameIT", "nameDE", "nameES", "nameNL", "nameRU",
             "nameKR", "nameJP", "nameHU", "namePT", "nameAR", "nameNO", "namePL", "nameVN", "nameTH"]


def write_json(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, ensure_ascii=False, indent=2) + "\n")


SIGN_IN_IDS = [88] + list(range(63, 74))  # the songs the daily sign-in gives, in order
SPECIAL_IDS = range(88, 100)               # the last twelve records: gift songs only
VIDEO_IDS = range(83, 87)                  # the songs whose video unlock lasts one run
FREE_IDS = range(0, 12)


def unlocks(order):
    """(lock_type, unlock_val) by id: gift, video and free blocks, then gold and level songs in
    turn, prices rising by 50 from 200 and levels by one every two songs from 2."""
    locks = {}
    gold = level = 0
    for song_id, slug in enumerate(order):
        if slug is None:
            continue
        if song_id in SPECIAL_IDS or song_id in SIGN_IN_IDS:
            locks[song_id] = (4, 0)
        elif song_id in VIDEO_IDS:
            locks[song_id] = (3, 0)
        elif song_id in FREE_IDS:
            locks[song_id] = (0, 0)
        elif (gold + level) % 2 == 0:
            locks[song_id] = (1, 200 + 50 * gold)
            gold += 1
        else:
            locks[song_id] = (2, 2 + level // 2)
            level += 1
    return locks


def main():
    from tunes import TUNES, ORDER  # noqa: E402  (the melodies, one entry per song; ids)
    by_slug = {t["slug"]: t for t in TUNES}
    if len(by_slug) != len(TUNES) or sorted(s for s in ORDER if s) != sorted(by_slug):
        raise ValueError("ORDER must name every tune once")
    locks = unlocks(ORDER)
    catalogue = []
    for song_id, slug in enumerate(ORDER):
        if slug is None:
            continue
        tune = by_slug[slug]
        song, score, tiles = build_song(tune)
        file_name = tune["slug"] + ".data"
        write_json(os.path.join(OUT, "song", file_name), song)
        titles = [t.strip() for t in tune["titles"].split("|")]
        if len(titles) != len(NAME_KEYS):
            raise ValueError("%s: %d titles" % (tune["slug"], len(titles)))
        lock = locks[song_id]
        entry = {"index": len(catalogue) + 1, "id": song_id, "name": file_name,
                 "lock_type": lock[0], "unlock_val": lock[1],
                 "score": score, "tiles": tiles, "new": tune.get("new", False), "hot": tune.get("hot", 0)}
        entry.update(dict(zip(NAME_KEYS, titles)))
        catalogue.append(entry)
    # A song file no entry names would be dead weight in the package.
    for name in os.listdir(os.path.join(OUT, "song")):
        if name not in {e["name"] for e in catalogue}:
            os.remove(os.path.join(OUT, "song", name))
    # The home page marks the song row new while the version differs from the one last seen.
    write_json(os.path.join(OUT, "data", "song_list.data"), {"version": CATALOGUE_VERSION, "song_list": catalogue})
    print("%d songs" % len(catalogue))


if __name__ == "__main__":
    import sys
    sys.path.insert(0, HERE)
    main()
