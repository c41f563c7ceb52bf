// Small files written by the tests themselves: BMP images and .cob models.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../support/scratch_dir.h"

namespace fixtures {

// A directory of this test process, removed again when the process ends,
// with a texture/ folder for the model loaders.
inline std::string TempDir() {
    // The lambda initialises a static local, so it runs on the first call alone and later calls
    // return the same path without touching the disk. create_directories makes the parent folders
    // too, so asking for texture/ is enough to get the assets folder itself.
    static const std::string dir = [] {
        std::string path = ScratchDir() + "assets";
        std::error_code ec;
        std::filesystem::create_directories(path + "/texture", ec);
        return path;
    }();
    return dir;
}

// Open file descriptors of this process: a refused load must close its file.
inline int OpenFileCount() {
    // Linux only, as it lists /proc/self/fd. The iterator's own descriptor is in the listing too,
    // so the result means something only when compared with another call's result.
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

// Writes bytes to TempDir()/name and returns the full path.
inline std::string WriteFile(const std::string& name, const std::string& bytes) {
    std::string path = TempDir() + "/" + name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes it
    // before the path is handed to a loader. An existing file of the same name is overwritten.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Low byte first, as BMP files store numbers: 0x4D42 becomes the bytes 0x42 0x4D, the letters BM.
// Bits above the lowest 16 are dropped.
inline void Put16(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
// The low half goes first, so all four bytes are little-endian. A palette colour 0x00RRGGBB is
// therefore stored as blue, green, red, 0, the order of a BMP palette entry.
inline void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// The defaults describe a well-formed black 2 x 2 image. Build does not check the fields against
// each other, so a test can spoil one of them and get a file whose header contradicts its data.
struct Bmp {
    int32_t width = 2;
    int32_t height = 2;
    uint16_t bpp = 24;
    // Rows as stored in the file (bottom row first), width x bpp/8 bytes each;
    // missing bytes are 0.
    std::vector<uint8_t> pixels;
    std::vector<uint32_t> palette;  // 0x00RRGGBB, 8-bit images
    bool pad_rows = true;           // pad each row to four bytes as real files do
    int64_t size_image = -1;        // -1: the size of the pixel data written
    uint32_t compression = 0;
    std::array<uint32_t, 3> masks = {0xF800, 0x07E0, 0x001F};  // with compression 3
    uint16_t magic = 0x4D42;
    uint32_t info_size = 40;
    // Taken off after the header is filled in, so the header still states the uncut sizes.
    size_t cut = 0;             // bytes removed from the end
    size_t max_data = 1 << 20;  // pixel bytes written at most (for absurd dimensions)
};

inline std::string Build(const Bmp& b) {
    const size_t bytes_pp = b.bpp / 8;
    // A width of zero or less gives no pixel bytes, though the header still carries the value as
    // given. A negative height writes as many rows as its magnitude.
    const size_t row = static_cast<size_t>(b.width > 0 ? b.width : 0) * bytes_pp;
    // Rounds up to a multiple of four: two 24-bit pixels take 6 bytes, and (6 + 3) & ~3 = 8.
    const size_t stride = b.pad_rows ? (row + 3) & ~size_t{3} : row;
    const size_t rows = static_cast<size_t>(b.height > 0 ? b.height : -b.height);
    std::string data;
    for (size_t r = 0; r < rows && data.size() < b.max_data; ++r) {
        for (size_t i = 0; i < stride && data.size() < b.max_data; ++i) {
            // Indexes the unpadded pixels: with rows of 6 bytes stored in 8, row 1 starts at k =
            // 6. The test i < row below keeps the padding bytes from picking up the next row's
            // pixels.
            const size_t k = r * row + i;
            data.push_back(i < row && k < b.pixels.size() ? static_cast<char>(b.pixels[k]) : '\0');
        }
    }
    std::string extra;
    // The masks follow the info header and come before the palette. Both go into extra so that the
    // data offset below counts them.
    if (b.compression == 3) {
        for (uint32_t m : b.masks) Put32(extra, m);
    }
    for (uint32_t c : b.palette) Put32(extra, c);
    std::string s;
    Put16(s, b.magic);
    // For the default image the file size is 14 + 40 + 0 + 16 = 70 and the data offset, two fields
    // on, is 54.
    Put32(s, static_cast<uint32_t>(14 + b.info_size + extra.size() + data.size()));
    Put32(s, 0);
    Put32(s, static_cast<uint32_t>(14 + b.info_size + extra.size()));
    Put32(s, b.info_size);
    // The cast keeps the two's complement bits, so a negative dimension reads back as negative.
    Put32(s, static_cast<uint32_t>(b.width));
    Put32(s, static_cast<uint32_t>(b.height));
    Put16(s, 1);
    Put16(s, b.bpp);
    Put32(s, b.compression);
    Put32(s, static_cast<uint32_t>(b.size_image >= 0 ? b.size_image
                                                     : static_cast<int64_t>(data.size())));
    Put32(s, 2835);
    Put32(s, 2835);
    Put32(s, static_cast<uint32_t>(b.palette.size()));
    Put32(s, 0);
    // The info header fields above take 40 bytes. A larger info_size is filled up with zeros; a
    // smaller one alters the stated sizes and offset while the 40 bytes stay.
    s.append(b.info_size > 40 ? b.info_size - 40 : 0, '\0');
    s += extra;
    s += data;
    // A cut as long as the file or longer leaves an empty file rather than wrapping round.
    if (b.cut) s.resize(s.size() > b.cut ? s.size() - b.cut : 0);
    return s;
}

// The strings are pasted into the model text unchanged, so a test can write values that a loader
// should refuse or clamp.
struct CobMaterial {
    int number = 0;
    std::string rgb = "0.8,0.8,0.8";
    std::string texture;  // file name of a "texture map" colour shader, else plain colour
    std::string transparency = "none";
    std::string filter_colour = "(255, 255, 255)";
    std::string reflectance = "matte";
};

// verts is written as given and is not compared with the number of corners, each of which is a
// pair of vertex index and texture vertex index.
struct CobFace {
    int verts = 3;
    int mat = 0;
    std::string corners;  // e.g. "<0,0> <1,0> <2,0>"
};

// The defaults make one triangle with one plain matte material, which loads. The three count
// strings are empty by default, and the real list sizes are then written; setting one makes the
// file claim more or fewer entries than follow.
struct Cob {
    std::string header = "Model V00.01ALH";
    std::string center = "0 0 0";
    std::array<std::string, 3> axes = {"1 0 0", "0 1 0", "0 0 1"};
    std::array<std::string, 4> transform = {"1 0 0 0", "0 1 0 0", "0 0 1 0", "0 0 0 1"};
    std::vector<std::string> vertices = {"0 0 0", "1 0 0", "0 1 0"};
    std::string vertex_count;  // overrides the written count
    std::vector<std::string> uvs = {"0 0", "1 0", "0 1"};
    std::string uv_count;
    std::vector<CobFace> faces = {{3, 0, "<0,0> <1,1> <2,2>"}};
    std::string face_count;
    std::vector<CobMaterial> materials = {CobMaterial{}};
    bool end = true;
};

inline std::string Build(const Cob& c) {
    std::string s = c.header + "\n";
    s += "PolH V0.06 Id 211536116 Parent 0 Size 00092450\n";
    s += "Name Test,1\n";
    s += "center " + c.center + "\n";
    s += "x axis " + c.axes[0] + "\ny axis " + c.axes[1] + "\nz axis " + c.axes[2] + "\n";
    s += "Transform\n";
    for (const std::string& row : c.transform) s += row + "\n";
    s += "World Vertices " +
         (c.vertex_count.empty() ? std::to_string(c.vertices.size()) : c.vertex_count) + "\n";
    for (const std::string& v : c.vertices) s += v + "\n";
    s += "Texture Vertices " + (c.uv_count.empty() ? std::to_string(c.uvs.size()) : c.uv_count) +
         "\n";
    for (const std::string& t : c.uvs) s += t + "\n";
    s += "Faces " + (c.face_count.empty() ? std::to_string(c.faces.size()) : c.face_count) + "\n";
    for (const CobFace& f : c.faces) {
        s += "Face verts " + std::to_string(f.verts) + " flags 0 mat " + std::to_string(f.mat) +
             "\n";
        s += f.corners + " \n";
    }
    s += "DrawFlags 0\nUnit V0.01 Id 211536117 Parent 211536116 Size 00000009\nUnits 2\n";
    // Each block carries its own number, so materials may stand in the file in another order than
    // their numbers.
    for (const CobMaterial& m : c.materials) {
        s += "Mat1 V0.06 Id 211570668 Parent 211536116 Size 00000094\n";
        s += "mat# " + std::to_string(m.number) + "\n";
        s += "shader: phong  facet: auto40\n";
        s += "rgb " + m.rgb + "\n";
        s += "alpha 1  ka 0.25  ks 0.4  exp 0.1  ior 1\n";
        s += "ShBx V0.02 Id 211570669 Parent 211570668 Size 00000575\n";
        s += "Shader class: color\n";
        // An empty texture name selects the plain colour shader. Otherwise the name goes between
        // quotes as it is, with no escaping of backslashes.
        if (m.texture.empty()) {
            s += "Shader name: \"plain color\" (plain)\nNumber of parameters: 1\ncolour: color "
                 "(204, 204, 204)\n";
        } else {
            s += "Shader name: \"texture map\" (caligari texture)\nNumber of parameters: 7\n";
            s += "file name: string \"" + m.texture + "\"\nS repeat: float 1\nT repeat: float 1\n";
        }
        s += "Shader class: transparency\n";
        s += "Shader name: \"" + m.transparency + "\" (" + m.transparency + ")\n";
        // Filter is the one transparency kind written with a colour; filter_colour is ignored for
        // the others.
        if (m.transparency == "filter") {
            s += "Number of parameters: 1\ncolour: color " + m.filter_colour + "\n";
        } else {
            s += "Number of parameters: 0\n";
        }
        s += "Shader class: reflectance\n";
        s += "Shader name: \"" + m.reflectance + "\" (" + m.reflectance + ")\n";
        s += "Number of parameters: 2\nambient factor: float 0.1\ndiffuse factor: float 0.9\n";
        s += "Shader class: displacement\nShader name: \"none\" (none)\nNumber of parameters: 0\n";
    }
    if (c.end) s += "END  V1.00 Id 0 Parent 0 Size        0\n";
    return s;
}

}  // namespace fixtures
