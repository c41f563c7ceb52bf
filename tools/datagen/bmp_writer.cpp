/*
 * Builds a complete uncompressed 24-bit BMP in memory and writes it to disk in one go. The headers
 * go in first, field by field and low byte first, then the pixel rows; the sizes in the headers
 * are worked out beforehand and must agree with the bytes appended later.
 */
#include "bmp_writer.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace datagen {

namespace {

// Low byte first, whatever the host's byte order: 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

bool WriteBmp(const std::string& path, const Image& image) {
    // BMP rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, and (15 + 3) &
    // ~3 makes it 16.
    const uint32_t row_bytes = (static_cast<uint32_t>(image.width) * 3 + 3) & ~3u;
    const uint32_t image_size = row_bytes * static_cast<uint32_t>(image.height);
    const uint32_t header_size = 14 + 40;

    std::vector<uint8_t> out;
    out.reserve(header_size + image_size);
    out.push_back('B');
    out.push_back('M');
    Put32(out, header_size + image_size);  // file size
    Put32(out, 0);                         // reserved
    Put32(out, header_size);               // offset of the pixel data
    Put32(out, 40);                        // information header size
    Put32(out, static_cast<uint32_t>(image.width));
    Put32(out, static_cast<uint32_t>(image.height));  // positive: rows bottom-up
    Put16(out, 1);                                    // planes
    Put16(out, 24);                                   // bits per pixel
    Put32(out, 0);                                    // no compression
    Put32(out, image_size);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);  // palette colours
    Put32(out, 0);  // important colours

    // Starts from the last row because the positive height in the header promises bottom-up order.
    for (int y = image.height - 1; y >= 0; --y) {
        const uint8_t* row = &image.rgb[static_cast<size_t>(y) * image.width * 3];
        for (int x = 0; x < image.width; ++x) {
            // BMP stores blue, green, red, so the channels are swapped from the image's RGB.
            out.push_back(row[x * 3 + 2]);
            out.push_back(row[x * 3 + 1]);
            out.push_back(row[x * 3 + 0]);
        }
        for (uint32_t pad = static_cast<uint32_t>(image.width) * 3; pad < row_bytes; ++pad) {
            out.push_back(0);
        }
    }

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "kestrel-datagen: cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose flushes buffered data and can fail itself, so its result counts; it stands first so
    // that the file is closed even after a short write.
    return std::fclose(f) == 0 && ok;
}

}  // namespace datagen
