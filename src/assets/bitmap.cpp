/*
 * Reads BMP files into a staging record, copies rectangles or sheet cells from there into bitmaps
 * that own their pixels, and builds mip chains from 16-bit textures. The usual path is
 * LoadBmpFile, then ExpandBmpPalette if an 8-bit image must become 16-bit, then one or more copies
 * into bitmaps made by CreateBitmap, then UnloadBmpFile. A load checks the headers and sizes
 * before it takes memory for pixels, and a refusal empties the record, so later copies from it
 * fail too. Functions report failure by returning 0. Conversion to 16-bit pixels follows the
 * display's pixel format at that moment, so the display depth has to be set before images are
 * loaded.
 */
#include "assets/bitmap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/data_file.h"
#include "assets/load_report.h"
#include "display/display.h"
#include "display/rgb565.h"
#include "math/math3d.h"

// Static storage starts zeroed, so the first load finds a null buffer to free and an empty path.
BmpFile bmp_file;

namespace {

constexpr uint16_t kBmpMagic = 0x4D42;  // "BM"
constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionBitFields = 3;

// Bytes are combined by shifts, so the result does not depend on the CPU's byte order or on p
// being aligned: 0x42, 0x4D gives 0x4D42.
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// 8-bit channels to the display's 16-bit pixel: RGB555 for a 15-bit display, else RGB565.
uint16_t ConvertRgb(uint32_t r, uint32_t g, uint32_t b) {
    // The layout is chosen when a pixel is converted and is not recorded with the image. Pixels
    // converted before a change of display depth keep the old layout.
    const PackRgbFn pack = display_state.pixel_bits == 15 ? PackRgb555 : PackRgb565;
    return pack(static_cast<int32_t>(r), static_cast<int32_t>(g), static_cast<int32_t>(b));
}

// Closes the file on whichever return LoadBmpFile takes. A failed open leaves the pointer null,
// which the destructor skips.
struct FileCloser {
    FILE* file;
    ~FileCloser() {
        if (file) std::fclose(file);
    }
};

// Empties the record after a refused load so that no copy can use stale pixels
// with the refused file's dimensions.
int RefuseBmp(BmpFile* bmp, const char* path, const char* reason) {
    // The previous image goes too: a refused load leaves nothing of an earlier successful one
    // except the path text. The return value is 0 so that LoadBmpFile can return this call
    // directly.
    UnloadBmpFile(bmp);
    std::memset(&bmp->file_header, 0, sizeof bmp->file_header);
    std::memset(&bmp->info_header, 0, sizeof bmp->info_header);
    bmp->palette_entries = 0;
    bmp->file_bit_count = 0;
    ReportLoadRefusal(path, "%s", reason);
    return 0;
}

// Checks a copy of a w x h rectangle from (x0, y0) of the loaded image and the
// bitmap it goes to; reports and returns false when it does not fit.
bool CopyFits(const BitmapImage* bitmap, const BmpFile* bmp, int64_t x0, int64_t y0,
              int32_t depth) {
    const char* path = bmp && bmp->path[0] ? bmp->path : "(bitmap copy)";
    // Tested before the header is looked at, because UnloadBmpFile leaves the old dimensions in
    // place and they would otherwise pass for a loaded image.
    if (!bmp || !bmp->buffer) {
        ReportLoadRefusal(path, "no image loaded to copy from");
        return false;
    }
    // Compares with the depth in memory, not the file's: a 24-bit file passes as 16, and an 8-bit
    // one passes as 16 once ExpandBmpPalette has run.
    if (bmp->info_header.bit_count != depth) {
        ReportLoadRefusal(path, "a %u-bit image cannot be copied as %d-bit pixels",
                          static_cast<unsigned>(bmp->info_header.bit_count), depth);
        return false;
    }
    const int64_t w = bitmap->width, h = bitmap->height;
    // The target has to hold its whole width x height at this depth, since the copy fills it
    // completely. A 64 x 64 target needs 8192 bytes for 16-bit pixels.
    if (!bitmap->buffer || w < 0 || h < 0 || bitmap->num_bytes < w * h * (depth / 8)) {
        ReportLoadRefusal(path, "target bitmap has no room for %lld x %lld %d-bit pixels",
                          static_cast<long long>(w), static_cast<long long>(h), depth);
        return false;
    }
    const int32_t iw = bmp->info_header.width, ih = bmp->info_header.height;
    // The origin is 64-bit, so a large cell number multiplied by the cell size lands outside the
    // image here instead of wrapping back into it.
    if (x0 < 0 || y0 < 0 || x0 + w > iw || y0 + h > ih) {
        ReportLoadRefusal(
            path, "copy rectangle at (%lld, %lld) of %lld x %lld lies outside the %d x %d image",
            static_cast<long long>(x0), static_cast<long long>(y0), static_cast<long long>(w),
            static_cast<long long>(h), iw, ih);
        return false;
    }
    return true;
}

int CopyBmpToBitmap(BitmapImage* bitmap, const BmpFile* bmp, int32_t cx, int32_t cy, int32_t mode,
                    int32_t depth) {
    if (!bitmap) return 0;
    // Mode 1: (cx, cy) is a pixel. Mode 0: a cell of a sheet of equal cells with
    // one-pixel lines around them.
    int64_t x0 = cx, y0 = cy;
    // For 64 x 64 cells the pitch is 65 and the first line takes pixel 0, so cell (2, 1) starts at
    // x = 2 * 65 + 1 = 131 and y = 1 * 65 + 1 = 66. Modes other than 1 are treated as cells.
    if (mode != 1) {
        x0 = static_cast<int64_t>(cx) * (bitmap->width + 1) + 1;
        y0 = static_cast<int64_t>(cy) * (bitmap->height + 1) + 1;
    }
    if (!CopyFits(bitmap, bmp, x0, y0, depth)) return 0;
    const size_t pixel = static_cast<size_t>(depth / 8);
    // The source steps by the image's width and the target by its own, both without padding, which
    // is why the loader strips the padding of the rows on disk.
    const size_t src_stride = static_cast<size_t>(bmp->info_header.width) * pixel;
    const size_t row_bytes = static_cast<size_t>(bitmap->width) * pixel;
    for (int32_t y = 0; y < bitmap->height; ++y) {
        const uint8_t* src = bmp->buffer + (static_cast<size_t>(y0) + y) * src_stride +
                             static_cast<size_t>(x0) * pixel;
        std::memcpy(bitmap->buffer + static_cast<size_t>(y) * row_bytes, src, row_bytes);
    }
    bitmap->attr |= BITMAP_ATTR_LOADED;
    return 1;
}

}  // namespace

