/*
 * Holds the sheet as top-down RGB rows and saves it as an uncompressed 24-bit BMP. SetPixel keeps
 * drawn pixels apart from the colour key, and WriteBmp puts the whole file together in memory,
 * rows turned bottom up, before it opens the path.
 */
#include "fonts_sheet.h"

#include <cstdio>
#include <memory>

namespace {

// The 565 packing the engine applies to 24-bit images.
uint16_t Rgb565(uint8_t r, uint8_t g, uint8_t b) {
    // Dropping the low bits makes very dark colours zero too: (7, 3, 7) packs to 0.
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Low byte first on whatever machine this runs, as BMP needs it; bits above the lower 16 are
// dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

void FontSheet::SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    if (x < 0 || y < 0 || x >= kSheetWidth || y >= kSheetHeight) return;
    // Black is the colour key: a drawn pixel must stay visible after packing.
    if (Rgb565(r, g, b) == 0) b = 8;
    uint8_t* p = &rgb_[(static_cast<size_t>(y) * kSheetWidth + static_cast<size_t>(x)) * 3];
    p[0] = r;
    p[1] = g;
    p[2] = b;
}

bool FontSheet::WriteBmp(const std::string& path) const {
    // Rounds up to a multiple of four: for 30 bytes, adding 3 gives 33, and clearing the two low
    // bits leaves 32.
    const uint32_t row_bytes = (kSheetWidth * 3 + 3) & ~3u;
    const uint32_t image_bytes = row_bytes * kSheetHeight;
    constexpr uint32_t kHeaderBytes = 14 + 40;
    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes + image_bytes);
    Put16(out, 0x4D42);  // "BM"
    Put32(out, kHeaderBytes + image_bytes);
    Put32(out, 0);
    Put32(out, kHeaderBytes);
    Put32(out, 40);
    Put32(out, kSheetWidth);
    Put32(out, kSheetHeight);  // positive: bottom-up rows
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);  // no compression
    Put32(out, image_bytes);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = kSheetHeight - 1; y >= 0; --y) {
        const uint8_t* row = &rgb_[static_cast<size_t>(y) * kSheetWidth * 3];
        for (int x = 0; x < kSheetWidth; ++x) {
            out.push_back(row[x * 3 + 2]);  // stored blue, green, red
            out.push_back(row[x * 3 + 1]);
            out.push_back(row[x * 3 + 0]);
        }
        for (uint32_t pad = kSheetWidth * 3; pad < row_bytes; ++pad) out.push_back(0);
    }
    // The pointer closes the file on both ways out once it is open.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return false;
    return std::fwrite(out.data(), 1, out.size(), file.get()) == out.size();
}
