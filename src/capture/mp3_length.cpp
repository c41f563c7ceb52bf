/*
 * Adds up the playing time of MPEG audio by walking from frame header to frame header.
 * Mp3FileDurationSeconds loads the whole file and hands it to Mp3DurationSeconds, which skips a
 * leading tag and asks ReadFrameHeader for the samples, rate and length of each frame. The length
 * gives the next position; where no header is found, the walk moves on by one byte.
 */
#include "capture/mp3_length.h"

#include <cstdio>
#include <vector>

namespace {

struct FrameHeader {
    int32_t bytes = 0;
    int32_t samples = 0;
    int32_t sample_rate = 0;
};

// Kilobits per second by bit-rate index, for MPEG-1 and for MPEG-2 / 2.5.
constexpr int32_t kBitrates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},  // layer I
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},     // layer II
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},     // layer III
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}},
};
constexpr int32_t kSampleRates[3] = {44100, 48000, 32000};  // MPEG-1; halved, quartered after

// False for anything that is not a valid frame header (free format included).
bool ReadFrameHeader(const uint8_t* p, FrameHeader* header) {
    // A header starts with 11 set bits: the whole first byte and the top three of the second.
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    const int32_t version = (p[1] >> 3) & 3;  // 0 = 2.5, 2 = 2, 3 = 1
    const int32_t layer = (p[1] >> 1) & 3;    // 1 = III, 2 = II, 3 = I
    const int32_t bitrate_index = p[2] >> 4;
    const int32_t rate_index = (p[2] >> 2) & 3;
    const int32_t padding = (p[2] >> 1) & 1;
    if (version == 1 || layer == 0 || rate_index == 3) return false;
    const bool mpeg1 = version == 3;
    // The layer bits count down, so 3 - layer turns 3 (layer I) into row 0 and 1 (layer III) into
    // row 2.
    const int32_t kbps = kBitrates[mpeg1 ? 0 : 1][3 - layer][bitrate_index];
    if (kbps == 0) return false;
    // The shift divides the MPEG-1 rate: 44100 becomes 22050 for version 2 and 11025 for 2.5.
    header->sample_rate = kSampleRates[rate_index] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const int32_t bps = kbps * 1000;
    if (layer == 3) {  // layer I: 384 samples, 4-byte slots
        header->samples = 384;
        header->bytes = (12 * bps / header->sample_rate + padding) * 4;
    } else if (layer == 2) {
        header->samples = 1152;
        header->bytes = 144 * bps / header->sample_rate + padding;
    } else {
        header->samples = mpeg1 ? 1152 : 576;
        // For MPEG-1 at 128 kbps and 44100 Hz without padding: 144 * 128000 / 44100 = 417 bytes.
        // The factor is samples / 8, hence 72 for 576 samples.
        header->bytes = (mpeg1 ? 144 : 72) * bps / header->sample_rate + padding;
    }
    return header->bytes > 4;
}

}  // namespace

double Mp3DurationSeconds(const uint8_t* data, size_t size) {
    size_t pos = 0;
    if (size >= 10 && data[0] == 'I' && data[1] == 'D' && data[2] == '3') {
        // Synch-safe size: 7 bits per byte, after the 10-byte tag header.
        const size_t tag = (size_t{data[6]} & 0x7F) << 21 | (size_t{data[7]} & 0x7F) << 14 |
                           (size_t{data[8]} & 0x7F) << 7 | (size_t{data[9]} & 0x7F);
        // Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the search starts at 267, or 277 with a
        // footer. A tag that claims more than the file holds ends the loop at once, giving 0.
        pos = 10 + tag + ((data[5] & 0x10) ? 10 : 0);  // footer flag
    }
    double seconds = 0;
    FrameHeader header;
    // Four bytes must remain for a header. A last frame that is cut short still counts in full,
    // and pos may then end beyond size.
    while (pos + 4 <= size) {
        if (ReadFrameHeader(data + pos, &header)) {
            seconds += static_cast<double>(header.samples) / header.sample_rate;
            pos += static_cast<size_t>(header.bytes);
        } else {
            pos += 1;  // resynchronise
        }
    }
    return seconds;
}

double Mp3FileDurationSeconds(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return -1;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return -1;
    return Mp3DurationSeconds(bytes.data(), bytes.size());
}
