// BMP files: any input either loads into an image whose pixel buffer holds
// every pixel its header promises, or is refused with a reason and leaves the
// staging record empty. A loaded image then goes the ways the program takes
// it: copied whole into a texture (through the palette when 8-bit), cut into
// font cells, and filtered into a mip chain. Every other input goes through in
// the demo's float mode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "assets/bitmap.h"
#include "assets/load_report.h"
#include "float_modes.h"
#include "in_memory_file.h"
#include "math/math3d.h"

namespace {

using fuzz::Check;

void FreeBitmap(BitmapImage* b) {
    std::free(b->buffer);
    b->buffer = nullptr;
}

void CheckLoaded(const BmpFile& bmp) {
    const BmpInfoHeader& h = bmp.info_header;
    Check(bmp.buffer != nullptr, "loaded without pixels");
    Check(
        h.width > 0 && h.height > 0 && h.width <= kMaxBmpDimension && h.height <= kMaxBmpDimension,
        "loaded dimensions out of range");
    Check(h.bit_count == 8 || h.bit_count == 16, "loaded depth neither 8 nor 16");
    Check(bmp.palette_entries >= 0 && bmp.palette_entries <= 256, "palette entries out of range");
}

// Every byte the header promises is read (ASan checks the buffer's end).
void CopyWhole(const BmpFile& bmp, BitmapImage* out) {
    const BmpInfoHeader& h = bmp.info_header;
    Check(CreateBitmap(out, 0, 0, h.width, h.height, h.bit_count) == 1, "whole-image bitmap");
    const int copied = h.bit_count == 16 ? CopyBmpToBitmap16(out, &bmp, 0, 0, 1)
                                         : CopyBmpToBitmap8(out, &bmp, 0, 0, 1);
    Check(copied == 1, "whole-image copy refused");
}

// Font cells: the fonts cut their sheets into cells separated by one-pixel
// lines; cells reaching outside the image must be refused, not read.
void CopyCells(const BmpFile& bmp, const uint8_t* data, size_t size) {
    const int32_t cell_w = 1 + static_cast<int32_t>(size > 20 ? data[18] % 64 : 15);
    const int32_t cell_h = 1 + static_cast<int32_t>(size > 22 ? data[22] % 64 : 15);
    BitmapImage cell{};
    Check(CreateBitmap(&cell, 0, 0, cell_w, cell_h, bmp.info_header.bit_count) == 1, "cell bitmap");
    const int32_t cells[][2] = {{0, 0},  {1, 0},  {0, 1},    {7, 3},
                                {-1, 0}, {0, -1}, {1000, 0}, {0, 1 << 20}};
    for (const auto& c : cells) {
        if (bmp.info_header.bit_count == 16)
            CopyBmpToBitmap16(&cell, &bmp, c[0], c[1], 0);
        else
            CopyBmpToBitmap8(&cell, &bmp, c[0], c[1], 0);
    }
    FreeBitmap(&cell);
}

void FreeChain(BitmapImage** chain, int levels) {
    for (int k = 1; k < levels; ++k) {
        FreeBitmap(chain[k]);
        std::free(chain[k]);
    }
    std::free(chain);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    report_refusals_to_stderr = false;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetInput(data, size);
    const fuzz::FloatModeOfInput mode(data, size);
    ClearLoadRefusal();
    if (LoadBmpFile(&bmp_file, fuzz::kInputPath) != 1) {
        Check(last_load_refusal[0] != '\0', "refusal without a reason");
        Check(bmp_file.buffer == nullptr, "refused load kept pixels");
        return 0;
    }
    CheckLoaded(bmp_file);
    CopyCells(bmp_file, data, size);

    // Textures are 16-bit: 8-bit images go through their palette first.
    if (bmp_file.info_header.bit_count == 8) {
        BitmapImage raw{};
        CopyWhole(bmp_file, &raw);
        FreeBitmap(&raw);
        Check(ExpandBmpPalette(&bmp_file) == 1, "palette expansion");
        Check(bmp_file.info_header.bit_count == 16, "expanded image not 16-bit");
    }
    BitmapImage texture{};
    CopyWhole(bmp_file, &texture);
    UnloadBmpFile(&bmp_file);

    BitmapImage** chain = nullptr;
    const int levels = BuildMipChain(&texture, &chain, 1.01f);
    if (levels > 0) {
        Check(chain && chain[0] == &texture, "chain does not start at the texture");
        Check(levels == floor_log2_table[texture.width] + 1, "chain length");
        for (int k = 1; k < levels; ++k) {
            Check(chain[k]->width == chain[k - 1]->width / 2 &&
                      chain[k]->height == chain[k - 1]->height / 2,
                  "mip level size");
        }
        FreeChain(chain, levels);
    }
    FreeBitmap(&texture);
    return 0;
}
