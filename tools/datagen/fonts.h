// The font sheets: data/2d/font-48.bmp and data/2d/font-48-16px.bmp, and the
// same two at smaller sizes (font-48-x050.bmp, font-48-16px-x050.bmp and so
// on) and at larger ones (font-48-x150.bmp up to font-48-x450.bmp).
#pragma once

#include <string>

#include <vector>

struct FontSheetInfo {
    std::string file_name;  // under data/2d/
    int advance;            // the step the glyphs are made for, pixels
    int pixel_height;       // em size
    int cell_width;         // glyph cells, pixels
    int cell_height;
};

// Every sheet WriteFonts makes, in the order it makes them.
std::vector<FontSheetInfo> FontSheets();
// Writes every sheet into data_dir/2d, or only the one whose file name is
// `only` (false when no sheet has that name).
bool WriteFonts(const std::string& data_dir, const std::string& only = {});
