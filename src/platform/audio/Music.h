// SPDX-License-Identifier: MIT
// The music under the game: composed bar by bar as it plays, from notes synthesized once.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// A sequencer that writes the game's music as it goes, so that a whole session never hears
// the same stretch twice:
// - a mood per level band: key, chord progression and tempo (later bands are brighter and
//   faster);
// - drums, bass and a pad whose patterns change every phrase (four bars), in sections of
//   eight bars (sparse, full, driving) with a fill before each new section;
// - a lead melody made afresh every section from a short motif, varied bar by bar;
// - the fever lift (a sixteenth-note arpeggio an octave up, a snare on two and four, busier
//   hi-hats) at a level of its own, in step with the rest.
// Every note is synthesized once at construction; rendering only mixes them. The choices
// come from a generator seeded at construction and drawn on bar starts only, so the same
// seed and the same calls at the same frames give the same samples.
// Note: Render runs on the mixer's thread. The setters may be called from any thread: the
// levels take effect in the next Render (ramped across it, so they never click), a mood at
// the next phrase. Rendering allocates nothing.
class Music {
public:
    static constexpr int SampleRate = 44100;
    // Bars of a phrase and of a section.
    static constexpr int PhraseBars = 4;
    static constexpr int SectionBars = 8;
    // Moods there are; MoodOfLevel gives the one of a level.
    static constexpr int MoodCount = 5;

    explicit Music(std::uint32_t seed);
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    // The mood of a level's band: 0-9, 10-29, 30-59, 60-99, 100 and later.
    static int MoodOfLevel(int levelIndex);
    // Levels (0 .. 1) of the play layer (everything but the lift) and of the fever lift.
    void SetLevels(float play, float lift);
    // The mood to play from the next phrase on (clamped to the moods there are).
    void SetMood(int mood);
    // A paused music writes silence and stays where it is.
    void SetPaused(bool paused);

    // Writes `frames` interleaved stereo frames over `out`.
    void Render(std::int16_t* out, std::size_t frames);
    // Frames written since construction, pauses left out.
    std::uint64_t FramesPlayed() const { return _framesPlayed; }
    // Tempo of the phrase playing now, in beats a minute, and the length of its bars.
    int BeatsPerMinute() const;
    std::uint32_t BarFrames() const { return _barFrames; }

private:
    // Which level scales a note: the play layer or the lift.
    enum class Layer : std::uint8_t { Play, Lift };
    // Voices that cut their own last note when they sound again.
    enum class Group : std::uint8_t { None, Bass, Pad };
    struct Note {
        const std::vector<float>* sound = nullptr;
        std::uint32_t start = 0;  // frame within the bar
        float gain = 0.0f;
        float pan = 0.0f;  // -1 left .. 1 right
        Layer layer = Layer::Play;
        Group group = Group::None;
    };
    struct Voice {
        const std::vector<float>* sound = nullptr;
        std::uint32_t position = 0;
        float left = 0.0f;
        float right = 0.0f;
        Layer layer = Layer::Play;
        Group group = Group::None;
        // Frames left of a fade-out once the voice is cut (0: not cut).
        std::uint32_t fading = 0;
    };
    enum class Section : std::uint8_t { Sparse, Full, Driving };

    void Synthesize();
    void StartBar();
    void StartSection();
    void ComposeMotif();
    void AddNote(const std::vector<float>& sound, int sixteenth, float gain, float pan, Layer layer,
                 Group group = Group::None);
    void AddDrums(bool lastOfSection);
    void AddBass();
    void AddPad();
    void AddLead();
    void AddLift();
    void Trigger(const Note& note);
    float NextUnit();
    int NextInt(int count);
    const std::vector<float>& Tone(const std::array<std::vector<float>, 128>& set, int midi) const;

    // Instruments: drums, and a note per MIDI number for the pitched ones (empty where no
    // mood ever plays it).
    std::vector<float> _kick, _hat, _openHat, _snare, _hiss;
    std::array<std::vector<float>, 128> _bass, _pad, _lead, _arp;

    // The bar being played and its notes, sorted by start.
    static constexpr std::size_t MaxNotes = 192;
    std::array<Note, MaxNotes> _notes{};
    std::size_t _noteCount = 0;
    std::size_t _nextNote = 0;
    std::uint32_t _barFrame = 0;
    std::uint32_t _barFrames = 0;
    std::uint32_t _sixteenthFrames = 0;
    std::uint64_t _bar = 0;
    std::uint64_t _framesPlayed = 0;

    // What the bars are made of, chosen on phrase and section starts.
    int _mood = 0;
    Section _section = Section::Sparse;
    int _drumPattern = 0;
    int _bassPattern = 0;
    // Two bars of eighths: a degree of the mood's pentatonic scale, or -1 for a rest.
    std::array<int, 16> _motif{};
    std::array<int, 16> _variation{};

    static constexpr std::size_t MaxVoices = 48;
    std::array<Voice, MaxVoices> _voices{};

    std::uint32_t _random;
    float _play = 0.0f;
    float _lift = 0.0f;
    std::atomic<float> _playTarget{0.0f};
    std::atomic<float> _liftTarget{0.0f};
    std::atomic<int> _moodWanted{0};
    std::atomic<bool> _paused{false};
};

}  // namespace platform
