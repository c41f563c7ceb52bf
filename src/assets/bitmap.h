// Bitmaps, BMP loading and mip chains.
#pragma once

#include <cstdint>

#include "assets/bitmap_image.h"

// Largest width or height a BMP file may have; keeps every texture width
// inside the floor-log2 table and w x h x 4 far from overflow.
inline constexpr int32_t kMaxBmpDimension = 8191;
inline constexpr int kBmpPathSize = 256;

// Header fields of a loaded BMP file, as read (little-endian on disk).
struct BmpFileHeader {
    uint16_t type;  // "BM" = 0x4D42
    uint32_t size;
    uint16_t reserved1, reserved2;
    uint32_t offset_bits;
};

struct BmpInfoHeader {
    uint32_t size;
    int32_t width;
    int32_t height;
    uint16_t planes;
    uint16_t bit_count;
    uint32_t compression;
    uint32_t size_image;
    int32_t x_pels_per_meter, y_pels_per_meter;
    uint32_t clr_used, clr_important;
};

// Staging record of one BMP file: read into it, copy out, release the pixels.
struct BmpFile {
    BmpFileHeader file_header;
    BmpInfoHeader info_header;
    uint32_t palette[256];    // 0x00RRGGBB, filled for 8-bit files
    uint8_t* buffer;          // pixel data after loading, top-down rows, no padding
    int32_t palette_entries;  // entries of palette read from the file
    int32_t file_bit_count;   // depth in the file; 24-bit files are held as 16-bit pixels
    char path[kBmpPathSize];  // file of the last load, for refusal messages
};

extern BmpFile bmp_file;  // the process-wide staging record

int CreateBitmap(BitmapImage* bitmap, int32_t x, int32_t y, int32_t width, int32_t height,
                 int32_t bpp);
int LoadBmpFile(BmpFile* bmp, const char* path);
int UnloadBmpFile(BmpFile* bmp);
int FlipBitmapRows(uint8_t* buffer, int32_t bytes_per_row, int32_t rows);
int CopyBmpToBitmap8(BitmapImage* bitmap, const BmpFile* bmp, int32_t cx, int32_t cy, int32_t mode);
int CopyBmpToBitmap16(BitmapImage* bitmap, const BmpFile* bmp, int32_t cx, int32_t cy,
                      int32_t mode);
// Turns a loaded 8-bit image into 16-bit pixels through its palette (the same
// conversion as for 24-bit files). Returns 0 when no 8-bit image is loaded.
int ExpandBmpPalette(BmpFile* bmp);
int BuildMipChain(BitmapImage* texture, BitmapImage*** chain, float gamma);
