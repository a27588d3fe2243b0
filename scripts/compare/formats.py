"""Random models written in every layout the program reads.

The native layouts (versions 1 to 5 sharing one record form that each
version extends, and the read-only version 6), 3D Studio chunks, OBJ + MTL
text and 24-bit PCX pictures are written here byte by byte from random
models: plain ones, odd ones (empty, bad corner counts, vertex numbers out of
range, huge or not-a-number coordinates, names that fill their field) and
ones at and just past the capacities (65536 vertices, 16384 polys).
"""

import struct

MAX_VERTS = 65536
MAX_POLYS = 16384
TEXTURE_NAMES = ["t.pcx", "u.pcx", "hull.pcx", "odd.pcx", "flat.pcx", "big.pcx", "missing.pcx",
                 "sub/t.pcx", "T.PCX", "x" * 31, "y" * 32, "", "t.tga", "colour.pcx"]
SURFACE_NAMES = ["default", "hull", "wing", "engine", "", "z" * 31, "w" * 32, "glass\"", "a\\b"]


class Bytes:
    def __init__(self):
        self.b = bytearray()

    def u8(self, v):
        self.b += struct.pack("<B", v & 0xFF)

    def u16(self, v):
        self.b += struct.pack("<H", v & 0xFFFF)

    def u32(self, v):
        self.b += struct.pack("<I", v & 0xFFFFFFFF)

    def i32(self, v):
        self.u32(v)

    def f32(self, v):
        self.b += struct.pack("<f", v)

    def f64(self, v):
        self.b += struct.pack("<d", v)

    def text(self, s, field):
        data = s.encode("latin-1")[:field]
        self.b += data + bytes(field - len(data))


# ---- random models ------------------------------------------------------------------


def coordinate(r, odd):
    if odd and r.random() < 0.05:
        return r.choice([float("nan"), float("inf"), -float("inf"), 3.4e38, -3.4e38, 1e-40, 0.0, -0.0])
    return round(r.uniform(-128, 128), r.choice([0, 0, 1, 3]))


class Model:
    """The fields every layout draws from."""

    def __init__(self, r, verts, polys, odd, textures=None, surfaces=None):
        self.verts = [(coordinate(r, odd), coordinate(r, odd), coordinate(r, odd)) for _ in range(verts)]
        self.normals = [(0.0, 0.0, 1.0) if r.random() < 0.5 else (coordinate(r, odd), 0.5, -0.5)
                        for _ in range(verts)]
        self.vflags = [r.choice([0, 0, 0, 1, 2, 0x80000000]) for _ in range(verts)]
        self.textures = textures if textures is not None else r.sample(TEXTURE_NAMES[:5], r.randint(0, 3))
        if odd and r.random() < 0.3:
            self.textures = self.textures + r.sample(TEXTURE_NAMES, r.randint(1, 3))
        self.surfaces = surfaces if surfaces is not None else [(0, "default", 0xFFFFFF, 0)]
        if surfaces is None:
            for i in range(r.randint(0, 3)):
                self.surfaces.append((r.choice([i + 1, i + 1, 7, 0, 65535]), r.choice(SURFACE_NAMES[1:]),
                                      r.randrange(1 << 24), r.choice([0, 1, 2, 3])))
            if odd and r.random() < 0.2:
                self.surfaces = self.surfaces[1:]  # no "default"
        self.polys = []
        for _ in range(polys):
            count = r.randint(3, 8)
            if odd and r.random() < 0.04:
                count = r.choice([0, 1, 2, 9, 255, -1])
            corners = [r.randrange(max(verts, 1)) for _ in range(max(count, 0) if count <= 8 else 8)]
            if odd and corners and r.random() < 0.04:
                corners[r.randrange(len(corners))] = r.choice([-1, verts, verts + 5, 65536, 0x7FFFFFFF])
            tex = r.randrange(-1, len(self.textures)) if self.textures else -1
            if odd and r.random() < 0.03:
                tex = r.choice([64, 100, -2, len(self.textures)])
            surf = r.choice(self.surfaces)[0] if self.surfaces else 0
            if odd and r.random() < 0.03:
                surf = 4242
            self.polys.append({
                "count": count, "verts": corners,
                "flags": r.choice([0, 0, 0x41, 0x80, 0x100, 0x1, 0xFFFFFFFF, r.randrange(1 << 16)]),
                "colour": r.randrange(1 << 24), "texture": tex, "surface": surf,
                "state": r.choice([0, 0, 1, 2]), "sflags": r.choice([0, 0, 0x100, 1]),
                "stex": r.randrange(-1, len(self.textures)) if self.textures else -1,
                "u": [round(r.uniform(0, 1), 2) for _ in corners], "v": [round(r.uniform(0, 1), 2) for _ in corners],
            })


