/*
 * Opens the desktop output, shows finished frames in it, and serves its events, keyboard, clock,
 * message boxes and cursor. OpenWindow builds window, renderer and texture in that order, each
 * from the one before. Present copies a frame into the texture and draws it in the rectangle
 * FitPicture computes; WarpCursor uses the same rectangle, so pointer and picture agree. The
 * video_ready_ flag means this object holds SDL's video subsystem: events and keys are read only
 * while it is set, and CloseWindow gives the subsystem back. The clock needs no window.
 */
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/sdl/sdl_platform.h"

namespace {

// The pacing wait spins only this last stretch before its mark.
constexpr std::chrono::microseconds kSpinStretch{2000};
// A target further ahead than this is not a frame's wait: spin, don't sleep.
constexpr uint32_t kLongestSleepMs = 1000;

// SDL picks the offscreen or dummy video driver by itself when there is no
// display; that only counts as a display when the user asked for it.
bool IsFallbackDriver(const char* driver) {
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) {
        return false;
    }
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A substring search, because SDL_VIDEODRIVER may hold a list: with "x11,dummy" the dummy
    // driver was asked for, with "x11" or nothing it is a fallback.
    return !asked || std::strstr(asked, driver) == nullptr;
}

// A variable set to an empty text counts as unset.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

// TickCount and WaitTick both measure from this moment, so the ticks begin near 0 and run on when
// the window is closed and opened again.
SdlPlatform::SdlPlatform() : clock_start_(std::chrono::steady_clock::now()) {}

SdlPlatform::~SdlPlatform() {
    CloseAudio();
    CloseWindow();
}

bool SdlPlatform::OpenWindow(const char* title, int width, int height, bool windowed) {
    // The earlier output goes first, so a failed attempt leaves none open.
    CloseWindow();
    last_error_.clear();
    const char* kHowToRunHeadless =
        "to watch it anyway, record it (-record=kestrel.mp4) or run it under xvfb-run -a";
    // Without a Wayland compositor, trying Wayland only prints a complaint
    // about XDG_RUNTIME_DIR; the user's own SDL_VIDEODRIVER still wins.
    if (!IsSet("WAYLAND_DISPLAY")) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,kmsdrm", SDL_HINT_DEFAULT);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const bool no_display_named = !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY");
        last_error_ =
            std::string("no display could be opened (") +
            (no_display_named ? "neither DISPLAY nor WAYLAND_DISPLAY is set" : SDL_GetError()) +
            "); " + kHowToRunHeadless;
        return false;
    }
    // Set before the driver check, so that CloseWindow on the failure paths below also releases
    // the subsystem.
    video_ready_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (IsFallbackDriver(driver)) {
        // The driver's name is copied into the message before CloseWindow shuts down the video
        // subsystem it came from.
        last_error_ = std::string("no display could be opened (SDL fell back to its \"") + driver +
                      "\" video driver; is DISPLAY or WAYLAND_DISPLAY set?); " + kHowToRunHeadless;
        CloseWindow();
        return false;
    }

    width_ = width;
    height_ = height;
    windowed_ = windowed;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // A window stays hidden until renderer and texture exist, so a failure never flashes an empty
    // one. Full screen takes the desktop's size; the picture keeps width x height in the texture.
    const Uint32 flags =
        SDL_WINDOW_ALLOW_HIGHDPI | (windowed ? SDL_WINDOW_HIDDEN : SDL_WINDOW_FULLSCREEN_DESKTOP);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                     width, height);
    }
    // Each step above runs only if the one before it worked, so a null texture stands for a
    // failure of any of the three.
    if (!texture_) {
        last_error_ = std::string("could not open a ") + std::to_string(width) + "x" +
                      std::to_string(height) + " window (" + SDL_GetError() + "); " +
                      kHowToRunHeadless;
        CloseWindow();
        return false;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);

    // A negative index means SDL could not tell the display; the first one is used then. The
    // bounds are preset to the picture's size in case the query fails too.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect bounds{0, 0, width, height};
    SDL_GetDisplayBounds(display, &bounds);
    geometry_ = OutputGeometry{0, 0, bounds.w, bounds.h};
    if (windowed) {
        SDL_ShowWindow(window_);
        // Centre the outer frame on the desktop, as signed halves: a window
        // larger than the desktop overhangs both edges equally.
        int top = 0, left = 0, bottom = 0, right = 0;
        // Asked only after the window is shown, since a window system may not know the frame's
        // widths earlier. If it still cannot tell, the window counts as frameless.
        if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) {
            top = left = bottom = right = 0;
        }
        geometry_.client_offset_x = left;
        geometry_.client_offset_y = top;
        const int outer_w = width + left + right;
        const int outer_h = height + top + bottom;
        // SDL positions the client area, so the left and top borders are added back. With 800x600
        // on 1920x1080 and borders of 2, 30 on top, the outer size is 804x632 and the client lands
        // at (560, 254).
        SDL_SetWindowPosition(window_, bounds.x + (bounds.w - outer_w) / 2 + left,
                              bounds.y + (bounds.h - outer_h) / 2 + top);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    return true;
}

