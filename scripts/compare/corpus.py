"""The files and cases of a comparison, all drawn from one seed.

Files come from three places: the project's own fixtures at the reference
commit (examples, the committed fuzz seeds, the test scripts), textures made
here, and models the reference program writes itself when it plays generated
scripts that save in every format.  Each model file also gets cut and
byte-flipped copies (and, for text formats, copies with edited lines).

A case is one `quarn` invocation: its arguments and the files it finds in its
folder.  Every case sees the same pool of intact files (so that companions
and textures named inside files are found) plus the files of the case.
"""

import os
import random
import re
import struct

import formats
import images
from session import make_focused_script, make_script

MODEL_EXTENSIONS = (".qrn", ".obj", ".3ds", ".vib", ".gltf", ".glb")
TEXTURE_EXTENSIONS = (".pcx", ".png", ".jpg", ".jpeg", ".bmp", ".tga")
# Files that another file names: damaged, they stand in for their own name.
COMPANION_EXTENSIONS = (".mtl", ".bin") + TEXTURE_EXTENSIONS
VIEWS = ["top", "back", "right", "perspective"]
RENDER_MODES = ["wireframe", "solid", "sketch", "textured"]
SIZES = ["500x320", "64x48", "16x16", "1x1", "333x211", "800x600", "200x1"]
ZOOMS = ["100", "25", "400", "1", "1000", "50", "150"]
CONVERT_EXTENSIONS = [".qrn", ".obj", ".vib", ".3ds", ".gltf", ".glb", ".QRN", ".OBJ", ".GLB", ".txt", ".vs", ""]
# The words of `convert --to`, right and wrong.
BATCH_TARGETS = ["obj", "qrn", "vib", "glb", "gltf"]
BAD_BATCH_TARGETS = ["3ds", "OBJ", ".glb", "png", ""]
ORBITS = ["30,20", "0,0", "-45,60", "180,-30", "90,90", "720,10", "1e7,0", "x,1", "30", "30,20,10"]
DISTANCES = ["100", "2.5", "1000", "0", "-5", "nan", "abc"]
BACKGROUNDS = ["000000", "FFFFFF", "#204060", "8040c0", "GGGGGG", "12345", "1234567"]
OBJ_SEPARATOR = b"#--mtl--\n"


# ---- textures ---------------------------------------------------------------------


def pcx8(width, height, seed, version=5, rle=True, palette=True):
    """An 8-bit PCX picture with a pattern of the given seed."""
    r = random.Random(seed)
    pixels = [[(x * 7 + y * 13 + r.randint(0, 3)) % 256 for x in range(width)] for y in range(height)]
    line = width + (width & 1)
    header = struct.pack("<BBBBHHHHHH", 10, version, 1 if rle else 0, 8, 0, 0, width - 1, height - 1, 72, 72)
    header += bytes(48) + bytes([0, 1]) + struct.pack("<HH", line, 1) + bytes(58)
    body = bytearray()
    for row in pixels:
        row = row + [0] * (line - width)
        if not rle:
            body += bytes(row)
            continue
        i = 0
        while i < len(row):
            n = 1
            while i + n < len(row) and row[i + n] == row[i] and n < 63:
                n += 1
            if n > 1 or row[i] >= 0xC0:
                body += bytes([0xC0 | n, row[i]])
            else:
                body.append(row[i])
            i += n
    tail = b""
    if palette:
        tail = b"\x0c" + bytes((i * 3 + k * 85) % 256 for i in range(256) for k in range(3))
    return header + bytes(body) + tail


def textures():
    out = images.pictures()
    out.update({
        "t.pcx": pcx8(4, 4, 1),
        "u.pcx": pcx8(8, 8, 2),
        "hull.pcx": pcx8(64, 64, 3),
        "odd.pcx": pcx8(5, 3, 4),
        "flat.pcx": pcx8(16, 16, 5, rle=False),
        "big.pcx": pcx8(256, 128, 6),
    })
    return out


# ---- intact files -----------------------------------------------------------------


def read(path):
    with open(path, "rb") as f:
        return f.read()


