/*
 * Maps a path to the check that handles it, through one constant table. Lookup and the usage text
 * both walk the table in row order, so a new row reaches both.
 */
#include "file_kinds.h"

#include <cctype>
#include <iterator>

namespace {

constexpr FileKind kFileKinds[] = {
    {".cob", "model", false, CheckCobFile},
    // The demo's font sheets by name, before the other images: the two fonts
    // and their smaller sets for the screens below 640 x 480.
    {"font-48.bmp", "font sheet", true, CheckFontFile},
    {"font-48-16px.bmp", "font sheet", true, CheckFontFile},
    {"font-48-x080.bmp", "font sheet", true, CheckFontFile},
    {"font-48-16px-x080.bmp", "font sheet", true, CheckFontFile},
    {"font-48-x062.bmp", "font sheet", true, CheckFontFile},
    {"font-48-16px-x062.bmp", "font sheet", true, CheckFontFile},
    {"font-48-x050.bmp", "font sheet", true, CheckFontFile},
    {"font-48-16px-x050.bmp", "font sheet", true, CheckFontFile},
    {".bmp", "image", true, CheckBmpFile},
    {".trk", "camera track", false, CheckTrackFile},
    {".po", "placement", false, CheckPlacementFile},
};

// Only the path's characters are lowered, so a suffix with capitals in the table would never
// match.
bool EndsWithNoCase(const std::string& s, const char* suffix) {
    const std::string tail(suffix);
    if (s.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF.
        const char c = static_cast<char>(
            std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])));
        if (c != tail[i]) return false;
    }
    return true;
}

}  // namespace

// The first matching row wins, which is why the font names must precede ".bmp". The match is on
// the path's ending, so "old-font-48.bmp" is a font sheet too.
const FileKind* FindFileKind(const std::string& path) {
    for (const FileKind& kind : kFileKinds) {
        if (EndsWithNoCase(path, kind.extension)) return &kind;
    }
    return nullptr;
}

std::string KnownExtensions() {
    std::string out;
    for (const FileKind& kind : kFileKinds) {
        if (!out.empty()) out += ", ";
        out += kind.extension;
    }
    return out;
}
