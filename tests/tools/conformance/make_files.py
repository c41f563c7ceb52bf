#!/usr/bin/env python3
"""Writes the image and model files of this folder: images in the layouts the
BMP loader meets in the wild (with PNG renderings of what they must look like)
and damaged ones, and models in the text and binary model formats with the
quirks of files written by a modelling program. All made here, from formulas;
run it again only to change them, then commit what it wrote.
    python3 tests/tools/conformance/make_files.py"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, data):
    path = os.path.join(HERE, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# ---------------------------------------------------------------- images
W, H = 127, 64


def colour(x, y):
    """A picture with gradients, a disc and a checker band: every channel varies."""
    r = (x * 255) // (W - 1)
    g = (y * 255) // (H - 1)
    b = 255 - (x + y) * 255 // (W + H - 2)
    if (x - 40) ** 2 + (y - 32) ** 2 < 18 ** 2:
        r, g, b = 255 - g, r // 2, 200
    if 90 <= x < 120 and ((x // 5) + (y // 5)) % 2 == 0:
        r, g, b = 16, 240, 64
    return r, g, b


def png(width, height, rows):
    """An 8-bit RGB PNG; rows top first, each a list of (r, g, b)."""
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def bmp(width, height, bits, pixel_rows, compression=0, palette=b"", masks=b"", planes=1,
        header_size=40, colours_used=None, file_size=None, image_size=None, density=(2835, 2835)):
    """pixel_rows: the stored rows in file order, each already padded."""
    pixels = b"".join(pixel_rows)
    offset = 14 + header_size + len(masks) + len(palette)
    if colours_used is None:
        colours_used = len(palette) // 4
    info = struct.pack("<IiiHHIIiiII", header_size, width, height, planes, bits, compression,
                       len(pixels) if image_size is None else image_size, density[0], density[1],
                       colours_used, 0)
    info += b"\0" * (header_size - 40)
    size = offset + len(pixels) if file_size is None else file_size
    return b"BM" + struct.pack("<IHHI", size, 0, 0, offset) + info + masks + palette + pixels


def pad(row):
    return row + b"\0" * (-len(row) % 4)


def rows_24(width=W, height=H):
    return [pad(b"".join(bytes((b, g, r)) for r, g, b in (colour(x, y) for x in range(width))))
            for y in reversed(range(height))]


def expand5(v):
    return (v << 3) | (v >> 2)


def expand6(v):
    return (v << 2) | (v >> 4)


def c565(x, y):
    r, g, b = colour(x, y)
    return r >> 3, g >> 2, b >> 3


PALETTE = [((i * 37) & 255, (i * 91 + 40) & 255, 255 - i) for i in range(256)]


def index(x, y):
    return (x * 3 + y * 5 + (x * y) // 16) & 255


def palette_bytes(entries):
    return b"".join(bytes((b, g, r, 0)) for r, g, b in entries)


def rows_8(width, height, limit=256):
    return [pad(bytes(index(x, y) % limit for x in range(width))) for y in reversed(range(height))]


def images():
    write("bmp/rgb24.bmp", bmp(W, H, 24, rows_24()))
    write("bmp/rgb24.png", png(W, H, [[colour(x, y) for x in range(W)] for y in range(H)]))

    masks565 = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    rows16 = [pad(b"".join(struct.pack("<H", (r << 11) | (g << 5) | b)
                           for r, g, b in (c565(x, y) for x in range(W))))
              for y in reversed(range(H))]
    write("bmp/rgb16-565.bmp", bmp(W, H, 16, rows16, compression=3, masks=masks565))
    write("bmp/rgb16-565.png", png(W, H, [[(expand5(r), expand6(g), expand5(b))
                                           for r, g, b in (c565(x, y) for x in range(W))]
                                          for y in range(H)]))

    write("bmp/pal8.bmp", bmp(W, H, 8, rows_8(W, H), palette=palette_bytes(PALETTE)))
    write("bmp/pal8.png", png(W, H, [[PALETTE[index(x, y)] for x in range(W)] for y in range(H)]))
    write("bmp/pal8w125.bmp", bmp(125, H, 8, rows_8(125, H), palette=palette_bytes(PALETTE)))

    good24 = bmp(W, H, 24, rows_24())
    pal = palette_bytes(PALETTE)
    small = rows_24(8, 8)
    rle = [b"\x04\x10\x00\x00", b"\x02\x20\x00\x02\x05\x03\x00\x01"]  # runs, a move, then the end
    bad = {
        # Dimensions no image of the demo has, far beyond the file.
        "reallybig.bmp": bmp(3000000, 2000000, 24, small),
        "badwidth.bmp": bmp(-8, 8, 24, small),
        "rletopdown.bmp": bmp(W, -H, 8, rle, compression=1, palette=pal),
        "badrle.bmp": bmp(W, H, 8, rle, compression=1, palette=pal),
        "badrle4.bmp": bmp(W, H, 4, rle, compression=2, palette=pal[:64]),
        "rgb16-880.bmp": bmp(8, 8, 16, [pad(b"\x34\x12" * 8)] * 8, compression=3,
                             masks=struct.pack("<III", 0xFF00, 0x00FF, 0)),
        "badbitcount.bmp": bmp(8, 8, 3, [b"\0" * 4] * 8),
        "badplanes.bmp": bmp(8, 8, 24, small, planes=7),
        "badheadersize.bmp": bmp(8, 8, 24, small, header_size=52),
        "badfilesize.bmp": bmp(8, 8, 24, small, file_size=999999),
        "badbitssize.bmp": bmp(8, 8, 24, small, image_size=12),
        "baddens.bmp": bmp(8, 8, 24, small, density=(-2835, 0x7FFFFFFF)),
        "badpalettesize.bmp": bmp(W, H, 8, rows_8(W, H), palette=pal, colours_used=300),
        "pal8badindex.bmp": bmp(W, H, 8, rows_8(W, H), palette=pal[:100 * 4]),
        "shortfile.bmp": good24[:273],
    }
    for name, data in bad.items():
        write("bmp/bad/" + name, data)


# ---------------------------------------------------------------- models
def number(v):
    """As a modelling program writes them: small values with a three-digit exponent."""
    if v != 0 and abs(v) < 1e-3:
        mantissa, exponent = ("%.5e" % v).split("e")
        return "%se%s%03d" % (mantissa, exponent[0], abs(int(exponent)))
    return "%.6f" % v


def torus(rings, sides):
    vertices = []
    for i in range(rings):
        a = 2 * math.pi * i / rings
        for j in range(sides):
            b = 2 * math.pi * j / sides
            r = 2.0 + 0.75 * math.cos(b)
            vertices.append((r * math.cos(a), r * math.sin(a), 0.75 * math.sin(b)))
    vertices[5] = (vertices[5][0], vertices[5][1], 6.90593e-5)
    vertices[9] = (vertices[9][0], -3.2e-6, vertices[9][2])
    faces = []
    for i in range(rings):
        for j in range(sides):
            a = i * sides + j
            b = ((i + 1) % rings) * sides + j
            c = ((i + 1) % rings) * sides + (j + 1) % sides
            d = i * sides + (j + 1) % sides
            material = (i * 4) // rings
            faces.append(([a, b, c], material))
            faces.append(([a, c, d], material))
    return vertices, faces


def thumbnail(length):
    """A picture chunk of the kind the loader skips, with one line far over 1023 characters."""
    hexes = " ".join("%02x" % ((i * 7 + 3) & 255) for i in range(length // 3))
    body = ("ThumbNailHdrSize 40\nThumbHeader:28 00 00 00 5e 00 00 00\n"
            "ColorBufSize 26696\nColorBufZipSize %d\nZippedThumbnail:%s\n" % (length // 3, hexes))
    return "BitM V0.01 Id 9001 Parent 0 Size %08d\n" % len(body) + body


def material(number_, grey):
    level = int(grey * 255)
    shader = ("Shader class: color\nShader name: \"plain color\" (plain)\nNumber of parameters: 1\n"
              "colour: color (%d, %d, %d)\nShader class: transparency\nShader name: \"none\" (none)\n"
              "Number of parameters: 0\nShader class: reflectance\n"
              "Shader name: \"caligari phong\" (caligari phong)\nNumber of parameters: 2\n"
              "ambient factor: float 0.25\ndiffuse factor: float 0.6\n"
              "Shader class: displacement\nShader name: \"none\" (none)\nNumber of parameters: 0\n"
              % (level, level, level))
    head = ("mat# %d\nshader: phong  facet: auto40\nrgb %g,%g,%g\n"
            "alpha 1  ka 0.25  ks 0.4  exp 0.1  ior 1\n" % (number_, grey, grey, grey))
    return ("Mat1 V0.06 Id %d Parent 4000 Size %08d\n" % (5000 + number_, len(head)) + head
            + "ShBx V0.02 Id %d Parent %d Size %08d\n" % (6000 + number_, 5000 + number_, len(shader))
            + shader)


def text_model(quad_face=None):
    vertices, faces = torus(24, 12)
    if quad_face is not None:
        triangle, mat = faces[quad_face]
        faces[quad_face] = (triangle + [(triangle[2] + 1) % len(vertices)], mat)
    lines = ["Name Torus,1", "center 0.5 -0.25 1", "x axis 0.866025 0.5 0", "y axis -0.5 0.866025 0",
             "z axis 0 0 1", "Transform", "0.866025 -0.5 0 0.5", "0.5 0.866025 0 -0.25",
             "0 0 1.5 1", "0 0 0 1", "World Vertices %d" % len(vertices)]
    lines += ["%s %s %s" % tuple(number(c) for c in v) for v in vertices]
    lines += ["Texture Vertices 1", "0.000000 0.000000", "Faces %d" % len(faces)]
    for corners, mat in faces:
        lines.append("Face verts %d flags 0 mat %d" % (len(corners), mat))
        lines.append(" ".join("<%d,0>" % v for v in corners) + " ")
    body = "\n".join(lines) + "\n"
    text = "Caligari V00.01ALH             \n" + thumbnail(15000)
    text += "PolH V0.06 Id 4000 Parent 0 Size %08d\n" % len(body) + body
    text += "Unit V0.01 Id 4001 Parent 4000 Size 00000009\nUnits 2\n"
    for number_, grey in ((1, 0.8), (2, 0.6), (3, 0.4), (0, 0.2)):  # not in number order
        text += material(number_, grey)
    text += "END  V1.00 Id 0 Parent 0 Size        0\n"
    return text.encode("ascii")


def models():
    write("cob/torus_ascii.cob", text_model())
    write("cob/torus_quads_ascii.cob", text_model(quad_face=16))
    binary = bytearray(b"Caligari V00.01BLH             \n")
    binary += b"PolH" + struct.pack("<HHIII", 6, 0, 4000, 0, 400)
    binary += bytes((i * 29 + 11) & 255 for i in range(400))
    write("cob/torus.cob", bytes(binary))


if __name__ == "__main__":
    images()
    models()
