/*
 * Feeds two equally long float channels to LAME in chunks and gathers the resulting bytes in
 * memory. The handle has to be configured, initialised, fed and finally flushed in that order.
 */
#include "mp3_encode.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "music_timeline.h"

namespace music {

std::vector<uint8_t> EncodeMp3(const std::vector<float>& left, const std::vector<float>& right) {
    // The deleter closes the encoder on every return below, including the early ones after an
    // error.
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), &lame_close);
    if (!lame || left.size() != right.size()) {
        std::fprintf(stderr, "kestrel-datagen: the MP3 encoder does not start\n");
        return {};
    }
    // The settings take effect in lame_init_params, so they must come before it.
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), 2);
    lame_set_mode(lame.get(), JOINT_STEREO);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_brate(lame.get(), 192);
    lame_set_quality(lame.get(), 7);
    lame_set_bWriteVbrTag(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) {
        std::fprintf(stderr, "kestrel-datagen: the MP3 encoder refuses its settings\n");
        return {};
    }
    std::vector<uint8_t> mp3;
    constexpr int kChunk = 8192;
    // LAME's worst case for one call is 1.25 times the samples plus 7200 bytes, here 8192 + 2048 +
    // 7200 = 17440.
    std::vector<unsigned char> buffer(static_cast<size_t>(kChunk + kChunk / 4 + 7200));
    const size_t total = left.size();
    for (size_t at = 0; at < total; at += kChunk) {
        const int count = static_cast<int>(std::min<size_t>(kChunk, total - at));
        const int bytes =
            lame_encode_buffer_ieee_float(lame.get(), left.data() + at, right.data() + at, count,
                                          buffer.data(), static_cast<int>(buffer.size()));
        if (bytes < 0) {
            std::fprintf(stderr, "kestrel-datagen: MP3 encoding failed (%d)\n", bytes);
            return {};
        }
        mp3.insert(mp3.end(), buffer.begin(), buffer.begin() + bytes);
    }
    // The encoder holds back samples until a frame is full; without the flush the end of the piece
    // would be lost.
    const int bytes = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (bytes < 0) {
        std::fprintf(stderr, "kestrel-datagen: MP3 encoding failed at the end (%d)\n", bytes);
        return {};
    }
    mp3.insert(mp3.end(), buffer.begin(), buffer.begin() + bytes);
    return mp3;
}

}  // namespace music
