// SPDX-License-Identifier: MIT
// WAV files of 16-bit samples: written as they grow, read back whole.
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

// Streams samples to disk behind a provisional header and parses such files back into memory.
// WavWriter needs Open, then Write, then Close: Open puts down a header with a data size of zero,
// Write counts frames, and Close turns that count into the real sizes before committing. A failed
// write is only remembered in _failed until Close reports it. ReadWav is independent of the writer
// and walks the chunks, so it also accepts files with other chunks around the sound.
constexpr std::size_t HeaderSize = 44;

void Put32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(std::uint8_t* at, std::uint16_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}
std::uint32_t Get32(const std::uint8_t* at) {
    // Each byte is widened before shifting; a plain at[3] << 24 would work on a signed int and
    // could reach its sign bit.
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
std::uint16_t Get16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

std::array<std::uint8_t, HeaderSize> Header(int sampleRate, int channels, std::uint32_t dataBytes) {
    std::array<std::uint8_t, HeaderSize> h{};
    std::memcpy(&h[0], "RIFF", 4);
    // The RIFF size leaves out its own 8 bytes of tag and size: 44 - 8 = 36, plus the samples.
    Put32(&h[4], 36 + dataBytes);
    std::memcpy(&h[8], "WAVEfmt ", 8);
    Put32(&h[16], 16);
    Put16(&h[20], 1);  // integer PCM
    Put16(&h[22], static_cast<std::uint16_t>(channels));
    Put32(&h[24], static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    Put32(&h[28], static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(&h[32], static_cast<std::uint16_t>(channels * 2));
    Put16(&h[34], 16);
    std::memcpy(&h[36], "data", 4);
    Put32(&h[40], dataBytes);
    return h;
}

}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::filesystem::path& path, int sampleRate, int channels) {
    // A file still open is finished and committed first; its error is then cleared so that Error()
    // speaks of the new file.
    Close();
    _error.clear();
    if (!_file.Open(path, _error)) return false;
    _channels = channels;
    _frames = 0;
    _failed = false;
    // The sizes are written again at the end; this header stands for an empty file.
    _sampleRate = sampleRate;
    const auto header = Header(sampleRate, channels, 0);
    if (!_file.Write(header.data(), header.size())) _failed = true;
    return true;
}

void WavWriter::Write(const std::int16_t* samples, std::size_t count) {
    if (!_file.IsOpen() || count == 0) return;
    // WAV is little-endian, as every machine the game runs on.
    if (!_file.Write(samples, count * sizeof(std::int16_t))) _failed = true;
    // The division drops a partial frame, and Close sizes the data from _frames, so `count` should
    // be a multiple of the channel count.
    _frames += count / static_cast<std::size_t>(_channels);
}

bool WavWriter::Close() {
    if (!_file.IsOpen()) return !_failed;
    const std::uint64_t bytes = _frames * static_cast<std::uint64_t>(_channels) * 2;
    // Capped so that the 36 added in Header cannot wrap the 32-bit RIFF size.
    const auto dataBytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, 0xFFFFFFFFu - 36));
    const auto header = Header(_sampleRate, _channels, dataBytes);
    _file.WriteAt(0, header.data(), header.size());
    std::string error;
    if (!_file.Commit(error)) {
        _failed = true;
        _error = error;
    }
    return !_failed;
}

bool ReadWav(const std::filesystem::path& path, WavData& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return false;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVE", 4) != 0) {
        error = path.string() + " is not a WAV file";
        return false;
    }
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = Get32(&bytes[at + 4]);
        const std::size_t body = at + 8;
        // A chunk claiming more than the file holds is cut at the file's end: 1000 bytes claimed
        // with 600 left gives 300 samples.
        const std::size_t end = std::min<std::size_t>(bytes.size(), body + size);
        // A format chunk that is too short or cut off is stepped over like an unknown one, so
        // haveFormat stays false.
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16 && body + 16 <= bytes.size()) {
            if (Get16(&bytes[body]) != 1 || Get16(&bytes[body + 14]) != 16) {
                error = path.string() + " is not 16-bit integer PCM";
                return false;
            }
            out.channels = Get16(&bytes[body + 2]);
            out.sampleRate = static_cast<int>(Get32(&bytes[body + 4]));
            haveFormat = true;
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            if (!haveFormat || out.channels <= 0) {
                error = path.string() + " has its data before its format";
                return false;
            }
            out.samples.resize((end - body) / 2);
            for (std::size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = static_cast<std::int16_t>(Get16(&bytes[body + 2 * i]));
            return true;
        }
        // Chunks are padded to even length: a 5-byte body in a chunk at 36 puts the next one at 36
        // + 8 + 5 + 1 = 50.
        at = body + size + (size & 1u);
    }
    error = path.string() + " has no sound data";
    return false;
}

}  // namespace platform