def random_model(r, odd=False):
    verts = r.choice([0, 1, 3, 4, 8, 12, 20, 40, 100])
    polys = 0 if verts == 0 and not odd else r.choice([0, 1, 2, 4, 6, 10, 30])
    return Model(r, verts, polys, odd)


def capacity_model(r, verts, polys):
    model = Model(r, 0, 0, False, textures=["t.pcx"], surfaces=[(0, "default", 0xFFFFFF, 0)])
    model.verts = [(float(i % 256 - 128), float(i // 256 % 256 - 128), float(i % 7)) for i in range(verts)]
    model.normals = [(0.0, 0.0, 1.0)] * verts
    model.vflags = [0] * verts
    model.polys = [{"count": 8, "verts": [(p * 4 + k) % max(verts, 1) for k in range(8)], "flags": 0,
                    "colour": p & 0xFFFFFF, "texture": p % 2 - 1, "surface": 0, "state": 0, "sflags": 0,
                    "stex": -1, "u": [0.0] * 8, "v": [1.0] * 8} for p in range(polys)]
    return model


# ---- native versions 1 to 5 --------------------------------------------------------


def native(model, version):
    tags = {1: "QRN1", 2: "QRN ", 3: "QRN3", 4: "QRN4", 5: "QRN5"}
    w = Bytes()
    w.text(tags[version], 4)
    if version >= 2:
        w.i32(len(model.textures))
    w.i32(len(model.surfaces))
    if version >= 2:
        for name in model.textures:
            w.text(name, 32)
    if version <= 2:
        w.text("legacy", 32)
        w.u32(0)
    w.i32(len(model.verts))
    w.i32(len(model.polys))
    for p, n, f in zip(model.verts, model.normals, model.vflags):
        for c in p + n:
            w.f32(c)
        if version <= 3:
            w.u32(0)
            w.u32(0)
        if version >= 3:
            w.u32(f)
    for p in model.polys:
        w.u32(p["flags"])
        for _ in range(3):
            w.f32(0.0)
        for _ in range(5):
            w.f64(0.0)
        w.u32(p["colour"])
        if version >= 2:
            w.i32(p["texture"])
        w.i32(p["count"])
        for v in p["verts"]:
            w.i32(v)
        if version >= 4:
            for u in p["u"]:
                w.f32(u)
            for v in p["v"]:
                w.f32(v)
        if version >= 3:
            w.u32(p["surface"])
            w.u32(p["state"])
        if version >= 5:
            w.u32(p["sflags"])
            w.i32(p["stex"])
    if version >= 3:
        for sid, name, colour, props in model.surfaces:
            w.u32(sid)
            w.text(name, 32)
            w.u32(colour)
            w.u32(props)
    return bytes(w.b)


def native6(model, r):
    """The read-only version 6 layout: a name block, 120-byte material
    records, vertices stored x, z, y with their own u and v, byte-sized
    poly records."""
    w = Bytes()
    w.text("QRN6", 4)
    names = b"\0".join(t.encode("latin-1") for t in model.textures) + b"\0"
    materials = r.randint(0, 3)
    w.i32(len(names))
    w.i32(materials)
    w.u32(0)
    w.b += names
    for m in range(materials):
        record = bytearray(120)
        record[116] = r.choice([m, 0, 1, 200])
        w.b += record
    w.i32(len(model.verts))
    w.i32(len(model.polys))
    label = r.choice(["ship", "", "x" * 12])
    w.u8(len(label))
    w.b += label.encode()
    for i, (p, n) in enumerate(zip(model.verts, model.normals)):
        for c in (p[0], p[2], p[1], n[0], n[2], n[1], float(i % 2), (i % 3) * 0.5):
            w.f32(c)
    for i, p in enumerate(model.polys):
        w.u8(p["count"])
        # Material numbers count from 1: 0, each one, one past the table, 255.
        w.u8(r.choice([r.randint(0, materials + 1), materials, 0, 255]))
        for v in p["verts"][:max(p["count"], 0)] if p["count"] <= 8 else p["verts"]:
            w.u16(v)
    return bytes(w.b)


# ---- 3D Studio ---------------------------------------------------------------------


def chunk(out, cid, body):
    out.u16(cid)
    out.u32(6 + len(body))
    out.b += body


def studio(model, r, odd=False, meshes=None):
    editor = Bytes()
    materials = []
    if r.random() < 0.6:
        for i in range(r.randint(1, 3)):
            name = r.choice(["hull", "plain", "glass", "m" * 20, ""])
            materials.append(name)
            material, nm = Bytes(), Bytes()
            nm.text(name, len(name) + 1)
            chunk(material, 0xA000, bytes(nm.b))
            if r.random() < 0.6:
                fname, mp = Bytes(), Bytes()
                tex = r.choice(["t.tga", "t.pcx", "hull.pcx", "MISSING.BMP", "x" * 40])
                fname.text(tex, len(tex) + 1)
                chunk(mp, 0xA300, bytes(fname.b))
                chunk(material, 0xA200, bytes(mp.b))
            chunk(editor, 0xAFFF, bytes(material.b))
    # The model's polys as triangle fans, split over one to three meshes.
    tris = []
    for p in model.polys:
        vs = p["verts"]
        for k in range(2, len(vs)):
            tris.append((vs[0], vs[k - 1], vs[k]))
    whole = meshes is not None  # every mesh the whole model
    meshes = meshes or r.randint(1, 3)
    for m in range(meshes):
        verts = model.verts if m == 0 or whole else model.verts[: r.randint(0, len(model.verts))]
        mesh_tris = tris if m == 0 or whole else tris[: r.randint(0, len(tris))]
        vl, fl, mapping = Bytes(), Bytes(), Bytes()
        vl.u16(len(verts) if not (odd and r.random() < 0.1) else len(verts) + 3)
        for p in verts:
            for c in p:
                vl.f32(c)
        fl.u16(len(mesh_tris))
        for t in mesh_tris:
            for v in t:
                fl.u16(v)
            fl.u16(r.choice([7, 0, 3]))
        if materials and r.random() < 0.7:
            group = Bytes()
            name = r.choice(materials + ["unknown"])
            group.text(name, len(name) + 1)
            picked = [i for i in range(len(mesh_tris)) if r.random() < 0.5]
            if odd and r.random() < 0.2:
                picked.append(len(mesh_tris) + 10)
            group.u16(len(picked))
            for i in picked:
                group.u16(i)
            chunk(fl, 0x4130, bytes(group.b))
        if r.random() < 0.5:
            smooth = Bytes()
            for i in range(len(mesh_tris)):
                smooth.u32(r.choice([0, 1, 2, 0xFFFFFFFF]))
            chunk(fl, 0x4150, bytes(smooth.b))
        mesh = Bytes()
        chunk(mesh, 0x4110, bytes(vl.b))
        if r.random() < 0.5:
            mapping.u16(len(verts))
            for i in range(len(verts)):
                mapping.f32(i % 2)
                mapping.f32((i % 3) / 2.0)
            chunk(mesh, 0x4140, bytes(mapping.b))
        chunk(mesh, 0x4120, bytes(fl.b))
        if odd and r.random() < 0.3:
            chunk(mesh, r.choice([0x4160, 0x4165, 0x1234]), bytes(r.randrange(256) for _ in range(r.randint(0, 20))))
        obj = Bytes()
        name = r.choice(["box", "fin", "", "n" * 30])
        obj.text(name, len(name) + 1)
        chunk(obj, 0x4100, bytes(mesh.b))
        chunk(editor, 0x4000, bytes(obj.b))
    if odd and r.random() < 0.3:
        chunk(editor, 0x0002, b"\x03\x00\x00\x00")
    main = Bytes()
    chunk(main, 0x3D3D, bytes(editor.b))
    if r.random() < 0.2:
        chunk(main, 0xB000, b"")  # keyframer, skipped
    out = Bytes()
    chunk(out, 0x4D4D, bytes(main.b))
    data = bytes(out.b)
    if odd and r.random() < 0.2:
        # A chunk length that runs past its parent.
        i = r.choice([2, 8, 14])
        data = data[:i] + struct.pack("<I", r.choice([0, 5, 0xFFFFFFFF, len(data) * 2])) + data[i + 4:]
    return data


# ---- OBJ + MTL --------------------------------------------------------------------


def number(r, odd):
    if odd and r.random() < 0.04:
        return r.choice(["nan", "inf", "-inf", "1e39", "0x10", "abc", "", "1.5.5", "-", "+3"])
    return r.choice(["%g", "%.6f", "%d"]) % (r.uniform(-100, 100) if r.random() < 0.9 else r.randint(-9, 9))


def obj_text(model, r, mtlname, materials, odd=False):
    lines = [r.choice(["# made by hand", "", "#"])]
    if mtlname and r.random() < 0.9:
        lines.append(f"mtllib {mtlname}")
    nv = len(model.verts)
    for p in model.verts:
        lines.append("v " + " ".join(number(r, odd) if odd and r.random() < 0.1 else "%g" % c for c in p))
    texcoords = r.randint(0, 8)
    normals = r.randint(0, 4)
    for _ in range(texcoords):
        lines.append(f"vt {number(r, odd)} {number(r, odd)}")
    for _ in range(normals):
        lines.append(f"vn {number(r, odd)} {number(r, odd)} {number(r, odd)}")
    for i, p in enumerate(model.polys):
        if materials and r.random() < 0.3:
            lines.append("usemtl " + r.choice(materials + ["none", ""]))
        if r.random() < 0.05:
            lines.append(r.choice(["g group", "o object", "s 1", "s off", "l 1 2", "p 1", "curv 0 1"]))
        corners = []
        for v in p["verts"]:
            index = v + 1 if r.random() < 0.85 else v - nv  # negative: counted back from the end
            form = r.choice(["%d", "%d/%d", "%d//%d", "%d/%d/%d"])
            t = r.randint(1, max(texcoords, 1))
            n = r.randint(1, max(normals, 1))
            corners.append({"%d": f"{index}", "%d/%d": f"{index}/{t}", "%d//%d": f"{index}//{n}",
                            "%d/%d/%d": f"{index}/{t}/{n}"}[form])
        if odd and r.random() < 0.05:
            corners += [str(r.randint(1, nv + 3)) for _ in range(r.randint(1, 10))]
        lines.append("f " + " ".join(corners))
    sep = "\r\n" if r.random() < 0.15 else "\n"
    text = sep.join(lines) + (sep if r.random() < 0.9 else "")
    if r.random() < 0.1:
        text = text.replace(" ", "\t")
    return text.encode("latin-1")


def mtl_text(r, materials, odd=False):
    lines = []
    for name in materials:
        lines.append(f"newmtl {name}")
        for key in r.sample(["Ka", "Kd", "Ks"], r.randint(0, 3)):
            lines.append(f"{key} {number(r, odd)} {number(r, odd)} {number(r, odd)}")
        if r.random() < 0.5:
            lines.append(f"map_Kd {r.choice(TEXTURE_NAMES)}")
        if r.random() < 0.3:
            lines.append(r.choice(["d 0.5", "Tr 0.2", "illum 2", "Ns 10", "map_Bump b.pcx", "Ni 1.0"]))
    return ("\n".join(lines) + "\n").encode("latin-1")


# ---- PCX ---------------------------------------------------------------------------


def pcx24(width, height, rle=True):
    """Three planes per row, each run-length coded."""
    w = Bytes()
    for v in (10, 5, 1 if rle else 0, 8):
        w.u8(v)
    for v in (0, 0, width - 1, height - 1, 72, 72):
        w.u16(v)
    w.b += bytes(48)
    w.u8(0)
    w.u8(3)
    w.u16(width)
    w.u16(1)
    w.b += bytes(58)
    for row in range(height):
        for plane in range(3):
            for x in range(width):
                value = (row * 40 + plane * 80 + x * 3) & 0xFF
                if rle:
                    w.u8(0xC1)
                w.u8(value)
    return bytes(w.b)


# ---- the set ----------------------------------------------------------------------


def generated_files(r, count):
    """name -> bytes: random models in every layout, and a few at capacity."""
    files = {}
    for i in range(count):
        odd = r.random() < 0.35
        model = random_model(r, odd)
        tag = "odd" if odd else "ok"
        version = r.choice([1, 2, 3, 4, 5, 5, 6, "3ds", "obj"])
        base = f"gen{i}-{tag}"
        if version == 6:
            files[f"{base}-v6.qrn"] = native6(model, r)
        elif version == "3ds":
            files[f"{base}.3ds"] = studio(model, r, odd)
        elif version == "obj":
            materials = r.sample(["red", "blue", "shiny", "dull", "m1"], r.randint(0, 3))
            mtlname = f"{base}.mtl" if r.random() < 0.85 else "absent.mtl"
            files[f"{base}.obj"] = obj_text(model, r, mtlname, materials, odd)
            if materials or r.random() < 0.5:
                files[f"{base}.mtl"] = mtl_text(r, materials, odd)
        else:
            files[f"{base}-v{version}.qrn"] = native(model, version)
    # At the capacities and one past them.
    full = capacity_model(r, MAX_VERTS, MAX_POLYS)
    files["cap-full-v5.qrn"] = native(full, 5)
    files["cap-full-v3.qrn"] = native(full, 3)
    files["cap-verts-over-v5.qrn"] = native(capacity_model(r, MAX_VERTS + 1, 4), 5)
    files["cap-polys-over-v4.qrn"] = native(capacity_model(r, 16, MAX_POLYS + 1), 4)
    files["cap-full.obj"] = obj_text(capacity_model(r, MAX_VERTS, MAX_POLYS), r, "", [])
    files["cap-over.obj"] = obj_text(capacity_model(r, MAX_VERTS + 1, 2), r, "", [])
    # Texture slots at their limit of 64 and one past it.
    for slots in (64, 65):
        model = capacity_model(r, 8, 2)
        model.textures = [f"t{i}.pcx" if i % 3 else "t.pcx" for i in range(slots)]
        for i, p in enumerate(model.polys):
            p["texture"] = slots - 1 - i
        files[f"cap-textures{slots}-v5.qrn"] = native(model, 5)
        files[f"cap-textures{slots}-v6.qrn"] = native6(model, r)
    # 3D Studio meshes that only together pass the vertex capacity.
    files["cap-meshes.3ds"] = studio(capacity_model(r, 40000, 10), r, meshes=2)
    files["rgb.pcx"] = pcx24(8, 4)
    files["rgb-raw.pcx"] = pcx24(4, 4, rle=False)
    return files
