# Dumps what Debian's mido reads from MIDI files, for the reader's cross-check:
#   T track tick on|off channel key velocity    notes of each track, absolute ticks
#   M track tick microseconds                    tempo events of each track
#   S seconds on|off channel key velocity        notes of the merged song, in seconds
#   W seconds microseconds                       tempo events of the merged song, in seconds
import sys

import mido


def kind(msg):
    if msg.type == "note_on" and msg.velocity > 0:
        return "on"
    return "off"


for path in sys.argv[1:]:
    song = mido.MidiFile(path)
    print("F", path)
    for index, track in enumerate(song.tracks):
        tick = 0
        for msg in track:
            tick += msg.time
            if msg.type in ("note_on", "note_off"):
                print("T", index, tick, kind(msg), msg.channel, msg.note, msg.velocity)
            elif msg.type == "set_tempo":
                print("M", index, tick, msg.tempo)
    seconds = 0.0
    for msg in song:
        seconds += msg.time
        if msg.type in ("note_on", "note_off"):
            print("S", "%.9f" % seconds, kind(msg), msg.channel, msg.note, msg.velocity)
        elif msg.type == "set_tempo":
            print("W", "%.9f" % seconds, msg.tempo)