// The record must own no pixels when it comes in, because its pointer is overwritten without a
// free. After a failure the buffer is null and the remaining fields are as they were. The caller
// frees the buffer with std::free.
int CreateBitmap(BitmapImage* bitmap, int32_t x, int32_t y, int32_t width, int32_t height,
                 int32_t bpp) {
    if (!bitmap) return 0;
    bitmap->buffer = nullptr;
    if (width < 0 || height < 0 || bpp < 0) return 0;
    // Worked out in 64 bits because num_bytes is 32-bit: 40000 x 40000 at 16 bits would be
    // 3,200,000,000 bytes and is refused.
    const int64_t bytes = static_cast<int64_t>(bpp >> 3) * width * height;
    if (bytes > INT32_MAX) return 0;
    // An empty bitmap still gets one byte, so a null buffer means failure and nothing else.
    // BuildMipChain relies on this when a wide texture's height has halved down to 0.
    bitmap->buffer =
        static_cast<uint8_t*>(std::calloc(static_cast<size_t>(bytes > 0 ? bytes : 1), 1));
    if (!bitmap->buffer) return 0;
    bitmap->state = 1;
    bitmap->attr = 0;
    bitmap->x = x;
    bitmap->y = y;
    bitmap->width = width;
    bitmap->height = height;
    bitmap->num_bytes = static_cast<int32_t>(bytes);
    bitmap->bpp = bpp;
    return 1;
}

