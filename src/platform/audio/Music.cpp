// SPDX-License-Identifier: MIT
// The game's music: its moods, its instruments, and the sequencer that composes bar by bar.
#include "platform/audio/Music.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/Synth.h"

namespace platform {

namespace {

// A level band's music: tempo, four chords of three notes (in the pad's octave), the bass
// root under each, and the pentatonic scale the lead sings in (pitch classes, 0 = C).
struct Mood {
    int beatsPerMinute;
    int chords[4][3];
    int bassRoots[4];
    int scale[5];
};

// From the first levels' calm A minor to the late levels' bright, quick G major; each
// band a key and a progression of its own.
constexpr Mood Moods[Music::MoodCount] = {
    {120, {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}}, {45, 41, 48, 43}, {9, 0, 2, 4, 7}},   // Am F C G
    {124, {{55, 60, 64}, {55, 59, 62}, {57, 60, 64}, {57, 60, 65}}, {48, 43, 45, 41}, {0, 2, 4, 7, 9}},   // C G Am F
    {128, {{57, 62, 65}, {58, 62, 65}, {57, 60, 65}, {55, 60, 64}}, {38, 46, 41, 48}, {2, 5, 7, 9, 0}},   // Dm Bb F C
    {132, {{55, 59, 64}, {55, 60, 64}, {55, 59, 62}, {57, 62, 66}}, {40, 48, 43, 50}, {4, 7, 9, 11, 2}},  // Em C G D
    {136, {{55, 59, 62}, {57, 62, 66}, {55, 59, 64}, {55, 60, 64}}, {43, 50, 40, 48}, {7, 9, 11, 2, 4}},  // G D Em C
};

// The lead's range: the scale's notes between these, low to high, are its degrees.
constexpr int LeadLow = 67;   // G4
constexpr int LeadHigh = 86;  // D6
// The slowest bar, which the pad's notes last.
constexpr float LongestBarSeconds = 4.0f * 60.0f / 120.0f;
// Fade of a cut voice: short enough to keep time, long enough not to click.
constexpr std::uint32_t CutFrames = 220;

// Levels of the parts against each other, and of the whole: the music sits under the
// effects, its loudest bars near a third of full scale before the mixer's music level.
constexpr float KickGain = 0.85f;
constexpr float HatGain = 0.20f;
constexpr float SnareGain = 0.45f;
constexpr float BassGain = 0.38f;
constexpr float PadGain = 0.075f;
constexpr float LeadGain = 0.16f;
constexpr float ArpGain = 0.12f;
constexpr float MasterGain = 0.36f;

std::vector<float> Take(const Synth& synth) { return synth.Samples(); }

bool InChord(int midi, const int (&chord)[3]) {
    for (int note : chord)
        if ((midi - note) % 12 == 0) return true;
    return false;
}

// The lead's notes for a mood: every note of its scale in the lead's range, low to high.
int LeadNotes(const Mood& mood, int (&notes)[16]) {
    int count = 0;
    for (int midi = LeadLow; midi <= LeadHigh && count < 16; ++midi)
        for (int pc : mood.scale)
            if (midi % 12 == pc) notes[count++] = midi;
    return count;
}

}  // namespace

Music::Music(std::uint32_t seed) : _random(seed * 2654435761u + 0x9e3779b9u) {
    if (_random == 0) _random = 1;
    Synthesize();
    StartSection();
}

int Music::MoodOfLevel(int levelIndex) {
    if (levelIndex < 10) return 0;
    if (levelIndex < 30) return 1;
    if (levelIndex < 60) return 2;
    if (levelIndex < 100) return 3;
    return 4;
}

void Music::SetLevels(float play, float lift) {
    _playTarget.store(std::clamp(play, 0.0f, 1.0f), std::memory_order_relaxed);
    _liftTarget.store(std::clamp(lift, 0.0f, 1.0f), std::memory_order_relaxed);
}