def fixture_files(src):
    """The project's own files at the reference commit, under flat names."""
    files = {}
    corpus = os.path.join(src, "fuzz", "corpus")
    for kind in sorted(os.listdir(corpus)) if os.path.isdir(corpus) else []:
        folder = os.path.join(corpus, kind)
        for name in sorted(os.listdir(folder)):
            data = read(os.path.join(folder, name))
            flat = f"{kind}-{name}"
            if name.endswith(".obj") and OBJ_SEPARATOR in data:
                # An OBJ seed carries its material library after a marker line.
                obj, mtl = data.split(OBJ_SEPARATOR, 1)
                mtlname = f"{kind}-{name[:-4]}.mtl"
                obj = obj.replace(b"mtllib m.mtl", b"mtllib " + mtlname.encode())
                files[flat] = obj
                files[mtlname] = mtl
            elif kind == "image" and "." not in name and data:
                # An image seed is a dither byte and the image; the name picks the decoder.
                data = data[1:]
                ext = ".png" if data.startswith(b"\x89PNG") else ".jpg" if data.startswith(b"\xff\xd8") else ".bmp"
                files[flat + ext] = data
            else:
                files[flat] = data
    ship = os.path.join(src, "examples", "ship.qrn")
    if os.path.exists(ship):
        files["ship.qrn"] = read(ship)
    return files


def fixture_scripts(src):
    scripts = {}
    for folder in (os.path.join(src, "tests", "data", "scripts"), os.path.join(src, "examples")):
        if os.path.isdir(folder):
            for name in sorted(os.listdir(folder)):
                if name.endswith(".qrs"):
                    scripts[name] = read(os.path.join(folder, name))
    return scripts


# Scripts the reference plays to write models of its own in every format.
MAKER_SCRIPTS = [
    "command Cube\nok\nsaveas made-cube.qrn\nsaveas made-cube.obj\nsaveas made-cube.vib\n",
    "command Sphere\nset 1039 8\nset 1040 6\nok\ncommand Select All\ncommand Texture\nfile hull.pcx\n"
    "click 1048\nok\nsaveas made-sphere.qrn\nsaveas made-sphere.obj\nsaveas made-sphere.vib\n",
    "command Cylinder\nset 1039 7\nok\ncommand Surface\nclick 1015\nset 1010 engine\nset 1012 255\nok\n"
    "command Select All\ncommand Extrude\nset 1067 12\nok\nsaveas made-cyl.qrn\nsaveas made-cyl.obj\n"
    "saveas made-cyl.vib\n",
    "command Cone\nset 1039 12\nok\ncommand Select All\ncommand Subdivide\ncommand Bevel\nset 1067 3\nok\n"
    "command Texture\nfile t.pcx\nclick 1048\nchoose 1042 1\nclick 1059\nok\n"
    "saveas made-cone.qrn\nsaveas made-cone.obj\nsaveas made-cone.vib\n",
    "command Poly\nchoose 1057 3\nok\ncommand Select All\ncommand Stud\nset 1067 5\nok\n"
    "command Polygon\nclick 1057\nclick 1058\nok\nsaveas made-poly.qrn\nsaveas made-poly.obj\n",
    "command Cube\nset 1036 1024\nset 1037 0\nok\nsaveas made-flat.qrn\nsaveas made-flat.obj\n",
    "saveas made-empty.qrn\nsaveas made-empty.obj\nsaveas made-empty.vib\n",
    # glTF both ways (a JSON file with its buffer and images beside it, and
    # one binary file), textures of every true-colour kind, reference pictures.
    "command Cube\nok\nsaveas made-gcube.gltf\nsaveas made-gcube.glb\n",
    "command Sphere\nset 1039 8\nset 1040 6\nok\ncommand Select All\ncommand Texture\nfile tex.png\n"
    "click 1048\nfile tex.jpg\nclick 1048\nchoose 1041 1\nchoose 1042 1\nchoose 1070 2\nok\nsaveas made-tsphere.gltf\n"
    "saveas made-tsphere.glb\nsaveas made-tsphere.qrn\nsaveas made-tsphere.obj\n",
    "command Cylinder\nset 1039 6\nok\ncommand Select All\ncommand Texture\nfile tex-rgba.png\nclick 1048\n"
    "file tex.bmp\nclick 1048\nfile tex-rle.tga\nclick 1048\nfile hull.pcx\nclick 1048\nchoose 1042 1\nok\n"
    "command Select None\nmouse top down 200 100\nmouse top move 300 100 left\nmouse top move 300 200 left\n"
    "mouse top up 300 200\ncommand Texture\nchoose 1041 2\nchoose 1042 2\nchoose 1070 1\nok\n"
    "saveas made-mixed.glb\nsaveas made-mixed.gltf\nsaveas made-mixed.obj\nsaveas made-mixed.qrn\n",
    "command Cone\nset 1039 5\nok\nsaveas made-refpic.qrn\ncommand Reference Image\nset 4201 ref.png\nset 4204 0.5\nok\n"
    "pane back\ncommand Reference Image\nset 4201 ref.jpg\nset 4205 80\nok\n",
    "command Cube\nok\ncommand Select All\ncommand Texture\nfile tex-half.jpg\nclick 1048\nok\n"
    "file made-export.gltf\ncommand glTF 2.0\nfile made-export.obj\ncommand Wavefront OBJ\n"
    "file made-export.vib\ncommand VirtuaLight\nsaveas made-export.glb\n",
]


