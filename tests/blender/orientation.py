#!/usr/bin/env python3
"""Checks by hand, outside make test, that models cross between the editor
and Blender the right way round.  Needs blender (Debian's 3.4 with
python3-numpy) and assimp on the PATH:

    python3 tests/blender/orientation.py build/quarn

1. An asymmetric octahedron made here (read from an OBJ in the classic
   frame, whose mapping is known) is written as OBJ and as GLB and imported
   by Blender: every triangle must arrive at the model's point turned half
   a turn about z, (-x, -y, z) -- the model's front (+y) at Blender's front
   (-Y), up at up -- with its winding, so not mirrored.
2. The same octahedron built in Blender and exported as OBJ, GLB, Draco
   GLB and mirrored GLB, and as 3DS (written by assimp from Blender's glTF:
   Debian's Blender 3.4 has no 3D Studio add-on), is opened here: OBJ and
   glTF must give Blender's (X, Y, Z) as (-X, -Y, Z), the mirrored one
   mirrored but facing out, and 3D Studio, read as it is, what assimp put
   in it.
Prints every figure and exits 1 when any check fails.
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OCTAHEDRON = [(40, 0, 0), (-20, 0, 0), (0, 30, 0), (0, -10, 0), (0, 0, 36), (0, 0, -24)]
FACES = [(0, 2, 4), (2, 1, 4), (1, 3, 4), (3, 0, 4), (2, 0, 5), (1, 2, 5), (3, 1, 5), (0, 3, 5)]


def canonical(tri):
    """A triangle to a thousandth, turned (keeping its winding) so that its
    smallest corner comes first."""
    t = [tuple(round(c * 1000) for c in p) for p in tri]
    i = t.index(min(t))
    return tuple(t[i:] + t[:i])


def volume(tris):
    return sum(a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
               a[2] * (b[0] * c[1] - b[1] * c[0]) for a, b, c in tris) / 6


def blender(*args):
    # Blender's Python takes the system's modules (numpy among them): a
    # Python of the user's own ahead on the PATH would hide them.
    env = {k: v for k, v in os.environ.items() if not k.startswith("PYENV")}
    env["PATH"] = os.pathsep.join(p for p in env["PATH"].split(os.pathsep) if ".pyenv" not in p)
    subprocess.run(["blender", "-b", "--factory-startup", "--python", os.path.join(HERE, "blender_side.py"), "--"] +
                   list(args), check=True, capture_output=True, env=env)


def ours(quarn, path):
    state = json.loads(subprocess.run([quarn, "dump", path], check=True, capture_output=True, text=True).stdout)
    points = [v["p"] for v in state["vertices"]]
    tris = []
    for p in state["polys"]:
        c = [points[i] for i in p["verts"]]
        tris += [[c[0], c[k], c[k + 1]] for k in range(1, len(c) - 1)]
    return tris


def check(what, got, want):
    same = sorted(map(canonical, got)) == sorted(map(canonical, want))
    print(f"{what}: {len(got)} triangles, signed volume {volume(got):.1f} (want {volume(want):.1f}), "
          f"{'identical' if same else 'DIFFERENT'}")
    return same


def main():
    quarn = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/quarn")
    model_tris = [[OCTAHEDRON[i] for i in f] for f in FACES]
    ok = True
    with tempfile.TemporaryDirectory() as d:
        # 1. Made here: a classic OBJ holds (x, z, y) with the corners reversed.
        with open(os.path.join(d, "made.obj"), "w") as f:
            f.write("# Wavefront OBJ exported by Quarn 1.6\n")
            for x, y, z in OCTAHEDRON:
                f.write(f"v {x} {z} {y}\n")
            for a, b, c in FACES:
                f.write(f"f {c + 1} {b + 1} {a + 1}\n")
        ok &= check("made here, as the editor holds it", ours(quarn, os.path.join(d, "made.obj")), model_tris)
        turned = [[(-x, -y, z) for x, y, z in t] for t in model_tris]
        for name in ("ours.obj", "ours.glb"):
            subprocess.run([quarn, "convert", os.path.join(d, "made.obj"), os.path.join(d, name)], check=True)
            blender("read", os.path.join(d, name), os.path.join(d, name + ".json"))
            with open(os.path.join(d, name + ".json")) as f:
                got = json.load(f)
            ok &= check(f"{name} in Blender, against the model turned to (-x, -y, z)", got, turned)
            tips = {tuple(round(c, 3) for c in p) for t in got for p in t}
            print(f"  the model's front tip (0, 30, 0) is in Blender at {[p for p in tips if p[1] < -29]}")
        # 2. Made in Blender.
        blender("write", d)
        subprocess.run(["assimp", "export", os.path.join(d, "blender.glb"), os.path.join(d, "blender.3ds")],
                       check=True, stdout=subprocess.DEVNULL)
        turned = [[(-x, -y, z) for x, y, z in t] for t in model_tris]
        ok &= check("Blender's OBJ here, against (-X, -Y, Z)", ours(quarn, os.path.join(d, "blender.obj")), turned)
        ok &= check("Blender's GLB here, against (-X, -Y, Z)", ours(quarn, os.path.join(d, "blender.glb")), turned)
        draco = os.path.join(d, "blender-draco.glb")
        if os.path.exists(draco):
            ok &= check("Blender's Draco GLB here, against (-X, -Y, Z)", ours(quarn, draco), turned)
        else:
            print("Blender's Draco GLB: this Blender could not write one")
        mirrored = [[(x, -y, z) for x, y, z in reversed(t)] for t in model_tris]
        ok &= check("Blender's mirrored GLB here, against (X, -Y, Z) facing out",
                    ours(quarn, os.path.join(d, "blender-mirrored.glb")), mirrored)
        # assimp writes glTF's y-up scene into the 3D Studio file as it
        # holds it, (X, Z, -Y) of Blender's, and 3D Studio is read as it is.
        ok &= check("Blender's GLB as 3DS (by assimp) here, against (X, Z, -Y)",
                    ours(quarn, os.path.join(d, "blender.3ds")), [[(x, z, -y) for x, y, z in t] for t in model_tris])
    print("all identical" if ok else "SOME DIFFER")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