void Music::SetMood(int mood) { _moodWanted.store(std::clamp(mood, 0, MoodCount - 1), std::memory_order_relaxed); }

void Music::SetPaused(bool paused) { _paused.store(paused, std::memory_order_relaxed); }

int Music::BeatsPerMinute() const { return Moods[_mood].beatsPerMinute; }

const std::vector<float>& Music::Tone(const std::array<std::vector<float>, 128>& set, int midi) const {
    return set[static_cast<std::size_t>(std::clamp(midi, 0, 127))];
}

// Every note any mood plays, once.
void Music::Synthesize() {
    const int rate = SampleRate;
    {
        Synth s(rate, 0.22f, 61u);
        s.AddTone(0.0f, 0.22f, 140.0f, 42.0f, Wave::Sine, 1.0f, {0.001f, 0.07f});
        _kick = Take(s);
    }
    {
        Synth s(rate, 0.07f, 62u);
        s.AddHiss(0.0f, 0.07f, 1.0f, 6000.0f, {0.001f, 0.015f});
        _hat = Take(s);
    }
    {
        Synth s(rate, 0.3f, 63u);
        s.AddHiss(0.0f, 0.3f, 0.8f, 5000.0f, {0.002f, 0.09f});
        _openHat = Take(s);
    }
    {
        Synth s(rate, 0.18f, 64u);
        s.AddNoise(0.0f, 0.18f, 1.0f, 6000.0f, 2500.0f, {0.001f, 0.045f});
        s.AddTone(0.0f, 0.1f, 230.0f, 180.0f, Wave::Triangle, 0.7f, {0.001f, 0.03f});
        _snare = Take(s);
    }
    {
        Synth s(rate, 0.035f, 65u);
        s.AddHiss(0.0f, 0.035f, 1.0f, 8000.0f, {0.001f, 0.008f});
        _hiss = Take(s);
    }
    for (const Mood& mood : Moods) {
        for (int bar = 0; bar < 4; ++bar) {
            const int root = mood.bassRoots[bar];
            for (int note : {root, root + 7, root + 12}) {
                auto& sound = _bass[static_cast<std::size_t>(note)];
                if (!sound.empty()) continue;
                const float hz = Synth::NoteHz(static_cast<float>(note));
                Synth s(rate, 0.5f, 70u);
                s.AddTone(0.0f, 0.5f, hz, hz, Wave::Triangle, 1.0f, {0.004f, 0.12f}, 2);
                sound = Take(s);
            }
            for (int note : mood.chords[bar]) {
                auto& pad = _pad[static_cast<std::size_t>(note)];
                if (pad.empty()) {
                    const float hz = Synth::NoteHz(static_cast<float>(note));
                    Synth s(rate, LongestBarSeconds, 71u);
                    s.AddTone(0.0f, LongestBarSeconds, hz, hz, Wave::Sine, 1.0f, {0.15f, 1.2f}, 2);
                    pad = Take(s);
                }
                for (int up : {note + 12, note + 24}) {
                    auto& arp = _arp[static_cast<std::size_t>(up)];
                    if (!arp.empty()) continue;
                    const float hz = Synth::NoteHz(static_cast<float>(up));
                    Synth s(rate, 0.14f, 72u);
                    s.AddTone(0.0f, 0.14f, hz, hz, Wave::Square, 1.0f, {0.002f, 0.05f});
                    arp = Take(s);
                }
            }
        }
    }
    // The lead: a soft bell (sine with two harmonics), chromatic over its range because a
    // strong beat moves it onto the chord's nearest note.
    for (int note = LeadLow - 2; note <= LeadHigh + 2; ++note) {
        const float hz = Synth::NoteHz(static_cast<float>(note));
        Synth s(rate, 0.6f, 73u);
        s.AddTone(0.0f, 0.6f, hz, hz, Wave::Sine, 1.0f, {0.004f, 0.16f}, 3);
        _lead[static_cast<std::size_t>(note)] = Take(s);
    }
}

