"""True-colour pictures written byte by byte: PNG, baseline JPEG, BMP, TGA.

They serve as textures (named by models, material libraries and the Texture
dialog) and as reference pictures behind the flat panes.  Each has a pattern
that follows from its seed, so that the corpus stays the same for one seed,
and each layout a decoder branches on appears at least once: PNG colour
types and row filters, JPEG grey, full-size and halved colour planes, BMP
indexed and true colour rows, TGA plain and run-length coded.
"""

import math
import random
import struct
import zlib


def pattern(width, height, seed, channels):
    """Rows of (c0, c1, ...) bytes: gradients with a little noise, so that
    both flat runs and busy blocks occur."""
    r = random.Random(f"image-{seed}")
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            base = [(x * 255 // max(width - 1, 1)), (y * 255 // max(height - 1, 1)), ((x + y) * 37) & 0xFF, 255]
            if r.random() < 0.2:
                base = [(b + r.randint(-40, 40)) & 0xFF for b in base]
            if channels == 4 and (x + y) % 5 == 0:
                base[3] = r.choice([0, 128, 255])
            row.append(tuple(base[:channels]))
        rows.append(row)
    return rows


# ---- PNG ---------------------------------------------------------------------------


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def png_filter(kind, row, prior, bpp):
    out = bytearray()
    for i, v in enumerate(row):
        a = row[i - bpp] if i >= bpp else 0
        b = prior[i]
        c = prior[i - bpp] if i >= bpp else 0
        predictor = [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]
        out.append((v - predictor) & 0xFF)
    return bytes(out)


def png(width, height, seed, colour_type=2, filters=(0,), palette_size=16, transparency=False):
    """Colour types 0 (grey), 2 (RGB), 3 (palette), 4 (grey and alpha) and
    6 (RGBA), eight bits a sample; each row uses the next filter of
    `filters` in turn."""
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]
    rows = pattern(width, height, seed, 4)
    raw_rows = []
    for row in rows:
        line = bytearray()
        for red, green, blue, alpha in row:
            if colour_type == 0:
                line.append(red)
            elif colour_type == 2:
                line += bytes((red, green, blue))
            elif colour_type == 3:
                line.append((red ^ green) % palette_size)
            elif colour_type == 4:
                line += bytes((green, alpha))
            else:
                line += bytes((red, green, blue, alpha))
        raw_rows.append(bytes(line))
    prior = bytes(width * channels)
    data = bytearray()
    for y, line in enumerate(raw_rows):
        kind = filters[y % len(filters)]
        data.append(kind)
        data += png_filter(kind, line, prior, channels)
        prior = line
    out = b"\x89PNG\r\n\x1a\n"
    out += png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    if colour_type == 3:
        out += png_chunk(b"PLTE", bytes((i * 16 + k * 80) & 0xFF for i in range(palette_size) for k in range(3)))
        if transparency:
            out += png_chunk(b"tRNS", bytes([0, 128] + [255] * (palette_size - 2)))
    out += png_chunk(b"tEXt", b"Comment\0made for the comparison")
    # The image data split over two chunks, as encoders with small buffers write it.
    packed = zlib.compress(bytes(data), 9)
    half = len(packed) // 2
    out += png_chunk(b"IDAT", packed[:half]) + png_chunk(b"IDAT", packed[half:])
    out += png_chunk(b"IEND", b"")
    return out


# ---- JPEG (baseline, Huffman tables of our own) ---------------------------------------

ZIGZAG = sorted(((x, y) for x in range(8) for y in range(8)),
                key=lambda p: (p[0] + p[1], p[1] if (p[0] + p[1]) % 2 else p[0]))
LUMA_QUANT = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56,
              14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
              49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
CHROMA_QUANT = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99,
                47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32
COSINES = [[math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)] for u in range(8)]
# Every symbol a baseline scan can need: the twelve DC sizes, and for AC the
# end of block, the run of sixteen zeros and each run 0-15 with sizes 1-10.
DC_SYMBOLS = list(range(12))
AC_SYMBOLS = [0x00, 0xF0] + [(run << 4) | size for run in range(16) for size in range(1, 11)]


