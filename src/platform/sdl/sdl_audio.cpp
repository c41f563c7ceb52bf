#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/sdl/sdl_platform.h"

namespace {
constexpr int kChannels = 2;
constexpr int kChunkFrames = 2048;
}  // namespace

bool SdlPlatform::MixerOpen(int frequency) {
    if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) != 0) return false;
    mixer_open_ = true;
    return true;
}

bool SdlPlatform::OpenAudio(int frequency) {
    CloseAudio();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // an earlier silent fallback no longer holds
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audio_ready_ = true;
    Mix_Init(MIX_INIT_MP3);
    return MixerOpen(frequency);
}

bool SdlPlatform::OpenSilentAudio(int frequency) {
    CloseAudio();
    // SDL does not fall back to a silent device by itself; this one wins over
    // an SDL_AUDIODRIVER the user set.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audio_ready_ = true;
    Mix_Init(MIX_INIT_MP3);
    return MixerOpen(frequency);
}

bool SdlPlatform::PlayMusicFile(const char* path) {
    if (!mixer_open_ || !path) return false;
    StopMusic();
    music_ = Mix_LoadMUS(path);
    if (!music_) return false;
    return Mix_PlayMusic(music_, 0) == 0;  // once, from the start
}

void SdlPlatform::StopMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlPlatform::CloseAudio() {
    StopMusic();
    if (mixer_open_) Mix_CloseAudio();
    mixer_open_ = false;
    if (audio_ready_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    audio_ready_ = false;
}
