// The soundtrack: composed, synthesized, mastered and encoded here.
#include "music.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "mp3_encode.h"
#include "music_math.h"
#include "music_mix.h"
#include "music_score.h"
#include "synth.h"

namespace {

// Integrated loudness of the master and the ceiling of its sample peaks;
// the encoder's overshoot stays well below -1 dBFS under that ceiling.
constexpr double kTargetLufs = -14.5;
constexpr float kCeilingDb = -2.5f;

// The piece is cut into fixed slices by note start; each slice renders into
// buses of its own, on as many threads as the machine offers, and the slices
// are then summed in their fixed order, so the result is the same on any
// machine and with any number of threads.
music::Buses RenderScore(const music::Score& score) {
    using namespace music;
    constexpr int kSlices = 8;
    const int64_t slice_length = (score.length + kSlices - 1) / kSlices;
    std::vector<std::vector<size_t>> members(kSlices);
    std::vector<int64_t> ends(kSlices, 0);
    for (size_t i = 0; i < score.notes.size(); ++i) {
        const size_t k = static_cast<size_t>(score.notes[i].start / slice_length);
        members[k].push_back(i);
        ends[k] = std::max(ends[k], std::min(score.length, NoteEnd(score.notes[i])));
    }
    std::vector<std::unique_ptr<Buses>> slices(kSlices);
    std::atomic<int> next{0};
    auto work = [&] {
        DenormalsOff denormals_off;
        for (int k = next++; k < kSlices; k = next++) {
            const size_t ks = static_cast<size_t>(k);
            const int64_t first = slice_length * k;
            auto buses = std::make_unique<Buses>(std::max<int64_t>(ends[ks] - first, 1), first);
            for (size_t i : members[ks])
                RenderNote(score.notes[i], static_cast<uint32_t>(i + 1), *buses);
            slices[ks] = std::move(buses);
        }
    };
    const unsigned threads =
        std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(kSlices));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    Buses total(score.length);
    auto add = [](std::vector<float>& to, const std::vector<float>& from, int64_t offset) {
        for (size_t i = 0; i < from.size(); ++i) to[static_cast<size_t>(offset) + i] += from[i];
    };
    for (std::unique_ptr<Buses>& slice : slices) {
        add(total.dry_l, slice->dry_l, slice->offset);
        add(total.dry_r, slice->dry_r, slice->offset);
        add(total.duck_l, slice->duck_l, slice->offset);
        add(total.duck_r, slice->duck_r, slice->offset);
        add(total.reverb, slice->reverb, slice->offset);
        add(total.echo, slice->echo, slice->offset);
        slice.reset();
    }
    return total;
}

}  // namespace

bool WriteSoundtrack(const std::string& data_dir) {
    using namespace music;
    const std::filesystem::path dir = std::filesystem::path(data_dir) / "sfx";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "kestrel-datagen: cannot create %s: %s\n", dir.c_str(),
                     error.message().c_str());
        return false;
    }
    DenormalsOff denormals_off;
    const Score score = ComposeSoundtrack();
    Stereo master;
    {
        Buses buses = RenderScore(score);
        master = MixDown(buses, score.plan);
    }
    MasterToLoudness(master, kTargetLufs, kCeilingDb);
    const std::vector<uint8_t> mp3 = EncodeMp3(master.left, master.right);
    if (mp3.empty()) return false;
    const std::filesystem::path path = dir / "soundtrack.mp3";
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file || std::fwrite(mp3.data(), 1, mp3.size(), file.get()) != mp3.size()) {
        std::fprintf(stderr, "kestrel-datagen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