def canonical_codes(symbols, length):
    """All symbols with codes of one length: a valid table (no code of all
    ones) that needs no statistics."""
    return {s: (i, length) for i, s in enumerate(symbols)}


DC_CODES = canonical_codes(DC_SYMBOLS, 4)
AC_CODES = canonical_codes(AC_SYMBOLS, 8)


def huffman_table(kind, table_id, symbols, length):
    counts = [0] * 16
    counts[length - 1] = len(symbols)
    body = bytes([(kind << 4) | table_id]) + bytes(counts) + bytes(symbols)
    return b"\xff\xc4" + struct.pack(">H", len(body) + 2) + body


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def put(self, value, bits):
        for i in range(bits - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)
                self.acc = self.count = 0

    def flush(self):
        while self.count:
            self.put(1, 1)
        return bytes(self.out)


def magnitude(v):
    size = abs(v).bit_length()
    return size, (v if v >= 0 else v + (1 << size) - 1)


def block_coefficients(samples, quant):
    out = [0] * 64
    for k, (u, v) in enumerate(ZIGZAG):
        total = 0.0
        for y in range(8):
            cy = COSINES[v][y]
            row = samples[y]
            for x in range(8):
                total += (row[x] - 128) * COSINES[u][x] * cy
        cu = math.sqrt(0.5) if u == 0 else 1.0
        cv = math.sqrt(0.5) if v == 0 else 1.0
        out[k] = int(round(total * cu * cv / 4 / quant[v * 8 + u]))
    return out


def encode_block(bits, coefficients, previous_dc):
    size, value = magnitude(coefficients[0] - previous_dc)
    code, length = DC_CODES[size]
    bits.put(code, length)
    bits.put(value, size)
    run = 0
    for c in coefficients[1:]:
        if c == 0:
            run += 1
            continue
        while run > 15:
            bits.put(*AC_CODES[0xF0])
            run -= 16
        size, value = magnitude(max(-1023, min(1023, c)))
        bits.put(*AC_CODES[(run << 4) | size])
        bits.put(value, size)
        run = 0
    if run:
        bits.put(*AC_CODES[0x00])
    return coefficients[0]