float Music::NextUnit() {
    // xorshift32: small, fast and the same everywhere.
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    return static_cast<float>(_random >> 8) / static_cast<float>(1u << 24);
}

int Music::NextInt(int count) { return std::min(count - 1, static_cast<int>(NextUnit() * static_cast<float>(count))); }

// A new section: what kind, and a new motif for its lead. The first is sparse, an intro.
void Music::StartSection() {
    if (_bar == 0) {
        _section = Section::Sparse;
    } else {
        const float pick = NextUnit();
        _section = pick < 0.25f ? Section::Sparse : pick < 0.7f ? Section::Full : Section::Driving;
    }
    ComposeMotif();
}

// Two bars of eighths, walking the scale in small steps, busier on the beats.
void Music::ComposeMotif() {
    int notes[16];
    const int count = LeadNotes(Moods[_mood], notes);
    int degree = count / 2 + NextInt(3) - 1;
    for (std::size_t slot = 0; slot < _motif.size(); ++slot) {
        const bool onBeat = slot % 2 == 0;
        const float chance = slot % 4 == 0 ? 0.85f : onBeat ? 0.6f : 0.35f;
        if (NextUnit() >= chance) {
            _motif[slot] = -1;
            continue;
        }
        degree = std::clamp(degree + NextInt(5) - 2, 0, count - 1);
        _motif[slot] = degree;
    }
    _variation = _motif;
}

void Music::AddNote(const std::vector<float>& sound, int sixteenth, float gain, float pan, Layer layer, Group group) {
    if (sound.empty() || _noteCount == MaxNotes) return;
    Note& note = _notes[_noteCount++];
    note.sound = &sound;
    note.start = static_cast<std::uint32_t>(sixteenth) * _sixteenthFrames;
    note.gain = gain;
    note.pan = pan;
    note.layer = layer;
    note.group = group;
}

void Music::AddDrums(bool lastOfSection) {
    // Kicks by sixteenth: four on the floor; a push on the "and" of two; halves with a pickup.
    static constexpr int Kicks[3][16] = {{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0},
                                         {1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0},
                                         {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0}};
    const bool sparse = _section == Section::Sparse;
    for (int i = 0; i < 16; ++i) {
        const bool kick = sparse ? i % 8 == 0 : Kicks[_drumPattern][i] == 1;
        if (kick) AddNote(_kick, i, KickGain * (i == 0 ? 1.0f : 0.9f), 0.0f, Layer::Play);
        // Hi-hats: off-beats, every eighth in the busier patterns; each hit a little
        // louder or softer than the last, as a hand plays them.
        const bool offBeat = i % 4 == 2;
        const bool eighth = i % 2 == 0;
        const bool hat = sparse ? offBeat : (_drumPattern == 0 ? offBeat : eighth);
        if (hat) {
            const float accent = offBeat ? 1.0f : 0.6f;
            const float hand = 0.85f + 0.3f * NextUnit();
            const bool open = !sparse && _drumPattern == 2 && i == 14;
            AddNote(open ? _openHat : _hat, i, HatGain * accent * hand, 0.3f, Layer::Play);
        }
        if (_section == Section::Driving && i % 2 == 1) AddNote(_hat, i, HatGain * 0.35f * (0.8f + 0.4f * NextUnit()), -0.3f, Layer::Play);
    }
    if (!sparse) {
        for (int i : {4, 12}) AddNote(_snare, i, SnareGain * (0.9f + 0.2f * NextUnit()), -0.1f, Layer::Play);
    }
    // A fill into the next section: a snare roll rising through the last beat.
    if (lastOfSection && !sparse) {
        for (int i = 13; i < 16; ++i) AddNote(_snare, i, SnareGain * (0.5f + 0.2f * static_cast<float>(i - 12)), -0.1f, Layer::Play);
    }
}

