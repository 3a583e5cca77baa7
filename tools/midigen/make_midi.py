#!/usr/bin/env python3
"""Writes the small Standard MIDI Files listed in Resources/files/midi/info.json.

Each file is format 1: a tempo track, a melody track and an accompaniment track (the two note
tracks the song converter reads). Run it again after changing a tune; the output is deterministic.
Needs python3-mido (Debian).
"""
import os
import sys

import mido

TICKS = 480  # ticks per quarter note

# Tunes in (MIDI note, length in quarter notes); None is a rest.
TUNES = {
    "twinkle.mid": {
        "bpm": 100,
        "melody": [(60, 1), (60, 1), (67, 1), (67, 1), (69, 1), (69, 1), (67, 2),
                   (65, 1), (65, 1), (64, 1), (64, 1), (62, 1), (62, 1), (60, 2)],
        "second": [((48, 52, 55), 2), ((48, 52, 55), 2), ((53, 57, 60), 2), ((48, 52, 55), 2),
                   ((53, 57, 60), 2), ((48, 52, 55), 2), ((43, 47, 50), 2), ((48, 52, 55), 2)],
    },
    "ode.mid": {
        "bpm": 112,
        "melody": [(64, 1), (64, 1), (65, 1), (67, 1), (67, 1), (65, 1), (64, 1), (62, 1),
                   (60, 1), (60, 1), (62, 1), (64, 1), (64, 1.5), (62, 0.5), (62, 2)],
        "second": [((48,), 1), ((52, 55), 1), ((48,), 1), ((52, 55), 1),
                   ((43,), 1), ((47, 50), 1), ((43,), 1), ((47, 50), 1),
                   ((48,), 1), ((52, 55), 1), ((48,), 1), ((52, 55), 1),
                   ((43,), 1), ((47, 50), 1), ((43,), 2)],
    },
    "frere.mid": {
        "bpm": 120,
        "melody": [(60, 1), (62, 1), (64, 1), (60, 1), (60, 1), (62, 1), (64, 1), (60, 1),
                   (64, 1), (65, 1), (67, 2), (64, 1), (65, 1), (67, 1), None],
        "second": [((48,), 4), ((48,), 4), ((48, 55), 4), ((48, 55), 4)],
    },
}


def note_track(events, name):
    """events: list of (pitch or tuple of pitches or None, quarters)."""
    track = mido.MidiTrack()
    track.append(mido.MetaMessage("track_name", name=name, time=0))
    wait = 0
    for pitches, quarters in events:
        ticks = int(quarters * TICKS)
        if pitches is None:
            wait += ticks
            continue
        if isinstance(pitches, int):
            pitches = (pitches,)
        for i, p in enumerate(pitches):
            track.append(mido.Message("note_on", note=p, velocity=90, time=wait if i == 0 else 0))
            wait = 0
        for i, p in enumerate(pitches):
            track.append(mido.Message("note_off", note=p, velocity=0, time=ticks if i == 0 else 0))
    track.append(mido.MetaMessage("end_of_track", time=wait))
    return track


def main(out_dir):
    for file_name, tune in TUNES.items():
        # The tune tables above give lone notes as (pitch, quarters); rests as (None, quarters).
        melody = [(None, 1) if e is None else e for e in tune["melody"]]
        song = mido.MidiFile(type=1, ticks_per_beat=TICKS)
        tempo = mido.MidiTrack()
        tempo.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(tune["bpm"]), time=0))
        tempo.append(mido.MetaMessage("time_signature", numerator=4, denominator=4, time=0))
        tempo.append(mido.MetaMessage("end_of_track", time=0))
        song.tracks.append(tempo)
        song.tracks.append(note_track(melody, "melody"))
        song.tracks.append(note_track(tune["second"], "accompaniment"))
        song.save(os.path.join(out_dir, file_name))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "Resources", "files", "midi"))