// The new image is assembled in locals and moved into the record at the end, so the record holds
// either a complete image or none. The record must have been zeroed or loaded before, since its
// buffer gets freed on both outcomes.
int LoadBmpFile(BmpFile* bmp, const char* path) {
    if (!bmp) return 0;
    if (!path) return RefuseBmp(bmp, path, "no file name");
    std::snprintf(bmp->path, sizeof bmp->path, "%s", path);
    if (const char* problem = DataFileProblem(path)) return RefuseBmp(bmp, path, problem);
    FileCloser closer{std::fopen(path, "rb")};
    FILE* file = closer.file;
    if (!file) return RefuseBmp(bmp, path, kCannotOpenFile);
    if (std::fseek(file, 0, SEEK_END) != 0) return RefuseBmp(bmp, path, "cannot read file");
    const long file_size = std::ftell(file);
    if (file_size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        return RefuseBmp(bmp, path, "cannot read file");
    }

    uint8_t head[kFileHeaderBytes + kInfoHeaderBytes];
    // One read covers both headers, and the count tells the cases apart: nothing read, too short
    // or wrong magic, then a file that starts with "BM" but ends before byte 54.
    const size_t got = std::fread(head, 1, sizeof head, file);
    if (got == 0) return RefuseBmp(bmp, path, "empty or unreadable file");
    if (got < kFileHeaderBytes || Read16(head) != kBmpMagic) {
        return RefuseBmp(bmp, path, "not a BMP file (no \"BM\" magic)");
    }
    if (got < sizeof head) return RefuseBmp(bmp, path, "truncated header");

    // Fields are taken one by one from their disk offsets. Reading straight into the structs would
    // go wrong, since the compiler aligns the 32-bit size after the 16-bit type while the file
    // packs them.
    BmpFileHeader fh;
    fh.type = Read16(head);
    fh.size = Read32(head + 2);
    fh.reserved1 = Read16(head + 6);
    fh.reserved2 = Read16(head + 8);
    fh.offset_bits = Read32(head + 10);
    const uint8_t* ih = head + kFileHeaderBytes;
    BmpInfoHeader info;
    info.size = Read32(ih);
    info.width = static_cast<int32_t>(Read32(ih + 4));
    info.height = static_cast<int32_t>(Read32(ih + 8));
    info.planes = Read16(ih + 12);
    info.bit_count = Read16(ih + 14);
    info.compression = Read32(ih + 16);
    info.size_image = Read32(ih + 20);
    info.x_pels_per_meter = static_cast<int32_t>(Read32(ih + 24));
    info.y_pels_per_meter = static_cast<int32_t>(Read32(ih + 28));
    info.clr_used = Read32(ih + 32);
    info.clr_important = Read32(ih + 36);

    char reason[kLoadRefusalSize];
    // Longer headers are accepted, because their first 40 bytes have the same layout. The palette
    // and pixel checks below use info.size to step over the rest.
    if (info.size < kInfoHeaderBytes) {
        std::snprintf(reason, sizeof reason, "unsupported information header of %u bytes",
                      info.size);
        return RefuseBmp(bmp, path, reason);
    }
    const int32_t depth = info.bit_count;
    if (depth != 8 && depth != 16 && depth != 24) {
        std::snprintf(reason, sizeof reason, "unsupported depth of %d bits", depth);
        return RefuseBmp(bmp, path, reason);
    }
    // A negative height marks top-down rows in the BMP format. Refusing it lets the row loop below
    // assume bottom-up order, and the upper bound keeps the size products small.
    if (info.width <= 0 || info.height <= 0 || info.width > kMaxBmpDimension ||
        info.height > kMaxBmpDimension) {
        std::snprintf(reason, sizeof reason,
                      "unsupported dimensions %d x %d (1 to %d each, rows bottom-up)", info.width,
                      info.height, kMaxBmpDimension);
        return RefuseBmp(bmp, path, reason);
    }
    if (info.compression != kCompressionNone &&
        !(info.compression == kCompressionBitFields && depth == 16)) {
        std::snprintf(reason, sizeof reason, "unsupported compression type %u", info.compression);
        return RefuseBmp(bmp, path, reason);
    }
    if (info.compression == kCompressionBitFields) {
        uint8_t masks[12];
        // The masks sit at byte 54 whether they follow a 40-byte header or are fields of a longer
        // one, so one offset serves both.
        if (std::fseek(file, kFileHeaderBytes + kInfoHeaderBytes, SEEK_SET) != 0 ||
            std::fread(masks, 1, sizeof masks, file) != sizeof masks) {
            return RefuseBmp(bmp, path, "truncated colour masks");
        }
        if (Read32(masks) != 0xF800 || Read32(masks + 4) != 0x07E0 || Read32(masks + 8) != 0x001F) {
            std::snprintf(reason, sizeof reason, "16-bit colour masks %04X %04X %04X are not 5-6-5",
                          Read32(masks), Read32(masks + 4), Read32(masks + 8));
            return RefuseBmp(bmp, path, reason);
        }
    }

    // Rows on disk are padded to four bytes; in memory they are not.
    const int64_t row_bytes = static_cast<int64_t>(info.width) * (depth / 8);
    // Rounds up to a multiple of four: five 24-bit pixels take 15 bytes, and (15 + 3) with the low
    // two bits cleared is 16.
    const int64_t stride = (row_bytes + 3) & ~int64_t{3};
    const int64_t needed = stride * info.height;
    // A size field of 0 is allowed and means the computed size. A larger one is accepted and moves
    // the start of the data back, while just the needed bytes are read from there.
    const int64_t image_size = info.size_image ? info.size_image : needed;
    if (image_size < needed) {
        std::snprintf(reason, sizeof reason,
                      "image size field %lld is smaller than the %lld bytes of %d x %d at %d bits",
                      static_cast<long long>(image_size), static_cast<long long>(needed),
                      info.width, info.height, depth);
        return RefuseBmp(bmp, path, reason);
    }
    // The pixel data is the last image-size bytes of the file.
    const int64_t data_start = static_cast<int64_t>(file_size) - image_size;
    // The data may not begin inside the headers. This also makes the palette room below zero or
    // more. The header's offset_bits is recorded but plays no part in finding the pixels.
    if (data_start < kFileHeaderBytes + static_cast<int64_t>(info.size)) {
        std::snprintf(reason, sizeof reason, "truncated: %lld bytes of pixel data, file holds %lld",
                      static_cast<long long>(image_size),
                      static_cast<long long>(file_size) - kFileHeaderBytes - info.size);
        return RefuseBmp(bmp, path, reason);
    }

    uint32_t palette[256] = {};
    int32_t palette_entries = 0;
    if (depth == 8) {
        // Four bytes (blue, green, red, unused) per entry after the headers;
        // only entries that lie before the pixel data are taken.
        const int64_t palette_start = kFileHeaderBytes + static_cast<int64_t>(info.size);
        // Zero colours used stands for the full 256, and larger numbers are cut to 256 to fit the
        // table. If the pixels begin 64 bytes after the headers, the next line lowers the count to
        // 64 / 4 = 16.
        int64_t count = info.clr_used == 0 || info.clr_used > 256 ? 256 : info.clr_used;
        if ((data_start - palette_start) / 4 < count) count = (data_start - palette_start) / 4;
        uint8_t raw[256 * 4];
        // A palette that cannot be read does not refuse the file: the table stays black and
        // palette_entries stays 0.
        if (count > 0 && std::fseek(file, static_cast<long>(palette_start), SEEK_SET) == 0 &&
            std::fread(raw, 4, static_cast<size_t>(count), file) == static_cast<size_t>(count)) {
            for (int64_t i = 0; i < count; ++i) {
                palette[i] = static_cast<uint32_t>(raw[4 * i]) |
                             (static_cast<uint32_t>(raw[4 * i + 1]) << 8) |
                             (static_cast<uint32_t>(raw[4 * i + 2]) << 16);
            }
            palette_entries = static_cast<int32_t>(count);
        }
    }

    uint8_t* disk = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(needed)));
    if (!disk) return RefuseBmp(bmp, path, "out of memory");
    if (std::fseek(file, static_cast<long>(data_start), SEEK_SET) != 0 ||
        std::fread(disk, 1, static_cast<size_t>(needed), file) != static_cast<size_t>(needed)) {
        std::free(disk);
        return RefuseBmp(bmp, path, "truncated pixel data");
    }

    const int32_t out_depth = depth == 24 ? 16 : depth;
    const size_t out_row = static_cast<size_t>(info.width) * static_cast<size_t>(out_depth / 8);
    uint8_t* pixels =
        static_cast<uint8_t*>(std::malloc(out_row * static_cast<size_t>(info.height)));
    if (!pixels) {
        std::free(disk);
        return RefuseBmp(bmp, path, "out of memory");
    }
    // Bottom-up on disk, top-down in memory.
    for (int32_t r = 0; r < info.height; ++r) {
        // The source steps by the padded stride and the target by the packed row, so the padding
        // drops out here. In a 4-row image, disk row 0 becomes memory row 3.
        const uint8_t* src = disk + static_cast<size_t>(r) * static_cast<size_t>(stride);
        uint8_t* dst = pixels + static_cast<size_t>(info.height - 1 - r) * out_row;
        if (depth != 24) {
            std::memcpy(dst, src, out_row);
            continue;
        }
        for (int32_t x = 0; x < info.width; ++x, src += 3) {
            const uint16_t p = ConvertRgb(src[2], src[1], src[0]);  // stored blue, green, red
            // Low byte first, which is how a little-endian CPU stores the uint16_t that
            // BuildMipChain later reads from such buffers.
            dst[2 * x] = static_cast<uint8_t>(p & 0xFF);
            dst[2 * x + 1] = static_cast<uint8_t>(p >> 8);
        }
    }
    std::free(disk);

    // Past the last point of failure, the old pixels can go and the record be filled. Freeing must
    // come before the new pointer is stored.
    UnloadBmpFile(bmp);
    bmp->file_header = fh;
    bmp->info_header = info;
    // From here on the header describes the pixels in memory, which CopyFits and ExpandBmpPalette
    // test. The file's own depth stays in file_bit_count.
    bmp->info_header.bit_count = static_cast<uint16_t>(out_depth);
    std::memcpy(bmp->palette, palette, sizeof palette);
    bmp->palette_entries = palette_entries;
    bmp->file_bit_count = depth;
    bmp->buffer = pixels;
    return 1;
}