void Music::AddBass() {
    const Mood& mood = Moods[_mood];
    const int root = mood.bassRoots[_bar % 4];
    // Bass lines by sixteenth: the note's offset from the root, or -1 for none.
    static constexpr int Lines[3][16] = {{0, -1, 0, -1, 0, -1, 12, -1, 0, -1, 0, -1, 0, -1, 12, -1},
                                         {0, -1, -1, -1, -1, -1, 7, -1, 0, -1, -1, -1, 12, -1, 7, -1},
                                         {0, -1, -1, 0, -1, -1, 7, -1, 0, -1, -1, 12, -1, -1, 7, -1}};
    const int line = _section == Section::Sparse ? 1 : _bassPattern;
    for (int i = 0; i < 16; ++i) {
        const int offset = Lines[line][i];
        if (offset < 0) continue;
        AddNote(Tone(_bass, root + offset), i, BassGain * (i % 4 == 0 ? 1.0f : 0.85f), 0.0f, Layer::Play, Group::Bass);
    }
}

void Music::AddPad() {
    const int(&chord)[3] = Moods[_mood].chords[_bar % 4];
    const float gain = _section == Section::Driving ? PadGain * 0.7f : PadGain;
    float pan = -0.4f;
    for (int note : chord) {
        AddNote(Tone(_pad, note), 0, gain, pan, Layer::Play, Group::Pad);
        pan += 0.4f;
    }
}

// The lead plays its motif, varied: the section's third and fourth bars change one note
// each, its fifth and sixth play the motif again, and its last two answer with new notes
// that come home to the chord. Notes on the beat move to the chord's nearest note.
void Music::AddLead() {
    if (_section == Section::Sparse) return;
    const Mood& mood = Moods[_mood];
    int notes[16];
    const int count = LeadNotes(mood, notes);
    const int sectionBar = static_cast<int>(_bar % SectionBars);
    const int half = sectionBar % 2;
    if (sectionBar == 2 || sectionBar == 3) {
        const std::size_t slot = static_cast<std::size_t>(half * 8 + NextInt(8));
        if (_variation[slot] >= 0) _variation[slot] = std::clamp(_variation[slot] + NextInt(3) - 1, 0, count - 1);
    } else if (sectionBar == 4) {
        _variation = _motif;
    } else if (sectionBar == 6) {
        for (std::size_t slot = 0; slot < _variation.size(); ++slot)
            if (NextUnit() < 0.5f && _variation[slot] >= 0)
                _variation[slot] = std::clamp(_variation[slot] + NextInt(5) - 2, 0, count - 1);
    }
    const int(&chord)[3] = mood.chords[_bar % 4];
    for (int eighth = 0; eighth < 8; ++eighth) {
        const int degree = _variation[static_cast<std::size_t>(half * 8 + eighth)];
        if (degree < 0) continue;
        int midi = notes[degree];
        if (eighth % 2 == 0 && !InChord(midi, chord)) {
            for (int step = 1; step < 4; ++step) {
                if (InChord(midi - step, chord)) {
                    midi -= step;
                    break;
                }
                if (InChord(midi + step, chord)) {
                    midi += step;
                    break;
                }
            }
        }
        const float accent = eighth % 4 == 0 ? 1.0f : 0.8f;
        const float hand = 0.9f + 0.2f * NextUnit();
        AddNote(Tone(_lead, midi), eighth * 2, LeadGain * accent * hand, 0.2f, Layer::Play);
    }
}

// Fever's lift: the chord climbing in sixteenths an octave up, a hiss on each, a snare on
// two and four.
void Music::AddLift() {
    const int(&chord)[3] = Moods[_mood].chords[_bar % 4];
    for (int i = 0; i < 16; ++i) {
        const int k = i % 4;
        const int note = (k == 3 ? chord[0] + 12 : chord[k]) + 12;
        AddNote(Tone(_arp, note), i, ArpGain, (k - 1.5f) * 0.3f, Layer::Lift);
        AddNote(_hiss, i, HatGain * 0.4f, 0.4f, Layer::Lift);
    }
    for (int i : {4, 12}) AddNote(_snare, i, SnareGain * 0.8f, 0.1f, Layer::Lift);
}