// Destroys children before parents: texture, renderer, window, then the subsystem. Cleared
// pointers and flag make a second call do nothing, which OpenWindow and the destructor rely on.
void SdlPlatform::CloseWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (video_ready_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video_ready_ = false;
}

std::string SdlPlatform::Describe() const {
    if (!window_) return "no window";
    int client_w = 0, client_h = 0, x = 0, y = 0, out_w = 0, out_h = 0;
    SDL_GetWindowSize(window_, &client_w, &client_h);
    SDL_GetWindowPosition(window_, &x, &y);
    // Output pixels, which can outnumber the client area's window coordinates on a high-DPI
    // screen.
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    const PictureRect picture = FitPicture();
    char line[256];
    std::snprintf(line, sizeof line,
                  "SDL video driver %s, %s, client area %dx%d at (%d, %d), renderer %s output "
                  "%dx%d, picture %dx%d at (%d, %d)",
                  SDL_GetCurrentVideoDriver(), windowed_ ? "windowed" : "full screen", client_w,
                  client_h, x, y, info.name ? info.name : "?", out_w, out_h, picture.w, picture.h,
                  picture.x, picture.y);
    return line;
}

void SdlPlatform::ClientSize(int* width, int* height) const {
    *width = 0;
    *height = 0;
    if (window_) SDL_GetWindowSize(window_, width, height);
}

// Tries the full output width first and falls back to the full height if that is too tall. A
// 640x480 frame in 1920x1080 would need height 1440, so it becomes 1440x1080 at (240, 0). The
// products are 64-bit so that large sizes cannot overflow.
SdlPlatform::PictureRect SdlPlatform::FitPicture() const {
    int out_w = width_, out_h = height_;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    // Guards the divisions below; callers get an empty rectangle.
    if (width_ <= 0 || height_ <= 0 || out_w <= 0 || out_h <= 0) return {0, 0, 0, 0};
    // The largest picture of the frame's aspect that fits; bars fill the rest.
    int64_t w = out_w;
    int64_t h = int64_t{height_} * out_w / width_;
    if (h > out_h) {
        h = out_h;
        w = int64_t{width_} * out_h / height_;
    }
    return {static_cast<int>((out_w - w) / 2), static_cast<int>((out_h - h) / 2),
            static_cast<int>(w), static_cast<int>(h)};
}

