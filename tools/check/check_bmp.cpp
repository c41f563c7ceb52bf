// Images: size and depth, and optionally the pixels as the engine holds them.
#include <cstdio>
#include <cstring>
#include <string>

#include "assets/bitmap.h"
#include "assets/load_report.h"
#include "file_kinds.h"
#include "png_writer.h"

// Works through the shared bmp_file: the load fills it, the optional palette step changes it in
// place, and the PNG writer reads its buffer. A failed PNG step makes the result false but keeps
// the size text in the summary.
bool CheckBmpFile(const std::string& path, const CheckOptions& options, std::string* summary) {
    ClearLoadRefusal();
    if (!LoadBmpFile(&bmp_file, path.c_str())) {
        *summary = last_load_refusal;
        return false;
    }
    const BmpInfoHeader& info = bmp_file.info_header;
    char text[160];
    std::snprintf(text, sizeof text, "%d x %d, depth %d", info.width, info.height,
                  bmp_file.file_bit_count);
    // Shown only when loading changed the depth: a 24-bit file held as 16-bit reads "depth 24
    // (held as 16-bit)".
    if (bmp_file.file_bit_count != info.bit_count) {
        std::snprintf(text + std::strlen(text), sizeof text - std::strlen(text),
                      " (held as %d-bit)", static_cast<int>(info.bit_count));
    }
    *summary = text;

    bool ok = true;
    if (!options.png_path.empty()) {
        // 8-bit images are written as a texture holds them: through the palette.
        if (info.bit_count == 8 && !ExpandBmpPalette(&bmp_file)) {
            *summary += ", cannot convert through the palette";
            ok = false;
        } else if (!WriteRgb565Png(options.png_path,
                                   reinterpret_cast<const uint16_t*>(bmp_file.buffer), info.width,
                                   info.height)) {
            *summary += ", cannot write " + options.png_path;
            ok = false;
        } else {
            *summary += ", written to " + options.png_path;
        }
    }
    // Has to come after the PNG step, which reads bmp_file.buffer directly; a failed conversion or
    // write also ends up here.
    UnloadBmpFile(&bmp_file);
    return ok;
}
