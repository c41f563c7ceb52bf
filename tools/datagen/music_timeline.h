// The moments of the picture that the music lands on, in frames from the
// demo's first frame and in samples, all known at build time.
#pragma once

#include <array>
#include <cstdint>

#include "demo/messages.h"
#include "timeline.h"

namespace music {

inline constexpr int kSampleRate = 44100;

// 1102.5 samples per frame at 40 frames per second.
constexpr int64_t FrameToSample(int frame) {
    static_assert(kSampleRate * 2 % timeline::kFramesPerSecond == 0);
    return static_cast<int64_t>(frame) * (kSampleRate * 2 / timeline::kFramesPerSecond) / 2;
}

// The scroller of scene B played frame by frame in single precision, with the
// demo's own constants (demo/messages.h): the scene B frame (from 0) on which
// each of its four pages is done.
struct ScrollerPages {
    std::array<int, 4> done{};
};

constexpr ScrollerPages PlayScroller() {
    constexpr int kLast = kScrollLines - 1;
    static_assert(kScrollPagesEnd / kScrollPageStep == 4);
    ScrollerPages pages;
    std::array<float, kScrollLines> phase{};
    int delay = 0, line = 0, page = 0, wait = 0, pages_done = 0;
    for (int frame = 0; frame < 100000; ++frame) {
        if (++delay <= kScrollStartDelay) continue;
        if (phase[static_cast<size_t>(line)] < kSlideInEndPhase) {
            phase[static_cast<size_t>(line)] += kScrollInStep;
        } else if (line < kLast) {
            if (++wait > 0) {
                ++line;
                wait = 0;
            }
        } else {
            for (size_t i = 0; i < kLast; ++i) phase[i] -= kScrollOutStep;
            if (phase[0] < 0.0f) {
                pages.done[static_cast<size_t>(pages_done++)] = frame;
                page += kScrollPageStep;
                line = 0;
                for (size_t i = 0; i < kLast; ++i) phase[i] = 0.0f;
                if (page == kScrollPagesEnd) return pages;
            }
        }
    }
    return pages;
}

inline constexpr ScrollerPages kScrollerPages = PlayScroller();
static_assert(
    kScrollerPages.done[3] == timeline::kScrollerDone,
    "timeline::kScrollerDone must be the frame on which the scroller's last page is done");
static_assert(timeline::kScrollerStart == kScrollStartDelay);

// Section boundaries in frames from the demo's start.
struct Moments {
    int fade_in_end;    // the light fade-in under the title is over
    int scene_b;        // hand-over to scene B
    int scroller;       // the scroller's first line
    int corner_points;  // drawing turns to corner points
    int finale;         // scroller's third page; the break is over
    int last_page;      // the scroller's last page starts
    int last_chord;     // the cadence resolves; the last chord rings and fades
    int silence;        // the fade is down to silence
    int demo_end;       // one past the demo's last frame
};

// The last chord rings for two bars before the picture ends and is silent
// a few frames before the demo quits.
inline constexpr int kLastChordFrames = 160;
inline constexpr int kSilentFrames = 8;

inline constexpr Moments kMoments = {
    timeline::kLightFadeFrames,
    timeline::kSceneAFrames,
    timeline::kSceneAFrames + timeline::kScrollerStart,
    timeline::kSceneAFrames + timeline::kCornerPointsStart,
    timeline::kSceneAFrames + kScrollerPages.done[1] + 1,
    timeline::kSceneAFrames + kScrollerPages.done[2] + 1,
    timeline::kDemoFrames - kLastChordFrames,
    timeline::kDemoFrames - kSilentFrames,
    timeline::kDemoFrames,
};
static_assert(kMoments.fade_in_end < kMoments.scene_b && kMoments.corner_points < kMoments.finale);
static_assert(kMoments.last_page + 24 * 20 < kMoments.last_chord,
              "the last page needs six bars of music");

// The file runs on in silence for this long after the picture, so that the
// start-up delays of decoder and mixer never cut the fade short.
inline constexpr int kTailFrames = timeline::kFramesPerSecond / 2;

}  // namespace music
