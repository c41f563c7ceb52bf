/*
 * Keeps the single back surface from its creation to the hand-over of its pixels to the platform.
 * InitDisplay must come first, since without a surface locking does nothing and presenting returns
 * 0. A frame then goes through lock, writes via frame_buffer, unlock and present. A non-null
 * frame_buffer.pixels is what counts as locked here.
 */
#include "display/display.h"
#include "platform/platform.h"

FrameBuffer frame_buffer{nullptr, 0};
ClipRect clip_rect{0, 0, 640, 480};
DisplayState display_state{640, 480, 16, 16, 0, nullptr, Rect{0, 0, 640, 480}};

int InitDisplay(int32_t width, int32_t height, int32_t bpp, int32_t windowed) {
    if (width <= 0 || height <= 0) return 0;
    // A second set-up replaces the first one's back surface.
    UnlockBackBuffer();
    // Comes after the unlock, or frame_buffer would still point into the freed pixels.
    ReleaseSurface(display_state.back_surface);
    display_state.back_surface = nullptr;

    display_state.display_bpp = bpp;
    display_state.width = width;
    display_state.height = height;
    display_state.windowed = windowed;

    const Platform* platform = CurrentPlatform();
    display_state.pixel_bits = platform ? platform->PixelBits() : 16;
    // Any depth but 15 packs as 565, including the 16 assumed when there is no platform.
    PackRgb = display_state.pixel_bits == 15 ? PackRgb555 : PackRgb565;

    display_state.back_surface =
        CreateOffscreenSurface(width, height, SURFACE_CAPS_SYSTEM_MEMORY, 0);
    FillSurface(display_state.back_surface, 0, nullptr);

    clip_rect = ClipRect{0, 0, width, height};
    if (display_state.back_surface) display_state.back_surface->clip = Rect{0, 0, width, height};

    display_state.source_rect = Rect{0, 0, width, height};
    return 1;
}

int ReleaseDisplay() {
    UnlockBackBuffer();
    ReleaseSurface(display_state.back_surface);
    display_state.back_surface = nullptr;
    return 1;
}

// Locks do not nest: a second call changes nothing, and one unlock ends both.
void LockBackBuffer() {
    Surface* back = display_state.back_surface;
    if (frame_buffer.pixels || !back) return;
    back->locked = true;
    frame_buffer.pixels = back->pixels.data();
    frame_buffer.pitch = back->pitch;
}

int UnlockBackBuffer() {
    if (!frame_buffer.pixels) return 0;
    if (display_state.back_surface) display_state.back_surface->locked = false;
    frame_buffer.pixels = nullptr;
    frame_buffer.pitch = 0;
    return 1;
}

int PresentFrame() {
    // A locked frame is refused, so unlock before presenting.
    if (frame_buffer.pixels) return 0;
    const Surface* back = display_state.back_surface;
    Platform* platform = CurrentPlatform();
    if (!back || !platform) return 0;
    // The pitch is in bytes: 1280 for a 640-pixel row.
    return platform->Present(back->pixels.data(), back->pitch, display_state.width,
                             display_state.height)
               ? 1
               : 0;
}