def maker_scripts(seed, files, texture_names, count):
    """Fixed makers and random sessions that end in saves of every format."""
    out = {f"maker{i}.qrs": s.encode() for i, s in enumerate(MAKER_SCRIPTS)}
    r = random.Random(f"makers-{seed}")
    models = sorted(n for n in files if n.endswith(MODEL_EXTENSIONS))
    for i in range(count):
        text = make_script(r, models, texture_names)
        text += "".join(f"saveas made-r{i}{ext}\n" for ext in (".qrn", ".obj", ".vib", ".gltf", ".glb"))
        out[f"maker-r{i}.qrs"] = text.encode()
    return out


# ---- damaged copies ---------------------------------------------------------------


def cut_lengths(r, n):
    lengths = {0, 1, 2, 3, 4, 5, 8, 12, 16, n // 4, n // 3, n // 2, n - 4, n - 2, n - 1}
    lengths |= {r.randrange(max(n, 1)) for _ in range(3)}
    return sorted(x for x in lengths if 0 <= x < n)


def flipped(r, data, count):
    data = bytearray(data)
    for _ in range(count):
        i = r.randrange(len(data))
        roll = r.random()
        if roll < 0.5:
            data[i] ^= 1 << r.randrange(8)
        elif roll < 0.8:
            data[i] = r.choice([0x00, 0xFF, 0x7F, 0x80, 0x01, 0x40])
        else:
            data[i] = r.randrange(256)
    return bytes(data)


TEXT_EDITS = [b"-1", b"0", b"99999999", b"-99999999", b"nan", b"inf", b"1e39", b"x", b"", b"2147483648",
              b"0/0/0", b"1//", b"//1", b"65536", b"-65537", b"1.#QNAN", b"\t", b"   "]


def text_edited(r, data):
    lines = data.split(b"\n")
    if not lines:
        return data
    for _ in range(r.randint(1, 3)):
        i = r.randrange(len(lines))
        roll = r.random()
        words = lines[i].split(b" ")
        if roll < 0.25:
            del lines[i]
        elif roll < 0.4:
            lines.insert(i, lines[i])
        elif roll < 0.85 and words:
            words[r.randrange(len(words))] = r.choice(TEXT_EDITS)
            lines[i] = b" ".join(words)
        elif roll < 0.92:
            lines[i] = lines[i] * r.randint(2, 40)
        else:
            lines[i] = lines[i] + b"\r"
        if not lines:
            break
    return b"\n".join(lines)


def damaged(seed, name, data):
    """Cut and flipped copies of one file: (name of the copy, bytes)."""
    r = random.Random(f"damage-{seed}-{name}")
    base, ext = os.path.splitext(name)
    out = []
    if len(data) > 100000:
        # A big file: a few copies only, so that the corpus stays small.
        for n in (64, len(data) // 2, len(data) - 1):
            out.append((f"{base}.cut{n}{ext}", data[:n]))
        out.append((f"{base}.flip0{ext}", flipped(r, data, 1)))
        return out
    for n in cut_lengths(r, len(data)):
        out.append((f"{base}.cut{n}{ext}", data[:n]))
    for k in range(8 if len(data) > 0 else 0):
        out.append((f"{base}.flip{k}{ext}", flipped(r, data, r.choice([1, 1, 2, 3, 8]))))
    if ext in (".obj", ".mtl", ".vib", ".vs") or name.startswith("obj-"):
        for k in range(6):
            out.append((f"{base}.edit{k}{ext}", text_edited(r, data)))
    return out


def renamed(name):
    """The same bytes under names that test how a format is picked: other
    letter cases, two extensions, none, a trailing dot."""
    base, ext = os.path.splitext(name)
    if ext not in MODEL_EXTENSIONS:
        return []
    others = [e for e in MODEL_EXTENSIONS if e != ext]
    return [f"{base}.rn{ext.upper()}", f"{base}.rn{ext.capitalize()}", f"{base}.rn{ext}{others[0]}",
            f"{base}.rn{others[1]}{ext}", f"{base}-rn", f"{base}.rn{ext}.", f"{base}.rn{ext} "]


# ---- cases ------------------------------------------------------------------------


GLTF_URI = re.compile(rb'"uri"\s*:\s*"([^"]{1,200})"')


def companions(data, pool):
    """The material libraries an OBJ file names, and the buffers and images
    a glTF file names, that the pool holds."""
    out = []
    for line in data.split(b"\n")[:50]:
        if line.startswith(b"mtllib "):
            lib = line[7:].strip().decode("latin-1")
            if lib in pool:
                out.append(lib)
    if data.lstrip()[:1] == b"{":
        for uri in GLTF_URI.findall(data[:200000]):
            name = uri.decode("latin-1")
            if name in pool:
                out.append(name)
    return out


def needed_files(pool, case):
    """The pool files a case can reach (named in its arguments or its script,
    the libraries those name, every texture) and the case's own files."""
    text = b" ".join(a.encode() for a in case["args"]) + b" " + b" ".join(case["files"].values())
    files = {n: d for n, d in pool.items() if n.endswith(TEXTURE_EXTENSIONS) or n.encode() in text}
    for name in list(files):
        for lib in companions(pool[name], pool):
            files[lib] = pool[lib]
    for data in case["files"].values():
        for lib in companions(data, pool):
            files[lib] = pool[lib]
    files.update(case["files"])
    return files


class Corpus:
    def __init__(self, seed, pool, scripts):
        self.seed = seed
        self.sweep = {}
        self.pool = pool            # name -> bytes: every case finds these
        self.scripts = scripts      # name -> bytes: scripts of the project
        self.models = sorted(n for n in pool if n.endswith(MODEL_EXTENSIONS))
        self.textures = sorted(n for n in pool if n.endswith(TEXTURE_EXTENSIONS) and not n.startswith("made-"))
        # Damaged copies: (copy name, bytes, the name it stands in for).  The
        # images a glTF save wrote are read by the decoders the textures
        # already reach, so they are not damaged again.
        self.damaged = []
        for name in sorted(pool):
            written_image = name.startswith("made-") and name.endswith(TEXTURE_EXTENSIONS)
            if name.endswith(MODEL_EXTENSIONS + COMPANION_EXTENSIONS) and not written_image:
                for copy, data in damaged(seed, name, pool[name]):
                    self.damaged.append((copy, data, name))
            if not name.startswith("cap-"):
                for copy in renamed(name):
                    self.damaged.append((copy, pool[name], name))

    def users_of(self, name):
        """Models that load `name` (a library or a texture) when opened."""
        key = name.encode()
        return [m for m in self.models if key in self.pool[m]]

    def case(self, index, rng):
        kinds = [("dump", 18), ("convert", 18), ("render", 18), ("run", 26), ("focused", 10), ("import", 8),
                 ("args", 3), ("batch", 5)]
        kind = rng.choices([k for k, _ in kinds], [w for _, w in kinds])[0]
        return getattr(self, "case_" + kind)(index, rng)

    def next_model(self, kind):
        """The intact models in turn, so that each kind of case meets all."""
        i = self.sweep.get(kind, 0)
        self.sweep[kind] = i + 1
        return self.models[i % len(self.models)]

    def target(self, rng, kind):
        """A model to open and the extra files that go with it."""
        if rng.random() < 0.4:
            return self.next_model(kind), {}
        copy, data, original = rng.choice(self.damaged)
        if original.endswith(COMPANION_EXTENSIONS):
            # A damaged companion: stands in under its own name for a model that uses it.
            users = self.users_of(original) or self.models
            return rng.choice(users), {original: data}
        return copy, {copy: data}

    def answer(self, rng):
        return rng.choice([[], [], ["--answer", "ok"], ["--answer", "cancel"]])

    def case_dump(self, index, rng):
        name, extra = self.target(rng, "dump")
        return {"args": ["dump"] + self.answer(rng) + [name], "files": extra}

    def case_convert(self, index, rng):
        name, extra = self.target(rng, "convert")
        ext = rng.choice(CONVERT_EXTENSIONS[:4] * 4 + CONVERT_EXTENSIONS)
        out = rng.choice(["out" + ext, "out" + ext, "missing/out" + ext, name])
        if rng.random() < 0.1:
            # Written over a file that is already there: the old one is kept as NAME~.
            out = rng.choice(self.models)
        return {"args": ["convert"] + self.answer(rng) + [name, out], "files": extra}

    def case_render(self, index, rng):
        name, extra = self.target(rng, "render")
        args = ["render", name, "--view", rng.choice(VIEWS)]
        if rng.random() < 0.9:
            args += ["--mode", rng.choice(RENDER_MODES)]
        if rng.random() < 0.6:
            args += ["--size", rng.choice(SIZES)]
        if rng.random() < 0.5:
            args += ["--zoom", rng.choice(ZOOMS)]
        if rng.random() < 0.1:
            args += ["--answer", rng.choice(["ok", "cancel"])]
        if rng.random() < 0.5:
            args = self.camera_options(rng, args)
        args += ["-o", rng.choice(["out.png", "out.png", "missing/out.png"])]
        if rng.random() < 0.06:
            # Bad arguments: each changes one word.
            i = rng.randrange(1, len(args))
            args[i] = rng.choice(["", "sideways", "--bogus", "0x0", "-5", "abc", "99999x99999", "5x", "x5",
                                  "-5x5", "5x-5", "0", "-1", "100000", "1.5", "TOP", "Solid", "--view",
                                  "--mode", "-o", "--zoom", "--size", "4097x16", "16x4097", "4096x4096"])
        return {"args": args, "files": extra}

    def camera_options(self, rng, args):
        """The camera and picture options, mostly in forms the command takes
        (orbit and distance with the perspective view, fit without a zoom)."""
        perspective = "perspective" in args
        if rng.random() < 0.5 and not perspective:
            args[args.index("--view") + 1] = "perspective"
            perspective = True
        zoomed = "--zoom" in args
        if rng.random() < 0.4 and zoomed:
            at = args.index("--zoom")
            del args[at:at + 2]
            zoomed = False
        sensible = rng.random() < 0.85
        if perspective or not sensible:
            if rng.random() < 0.6:
                args += ["--orbit", rng.choice(ORBITS[:6] if sensible else ORBITS)]
            if rng.random() < 0.4:
                args += ["--distance", rng.choice(DISTANCES[:3] if sensible else DISTANCES)]
        if rng.random() < 0.5 and (not zoomed or not sensible):
            args.append("--fit")
        if rng.random() < 0.3:
            args += ["--background", rng.choice(BACKGROUNDS[:4] if sensible else BACKGROUNDS)]
        if rng.random() < 0.3:
            args.append("--no-label")
        if rng.random() < 0.2:
            args.append("--ref")
        return args

    def case_batch(self, index, rng):
        """Several files converted at once into a folder.  With more than one
        job the conversions' messages come in any order, so the comparison
        takes standard error as a set of lines there."""
        folder = rng.choice(["outdir"] * 8 + ["missing", "."])
        jobs = rng.choice([None, "1", "1", "2", "3", "8"])
        if folder == ".":
            # Results written beside the inputs may replace a file another
            # conversion is reading: one at a time there.
            jobs = "1"
        files, extra, carrying = [], {}, 0
        for _ in range(rng.choice([1, 2, 3, 3, 4, 6])):
            name, more = self.target(rng, "batch")
            data = more.get(name, self.pool.get(name, b""))
            if data[:4] == b"glTF" or data.lstrip()[:1] == b"{":
                # A glTF file writes the images it carries beside its
                # result under their own names: two running at once may
                # race for a name, so a batch with more jobs has one.
                carrying += 1
                if carrying > 1 and jobs != "1":
                    continue
            files.append(name)
            extra.update(more)
        if rng.random() < 0.1:
            files.append(rng.choice(files))  # the same result twice: the second is refused
        if rng.random() < 0.05:
            files.append("nothing-here.qrn")
        target = rng.choice(BATCH_TARGETS * 6 + BAD_BATCH_TARGETS)
        extra["outdir/old.txt"] = b"a file that was there before\n"
        groups = [["--to", target], ["-o", folder]]
        answer = self.answer(rng)
        if answer:
            groups.append(answer)
        if jobs:
            groups.append(["--jobs", jobs])
        if rng.random() < 0.04:
            groups.append(["--jobs", rng.choice(["0", "257", "x", "-1"])])
        if rng.random() < 0.5:
            # Options after the files and between them, each with its value.
            groups += [[f] for f in files]
            rng.shuffle(groups)
        else:
            groups += [files]
        args = ["convert"] + [w for g in groups for w in g]
        return {"args": args, "files": extra, "unordered": jobs != "1"}

    def case_run(self, index, rng):
        extra = {}
        if self.scripts and rng.random() < 0.08:
            name = rng.choice(sorted(self.scripts))
            extra[name] = self.scripts[name]
        else:
            name = f"case{index}.qrs"
            files = self.models
            if rng.random() < 0.4:
                copy, data, original = rng.choice(self.damaged)
                if original.endswith(COMPANION_EXTENSIONS):
                    extra[original] = data
                else:
                    extra[copy] = data
                    files = [copy] * 4 + self.models
            extra[name] = make_script(rng, files, self.textures).encode()
        return {"args": ["run"] + self.answer(rng) + [name], "files": extra}

    def case_focused(self, index, rng):
        name = f"case{index}.qrs"
        script = make_focused_script(rng, self.textures).encode()
        return {"args": ["run"] + self.answer(rng) + [name], "files": {name: script}}

    def case_import(self, index, rng):
        """A surface import (or export) of any file into a session."""
        name, extra = self.target(rng, "import")
        lines = []
        start = rng.random()
        if start < 0.4:
            lines.append(f"open {rng.choice(self.models)}")
        elif start < 0.8:
            lines += ["command Cube", "set 1036 " + rng.choice(["8", "30", "64"]), "ok"]
        if rng.random() < 0.3:
            lines.append("command Select All")
        if rng.random() < 0.8:
            lines.append(f"import {name}")
        else:
            lines += [f"file {name}", "command Import"]
        lines.append("dump a.json")
        if rng.random() < 0.4:
            lines += ["command Undo", "dump b.json"]
        if rng.random() < 0.4:
            lines += ["command Surface", f"choose 1009 {rng.choice(['0', '1', '2', '1 2', '0 1 2'])}", "ok",
                      "export exported.qrn", "dump c.json"]
        if rng.random() < 0.5:
            lines.append(f"render {rng.choice(['top', 'perspective'])} a.png")
        script = f"case{index}.qrs"
        extra[script] = ("\n".join(lines) + "\n").encode()
        return {"args": ["run"] + self.answer(rng) + [script], "files": extra}

    def case_args(self, index, rng):
        # Wrong and odd command lines.  A first word that is no subcommand
        # starts the editor, which needs a display: left out.
        args = rng.choice([
            ["--help"], ["-h"], ["dump"], ["dump", "a", "b"], ["dump", "--answer"],
            ["dump", "--answer", "maybe", "ship.qrn"], ["convert", "ship.qrn"], ["render", "ship.qrn"],
            ["render", "ship.qrn", "--view", "top"], ["render", "ship.qrn", "--view", "top", "-o"],
            ["run"], ["run", "nothing.qrs"], ["run", "a.qrs", "b.qrs"], ["dump", "nothing.qrn"],
            ["dump", "."], ["dump", ""], ["convert", "ship.qrn", "."], ["render", "ship.qrn", "--size", "5"],
            ["dump", "--answer", "cancel"], ["run", "--answer", "yes", "x.qrs"],
            ["dump", "--answer=ok", "ship.qrn"], ["dump", "ship.qrn", "--answer", "cancel"],
            ["dump", "--answer", "ok", "--answer", "cancel", "ship.qrn"], ["convert", "ship.qrn", "x.obj", "y"],
            ["render", "ship.qrn", "--view", "top", "--view", "back", "-o", "a.png"],
            ["render", "ship.qrn", "--view", "top", "-o", "a.png", "-o", "b.png"],
            ["render", "--view", "top", "-o", "a.png"], ["render", "ship.qrn", "extra", "--view", "top", "-o", "a.png"],
            ["run", "--answer"], ["run", "--answer", "cancel", ""],
            ["convert", "--answer", "cancel", "ship.qrn", "out.obj"], ["render", "ship.qrn", "--view", "top",
                                                                        "--zoom", "0", "-o", "a.png"],
        ])
        return {"args": args, "files": {}}


def make_cases(corpus, count, seed):
    rng = random.Random(f"cases-{seed}")
    cases = []
    for i in range(count):
        case = corpus.case(i, rng)
        case["id"] = f"{i:05d}"
        cases.append(case)
    return cases
