/*
 * Keeps a glyph sheet in memory and turns it into an uncompressed BMP. The mode chosen at
 * construction decides which setter has effect: RGB writes or index writes, the other being
 * ignored. Colours pass through the same lift away from packed 0 on their way into pixels or
 * palette, so writing the file only reorders and pads bytes. Palette entries and indices may be
 * set in either order before the write.
 */
#include "fonts_sheet.h"

#include <cstdio>
#include <memory>

namespace {

// The 565 packing the engine applies to 24-bit images.
uint16_t Rgb565(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Black is the colour key: a drawn pixel must stay visible after packing.
SheetRgb Visible(SheetRgb c) {
    // For example (7, 3, 7) packs to 0; with blue raised to 8 it packs to 1, the smallest non-key
    // value.
    if (Rgb565(c.r, c.g, c.b) == 0) c.b = 8;
    return c;
}

// Low byte first, as BMP fields are little-endian, whatever the host's byte order.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

FontSheet::FontSheet(CellSize cells, bool indexed)
    : width_(cells.SheetWidth()),
      height_(cells.SheetHeight()),
      indexed_(indexed),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * (indexed ? 1 : 3), 0) {}

void FontSheet::SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    if (indexed_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const SheetRgb c = Visible({r, g, b});
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + static_cast<size_t>(x)) * 3];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
}

void FontSheet::SetIndex(int x, int y, uint8_t index) {
    if (!indexed_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + static_cast<size_t>(x)] = index;
}

void FontSheet::SetPaletteEntry(uint8_t index, SheetRgb colour) {
    // Index 0 stays black whatever colour is passed, because untouched pixels hold index 0 and
    // must remain the key.
    palette_[index] = index == 0 ? SheetRgb{0, 0, 0} : Visible(colour);
}

bool FontSheet::WriteBmp(const std::string& path) const {
    const uint32_t bytes_per_pixel = indexed_ ? 1 : 3;
    // Rounds up to a multiple of four: 785 pixels give 2355 bytes, padded to 2356, in 24-bit, or
    // 785 padded to 788 when indexed.
    const uint32_t row_bytes = (width_ * bytes_per_pixel + 3) & ~3u;
    const uint32_t image_bytes = row_bytes * height_;
    const uint32_t palette_bytes = indexed_ ? 256 * 4 : 0;
    const uint32_t header_bytes = 14 + 40 + palette_bytes;
    std::vector<uint8_t> out;
    out.reserve(header_bytes + image_bytes);
    Put16(out, 0x4D42);  // "BM"
    Put32(out, header_bytes + image_bytes);
    Put32(out, 0);
    Put32(out, header_bytes);
    Put32(out, 40);
    Put32(out, width_);
    Put32(out, height_);  // positive: bottom-up rows
    Put16(out, 1);
    Put16(out, indexed_ ? 8 : 24);
    Put32(out, 0);  // no compression
    Put32(out, image_bytes);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, indexed_ ? 256 : 0);
    Put32(out, 0);
    if (indexed_) {
        for (const SheetRgb& c : palette_) {
            // Palette entries are four bytes: blue, green, red and a reserved zero.
            out.insert(out.end(), {c.b, c.g, c.r, 0});
        }
    }
    for (int y = height_ - 1; y >= 0; --y) {
        const uint8_t* row = &pixels_[static_cast<size_t>(y) * width_ * bytes_per_pixel];
        for (int x = 0; x < width_; ++x) {
            if (indexed_) {
                out.push_back(row[x]);
            } else {
                out.push_back(row[x * 3 + 2]);  // stored blue, green, red
                out.push_back(row[x * 3 + 1]);
                out.push_back(row[x * 3 + 0]);
            }
        }
        for (uint32_t pad = width_ * bytes_per_pixel; pad < row_bytes; ++pad) out.push_back(0);
    }
    // The deleter closes the file on both return paths and is not called for a null handle.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return false;
    return std::fwrite(out.data(), 1, out.size(), file.get()) == out.size();
}
