// Bitmap fonts: sprites of 256 glyph surfaces cut from a 16 x 16 grid sheet and
// drawn as colour-keyed blits (black is transparent) at a fixed advance.
#pragma once

#include <cstdint>

struct BmpFile;
struct Surface;

inline constexpr uint32_t SPRITE_ATTR_VISIBLE = 0x10;
inline constexpr int MAX_SPRITE_FRAMES = 256;

// Glyph cells of both font sheets, in pixels; a 1-pixel line runs around and
// between the cells.
inline constexpr int32_t kFontGlyphWidth = 48;
inline constexpr int32_t kFontGlyphHeight = 42;
inline constexpr int32_t kFontGridColumns = 16;
inline constexpr int32_t kFontGridRows = 16;
// The smallest sheet that holds the whole grid: the last cells and their closing lines.
inline constexpr int32_t kFontSheetWidth = 1 + kFontGridColumns * (kFontGlyphWidth + 1);
inline constexpr int32_t kFontSheetHeight = 1 + kFontGridRows * (kFontGlyphHeight + 1);

struct Sprite {
    uint32_t attr;
    float x, y;  // top-left corner of the next draw, pixels
    int32_t width, height;
    int32_t current_frame;
    int32_t num_frames;
    Surface* frames[MAX_SPRITE_FRAMES];
};

// Creates num_frames surfaces of width x height with the given colour key.
// 1 when all were created, 0 at the first failure (earlier frames stay).
int CreateSprite(Sprite* sprite, int32_t x, int32_t y, int32_t width, int32_t height,
                 int32_t num_frames, uint32_t attr, uint32_t memory_caps, uint16_t color_key,
                 int32_t bpp);
// Copies one frame out of a loaded 16-bit BMP: mode 0 takes (cx, cy) as a grid
// cell, any other mode as the top-left pixel. Pixels beyond the image stay as
// they were. 0 for a missing sprite or when no 16-bit image is loaded.
int LoadSpriteFrame(Sprite* sprite, const BmpFile* bmp, int32_t frame, int32_t cx, int32_t cy,
                    int32_t mode);
// Blits the current frame at (x, y), keyed and clipped by the destination.
int DrawSprite(Sprite* sprite, Surface* dest);
// Frees the frame surfaces and clears the sprite.
void ReleaseSprite(Sprite* sprite);
// Loads a font sheet (8-bit sheets through their palette) into 256 glyph
// frames. 0, with the reason on standard error, when the image cannot be
// loaded, when it is smaller than the glyph grid, or when no glyph cell has
// ink (the glyphs are then released).
int LoadFont(const char* path, Sprite* sprite);
// True when a glyph frame has a pixel that is drawn (not black).
bool GlyphHasInk(const Surface* frame);
// Draws text with its first glyph's top-left corner at (x, y), one glyph per
// byte every `advance` pixels. Returns the width (length x advance), 0 for a
// missing or empty text or a missing surface.
int DrawText(Sprite* font, int32_t x, int32_t y, const char* text, int32_t advance, Surface* dest);