bool SdlPlatform::Present(const uint16_t* pixels, int pitch_bytes, int width, int height) {
    // The texture's size is fixed when the output opens, so a frame of another size is refused
    // rather than scaled.
    if (!texture_ || !pixels || width != width_ || height != height_) return false;
    if (SDL_UpdateTexture(texture_, nullptr, pixels, pitch_bytes) != 0) return false;
    // Computed anew for each frame, so a resized window takes effect at the next Present without
    // any event handling.
    const PictureRect picture = FitPicture();
    const SDL_Rect dst{picture.x, picture.y, picture.w, picture.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clearing the whole output paints the bars and removes what an earlier frame left there.
    SDL_RenderClear(renderer_);
    if (SDL_RenderCopy(renderer_, texture_, nullptr, &dst) != 0) return false;
    SDL_RenderPresent(renderer_);
    return true;
}

// Takes one event per call, so a caller empties the queue by calling until kNone. Polling also
// refreshes the key state that IsEscapeDown reads.
PlatformEvent SdlPlatform::PollEvent() {
    if (!video_ready_) return PlatformEvent::kNone;
    SDL_Event event;
    if (!SDL_PollEvent(&event)) return PlatformEvent::kNone;
    return event.type == SDL_QUIT ? PlatformEvent::kQuit : PlatformEvent::kOther;
}

// Reads SDL's own key array, which changes only as events are pumped: without PollEvent calls the
// answer goes stale.
bool SdlPlatform::IsEscapeDown() {
    if (!video_ready_) return false;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    return keys && keys[SDL_SCANCODE_ESCAPE] != 0;
}

uint32_t SdlPlatform::TickCount() {
    const auto elapsed = std::chrono::steady_clock::now() - clock_start_;
    // Wraps at 2^32 like the desktop's counter.
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SdlPlatform::WaitTick(uint32_t target) {
    // Sleep through most of the wait and leave the pacing loop only the last
    // stretch to spin: a sleep may end late by the scheduler's whim, the spin
    // ends on the millisecond.
    using std::chrono::milliseconds;
    const auto now = std::chrono::steady_clock::now();
    const int64_t now_ms = std::chrono::duration_cast<milliseconds>(now - clock_start_).count();
    // Unsigned subtraction survives the wrap: target 5 at tick 4294967290 gives 11. A target
    // already passed gives a huge number and returns at once below.
    const uint32_t ahead = target - static_cast<uint32_t>(now_ms);  // as TickCount wraps
    if (ahead == 0 || ahead > kLongestSleepMs) return;
    // Counted from the whole millisecond, not from now: at 100.7 ms with target 110 the wake mark
    // is 108 ms. If the mark has already passed, there is no sleep.
    const auto wake = clock_start_ + milliseconds(now_ms + ahead) - kSpinStretch;
    if (wake > now) std::this_thread::sleep_until(wake);
}

MessageBoxAnswer SdlPlatform::ShowMessageBox(const char* text, const char* caption,
                                             MessageBoxKind kind) {
    const bool question = kind == MessageBoxKind::kYesNo;
    // The one button answers to both Return and Escape.
    const SDL_MessageBoxButtonData ok_buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0,
         "OK"}};
    const SDL_MessageBoxButtonData yes_no_buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"}};
    SDL_MessageBoxData box{};
    box.flags = kind == MessageBoxKind::kOkError ? SDL_MESSAGEBOX_ERROR : 0;
    box.window = window_;
    box.title = caption ? caption : "";
    box.message = text ? text : "";
    box.numbuttons = question ? 2 : 1;
    box.buttons = question ? yes_no_buttons : ok_buttons;
    // Stays -1 if the box is closed without a button; only 1 means Yes, so a question then counts
    // as No.
    int button = -1;
    if (SDL_ShowMessageBox(&box, &button) != 0) {
        button = 0;
        // Without any display the question goes unasked: opening the output
        // will fail next and say why in one line.
        if (question && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"))
            return MessageBoxAnswer::kNo;
        std::fprintf(stderr, "[%s] %s%s\n", box.title, box.message,
                     question ? " (no message box could be shown; answered No)" : "");
    }
    if (!question) return MessageBoxAnswer::kOk;
    return button == 1 ? MessageBoxAnswer::kYes : MessageBoxAnswer::kNo;
}

void SdlPlatform::ShowCursor(bool show) {
    // Hides nest: after two hides the count is -2, and it takes two shows to bring the cursor
    // back. Closing the window does not reset it.
    cursor_count_ += show ? 1 : -1;
    SDL_ShowCursor(cursor_count_ >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

void SdlPlatform::WarpCursor(int x, int y) {
    if (!window_) return;
    if (windowed_) {
        SDL_WarpMouseGlobal(x, y);
        return;
    }
    // Full screen: (x, y) is a picture pixel; window coordinates may be fewer
    // than output pixels on a high-DPI screen.
    const PictureRect picture = FitPicture();
    int window_w = 0, window_h = 0, out_w = 0, out_h = 0;
    SDL_GetWindowSize(window_, &window_w, &window_h);
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    if (out_w <= 0 || out_h <= 0 || width_ <= 0 || height_ <= 0) return;
    // Picture pixel to output pixel, then below to window coordinates. With a 640-wide picture
    // drawn 1440 wide at 240, x = 320 becomes 960; a window 960 wide over 1920 output pixels puts
    // it at 480.
    const int64_t px = picture.x + int64_t{x} * picture.w / width_;
    const int64_t py = picture.y + int64_t{y} * picture.h / height_;
    SDL_WarpMouseInWindow(window_, static_cast<int>(px * window_w / out_w),
                          static_cast<int>(py * window_h / out_h));
}

void SdlPlatform::EnableScreenSaver(bool enable) {
    if (enable) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}