// Clearing the pointer makes a second unload harmless and lets CopyFits see that nothing is
// loaded. Headers, palette and path remain.
int UnloadBmpFile(BmpFile* bmp) {
    if (!bmp) return 0;
    std::free(bmp->buffer);
    bmp->buffer = nullptr;
    return 1;
}

// Works through a full copy of the buffer, so rows already overwritten are still there to read. If
// that copy cannot be allocated, the buffer is left unchanged.
int FlipBitmapRows(uint8_t* buffer, int32_t bytes_per_row, int32_t rows) {
    if (!buffer || bytes_per_row < 0 || rows < 0) return 0;
    const size_t row = static_cast<size_t>(bytes_per_row);
    const size_t total = row * static_cast<size_t>(rows);
    uint8_t* copy = static_cast<uint8_t*>(std::malloc(total > 0 ? total : 1));
    if (!copy) return 0;
    std::memcpy(copy, buffer, total);
    for (int32_t r = 0; r < rows; ++r) {
        std::memcpy(buffer + static_cast<size_t>(r) * row,
                    copy + static_cast<size_t>(rows - 1 - r) * row, row);
    }
    std::free(copy);
    return 1;
}

int CopyBmpToBitmap8(BitmapImage* bitmap, const BmpFile* bmp, int32_t cx, int32_t cy,
                     int32_t mode) {
    return CopyBmpToBitmap(bitmap, bmp, cx, cy, mode, 8);
}

