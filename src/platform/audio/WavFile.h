// SPDX-License-Identifier: MIT
// WAV files of 16-bit samples: written as they grow, read back whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/OutputFile.h"

namespace platform {

// Writes a 16-bit PCM WAV file block by block; the header's sizes are filled in when
// the file is closed, so a run of any length never keeps its sound in memory. The file
// takes its place only when closed whole: a failed write leaves no file whose header
// claims sound it does not hold.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Creates the file; false (and Error() says why) if it cannot be written.
    bool Open(const std::filesystem::path& path, int sampleRate, int channels);
    // Appends interleaved samples.
    void Write(const std::int16_t* samples, std::size_t count);
    // Fills in the sizes, closes and moves the file into place; false (and Error() says
    // why) if any write failed, and then no file is left.
    bool Close();
    // Closes without keeping anything: the path keeps what it had.
    void Discard() { _file.Abandon(); }
    bool IsOpen() const { return _file.IsOpen(); }
    const std::string& Error() const { return _error; }
    // Sample frames written so far.
    std::uint64_t Frames() const { return _frames; }

private:
    engine::OutputFile _file;
    int _channels = 0;
    int _sampleRate = 0;
    std::uint64_t _frames = 0;
    bool _failed = false;
    std::string _error;
};

// A whole WAV file in memory.
struct WavData {
    int sampleRate = 0;
    int channels = 0;
    // Interleaved samples.
    std::vector<std::int16_t> samples;
    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// Reads a 16-bit PCM WAV file; false with a reason if it is not one.
bool ReadWav(const std::filesystem::path& path, WavData& out, std::string& error);

}  // namespace platform
