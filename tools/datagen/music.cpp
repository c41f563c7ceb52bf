// The soundtrack: composed, synthesized, mastered and encoded here.
#include "music.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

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

// Two workers take every other note, each into its own buses, which are then
// summed: a fixed split, so the float sums come out the same on any machine.
music::Buses RenderScore(const music::Score& score) {
    using namespace music;
    Buses first(score.length), second(score.length);
    auto render = [&score](Buses& buses, size_t from) {
        DenormalsOff denormals_off;
        for (size_t i = from; i < score.notes.size(); i += 2) {
            RenderNote(score.notes[i], static_cast<uint32_t>(i + 1), buses);
        }
    };
    std::thread worker([&] { render(second, 1); });
    render(first, 0);
    worker.join();
    auto add = [](std::vector<float>& to, const std::vector<float>& from) {
        for (size_t i = 0; i < to.size(); ++i) to[i] += from[i];
    };
    add(first.dry_l, second.dry_l);
    add(first.dry_r, second.dry_r);
    add(first.duck_l, second.duck_l);
    add(first.duck_r, second.duck_r);
    add(first.reverb, second.reverb);
    add(first.echo, second.echo);
    return first;
}

}  // namespace

bool WriteSoundtrack(const std::string& data_dir) {
    using namespace music;
    const std::filesystem::path dir = std::filesystem::path(data_dir) / "sfx";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "kestrel-datagen: cannot create %s: %s\n", dir.c_str(), error.message().c_str());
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