void Music::StartBar() {
    if (_bar % PhraseBars == 0) {
        _mood = _moodWanted.load(std::memory_order_relaxed);
        const float barSeconds = 4.0f * 60.0f / static_cast<float>(Moods[_mood].beatsPerMinute);
        _sixteenthFrames = static_cast<std::uint32_t>(std::lround(barSeconds / 16.0f * SampleRate));
        _barFrames = _sixteenthFrames * 16;
        _drumPattern = NextInt(3);
        _bassPattern = NextInt(3);
    }
    if (_bar % SectionBars == 0 && _bar != 0) StartSection();
    _noteCount = 0;
    _nextNote = 0;
    const bool lastOfSection = _bar % SectionBars == SectionBars - 1;
    AddDrums(lastOfSection);
    AddBass();
    AddPad();
    AddLead();
    AddLift();
    std::stable_sort(_notes.begin(), _notes.begin() + static_cast<std::ptrdiff_t>(_noteCount),
                     [](const Note& a, const Note& b) { return a.start < b.start; });
}

void Music::Trigger(const Note& note) {
    // A bass note or a new chord cuts the last one of its kind.
    if (note.group != Group::None)
        for (Voice& voice : _voices)
            if (voice.sound && voice.group == note.group && voice.fading == 0) voice.fading = CutFrames;
    // A free voice, or else the one that has played longest.
    Voice* chosen = &_voices[0];
    for (Voice& voice : _voices) {
        if (!voice.sound) {
            chosen = &voice;
            break;
        }
        if (voice.position > chosen->position) chosen = &voice;
    }
    chosen->sound = note.sound;
    chosen->position = 0;
    chosen->left = note.gain * std::sqrt(0.5f * (1.0f - note.pan));
    chosen->right = note.gain * std::sqrt(0.5f * (1.0f + note.pan));
    chosen->layer = note.layer;
    chosen->group = note.group;
    chosen->fading = 0;
}

void Music::Render(std::int16_t* out, std::size_t frames) {
    if (_paused.load(std::memory_order_relaxed)) {
        std::fill(out, out + 2 * frames, std::int16_t{0});
        return;
    }
    // The levels move to their targets across this buffer.
    const float playTo = _playTarget.load(std::memory_order_relaxed);
    const float liftTo = _liftTarget.load(std::memory_order_relaxed);
    const float playStep = frames > 0 ? (playTo - _play) / static_cast<float>(frames) : 0.0f;
    const float liftStep = frames > 0 ? (liftTo - _lift) / static_cast<float>(frames) : 0.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        if (_barFrame == 0) StartBar();
        while (_nextNote < _noteCount && _notes[_nextNote].start <= _barFrame) Trigger(_notes[_nextNote++]);
        _play += playStep;
        _lift += liftStep;
        float left = 0.0f;
        float right = 0.0f;
        for (Voice& voice : _voices) {
            if (!voice.sound) continue;
            float value = (*voice.sound)[voice.position] * (voice.layer == Layer::Play ? _play : _lift);
            bool done = ++voice.position >= voice.sound->size();
            // A cut voice fades out and is free again.
            if (voice.fading > 0) {
                value *= static_cast<float>(voice.fading) / static_cast<float>(CutFrames);
                done = done || --voice.fading == 0;
            }
            left += value * voice.left;
            right += value * voice.right;
            if (done) voice.sound = nullptr;
        }
        out[2 * i] = static_cast<std::int16_t>(std::lround(std::clamp(left * MasterGain, -1.0f, 1.0f) * 32767.0f));
        out[2 * i + 1] = static_cast<std::int16_t>(std::lround(std::clamp(right * MasterGain, -1.0f, 1.0f) * 32767.0f));
        if (++_barFrame >= _barFrames) {
            _barFrame = 0;
            ++_bar;
        }
    }
    _play = playTo;
    _lift = liftTo;
    _framesPlayed += frames;
}

}  // namespace platform