int CopyBmpToBitmap16(BitmapImage* bitmap, const BmpFile* bmp, int32_t cx, int32_t cy,
                      int32_t mode) {
    return CopyBmpToBitmap(bitmap, bmp, cx, cy, mode, 16);
}

// On failure the 8-bit image stays as it was. On success the depth becomes 16, so a second call
// returns 0 instead of treating 16-bit pixels as indices.
int ExpandBmpPalette(BmpFile* bmp) {
    if (!bmp || !bmp->buffer || bmp->info_header.bit_count != 8) return 0;
    const size_t count =
        static_cast<size_t>(bmp->info_header.width) * static_cast<size_t>(bmp->info_header.height);
    uint8_t* pixels = static_cast<uint8_t*>(std::malloc(count * 2));
    if (!pixels) return 0;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t c = bmp->palette[bmp->buffer[i]];  // indices past the read entries are black
        const uint16_t p = ConvertRgb((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
        pixels[2 * i] = static_cast<uint8_t>(p & 0xFF);
        pixels[2 * i + 1] = static_cast<uint8_t>(p >> 8);
    }
    std::free(bmp->buffer);
    bmp->buffer = pixels;
    bmp->info_header.bit_count = 16;
    return 1;
}

namespace {

// Frees levels 1 to count - 1 of a chain being built, and the chain's array;
// level 0 is the caller's texture.
void FreeMipLevels(BitmapImage** array, int count) {
    for (int k = 1; k < count; ++k) {
        std::free(array[k]->buffer);
        std::free(array[k]);
    }
    std::free(array);
}

}  // namespace

// Returns the number of levels, or 0 with *chain untouched. Level 0 is the texture itself, not a
// copy, so whoever frees the chain frees the texture with it. Each level is made from the one
// before, so gamma builds up down the chain.
int BuildMipChain(BitmapImage* texture, BitmapImage*** chain, float gamma) {
    if (!texture || !chain || !texture->buffer || texture->bpp != 16 || texture->width < 1 ||
        texture->width >= kFloorLog2TableSize) {
        return 0;
    }
    // A width of 256 gives 8 + 1 = 9 levels, 256 down to 1. The width alone decides the count, and
    // ReleaseModelTexture repeats this sum to know how many to free.
    const int levels = floor_log2_table[texture->width] + 1;
    // An array of pointers to the levels, hence the size of a pointer.
    BitmapImage** array = static_cast<BitmapImage**>(std::calloc(
        static_cast<size_t>(levels), sizeof *array));  // NOLINT(bugprone-sizeof-expression)
    if (!array) return 0;
    array[0] = texture;
    for (int k = 1; k < levels; ++k) {
        const BitmapImage* prev = array[k - 1];
        const int32_t w = prev->width / 2, h = prev->height / 2;
        BitmapImage* level = static_cast<BitmapImage*>(std::calloc(1, sizeof(BitmapImage)));
        if (!level || !CreateBitmap(level, 0, 0, w, h, 16)) {
            std::free(level);
            // Levels 1 to k - 1 are complete at this point, and level k has just been freed on its
            // own.
            FreeMipLevels(array, k);
            return 0;
        }
        level->attr |= BITMAP_ATTR_LOADED;
        const uint16_t* src = reinterpret_cast<const uint16_t*>(prev->buffer);
        uint16_t* dst = reinterpret_cast<uint16_t*>(level->buffer);
        const size_t src_row = 2 * static_cast<size_t>(w);  // source addressed with 2w per row
        for (int32_t x = 0; x < w; ++x) {
            for (int32_t y = 0; y < h; ++y) {
                const size_t i0 = 2 * static_cast<size_t>(y) * src_row + 2 * static_cast<size_t>(x);
                const uint16_t p[4] = {src[i0], src[i0 + 1], src[i0 + src_row],
                                       src[i0 + src_row + 1]};
                uint32_t r = 0, g = 0, b = 0;
                for (uint16_t q : p) {
                    r += Rgb565Red(q);
                    g += Rgb565Green(q);
                    b += Rgb565Blue(q);
                }
                // Sum times a quarter is the mean of the four texels, and 0.5 rounds it. Four
                // greens of 63 at gamma 1.01 give 63.63 + 0.5, cut to 64, which no longer fits six
                // bits; without the limits below it would spill into red.
                int32_t rr = static_cast<int32_t>(static_cast<float>(r) * gamma * 0.25f + 0.5f);
                int32_t gg = static_cast<int32_t>(static_cast<float>(g) * gamma * 0.25f + 0.5f);
                int32_t bb = static_cast<int32_t>(static_cast<float>(b) * gamma * 0.25f + 0.5f);
                if (rr > 31) rr = 31;
                if (gg > 63) gg = 63;
                if (bb > 31) bb = 31;
                dst[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                    Rgb565FromFields(static_cast<uint32_t>(rr), static_cast<uint32_t>(gg),
                                     static_cast<uint32_t>(bb));
            }
        }
        array[k] = level;
    }
    *chain = array;
    return levels;
}