def jpeg(width, height, seed, grey=False, halved=False):
    """A baseline JPEG: one grey plane, or Y Cb Cr with the colour planes at
    full size or halved both ways."""
    rows = pattern(width, height, seed, 3)
    planes = [[[0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2] for p in row] for row in rows]]
    if not grey:
        planes.append([[128 - 0.168736 * p[0] - 0.331264 * p[1] + 0.5 * p[2] for p in row] for row in rows])
        planes.append([[128 + 0.5 * p[0] - 0.418688 * p[1] - 0.081312 * p[2] for p in row] for row in rows])
    factor = 2 if halved and not grey else 1
    mcu = 8 * factor
    across, down = (width + mcu - 1) // mcu, (height + mcu - 1) // mcu

    def sample(plane, x, y, step):
        # The average of the step x step pixels a sample covers, edges repeated.
        total = 0.0
        for dy in range(step):
            for dx in range(step):
                total += plane[min(y * step + dy, height - 1)][min(x * step + dx, width - 1)]
        return total / (step * step)

    bits = BitWriter()
    dc = [0] * len(planes)
    for my in range(down):
        for mx in range(across):
            for index, plane in enumerate(planes):
                luma = index == 0
                blocks = factor if luma else 1
                step = 1 if luma else factor
                quant = LUMA_QUANT if luma else CHROMA_QUANT
                for by in range(blocks):
                    for bx in range(blocks):
                        ox = mx * (mcu // step) + bx * 8
                        oy = my * (mcu // step) + by * 8
                        block = [[sample(plane, ox + x, oy + y, step) for x in range(8)] for y in range(8)]
                        dc[index] = encode_block(bits, block_coefficients(block, quant), dc[index])
    scan = bits.flush()

    out = b"\xff\xd8"
    out += b"\xff\xe0" + struct.pack(">H", 16) + b"JFIF\0\x01\x01\x00" + struct.pack(">HH", 1, 1) + b"\0\0"
    for table_id, quant in ((0, LUMA_QUANT), (1, CHROMA_QUANT))[: 1 if grey else 2]:
        body = bytes([table_id]) + bytes(quant[v * 8 + u] for u, v in ZIGZAG)
        out += b"\xff\xdb" + struct.pack(">H", len(body) + 2) + body
    components = bytes([1, (factor << 4) | factor, 0])
    if not grey:
        components += bytes([2, 0x11, 1, 3, 0x11, 1])
    frame = struct.pack(">BHHB", 8, height, width, len(planes)) + components
    out += b"\xff\xc0" + struct.pack(">H", len(frame) + 2) + frame
    for table_id in range(1 if grey else 2):
        out += huffman_table(0, table_id, DC_SYMBOLS, 4) + huffman_table(1, table_id, AC_SYMBOLS, 8)
    selectors = bytes([1, 0x00]) + (b"" if grey else bytes([2, 0x11, 3, 0x11]))
    header = bytes([len(planes)]) + selectors + bytes([0, 63, 0])
    out += b"\xff\xda" + struct.pack(">H", len(header) + 2) + header + scan + b"\xff\xd9"
    return out


# ---- BMP and TGA ---------------------------------------------------------------------


def bmp(width, height, seed, indexed=False):
    rows = pattern(width, height, seed, 3)
    line = width if indexed else width * 3
    pad = (4 - line % 4) % 4
    palette = b"".join(bytes((i, 255 - i, (i * 7) & 0xFF, 0)) for i in range(256)) if indexed else b""
    pixels = bytearray()
    for row in reversed(rows):  # bottom row first
        for red, green, blue in row:
            pixels += bytes([(red + green) & 0xFF]) if indexed else bytes((blue, green, red))
        pixels += bytes(pad)
    offset = 14 + 40 + len(palette)
    header = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8 if indexed else 24, 0, len(pixels), 2835, 2835,
                       256 if indexed else 0, 0)
    return header + info + palette + bytes(pixels)


def tga(width, height, seed, rle=False, alpha=False):
    rows = pattern(width, height, seed, 4)
    depth = 32 if alpha else 24
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 10 if rle else 2, 0, 0, 0, 0, 0, width, height, depth,
                         0x28 if alpha else 0x20)
    body = bytearray()
    for row in rows:
        pixels = [bytes((b, g, r, a)) if alpha else bytes((b, g, r)) for r, g, b, a in row]
        if not rle:
            body += b"".join(pixels)
            continue
        i = 0
        while i < len(pixels):
            n = 1
            while i + n < len(pixels) and pixels[i + n] == pixels[i] and n < 128:
                n += 1
            if n > 1:
                body += bytes([0x80 | (n - 1)]) + pixels[i]
                i += n
            else:
                start = i
                while i < len(pixels) and i - start < 128 and (i + 1 >= len(pixels) or pixels[i + 1] != pixels[i]):
                    i += 1
                body += bytes([i - start - 1]) + b"".join(pixels[start:i])
    return header + bytes(body)


def pictures():
    """name -> bytes: the true-colour textures and reference pictures."""
    return {
        "tex.png": png(16, 16, 1, 2, filters=(0, 1, 2, 3, 4)),
        "tex-rgba.png": png(8, 12, 2, 6, filters=(4, 3)),
        "tex-grey.png": png(5, 7, 3, 0, filters=(1,)),
        "tex-ga.png": png(9, 4, 4, 4, filters=(2, 0)),
        "tex-pal.png": png(12, 10, 5, 3, filters=(0, 4), transparency=True),
        "ref.png": png(64, 40, 6, 2, filters=(1, 4)),
        "tex.jpg": jpeg(16, 16, 7),
        "tex-half.jpg": jpeg(24, 20, 8, halved=True),
        "tex-grey.jpeg": jpeg(13, 9, 9, grey=True),
        "ref.jpg": jpeg(40, 32, 10, halved=True),
        "tex.bmp": bmp(10, 6, 11),
        "tex-pal.bmp": bmp(7, 5, 12, indexed=True),
        "tex.tga": tga(8, 8, 13),
        "tex-rle.tga": tga(12, 6, 14, rle=True, alpha=True),
    }
