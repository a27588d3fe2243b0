#!/usr/bin/env python3
"""Compares Select Edge Loop and Select Edge Ring with Blender 3.4's own.

    scripts/blender-loops.py [QUARN] [BLENDER]

For a grid of quads, a cube and a cylinder (a case for an inner edge and a
border or rim edge of each), writes the mesh as OBJ, plays a session in
quarn that opens it, picks the edge in Edge Mode with a click in the Top
pane and runs the command, and runs Blender's loop_multi_select on the same
mesh and edge.  Prints for each case whether the two selections name the
same edges (as vertex pairs).  Not part of make test: it needs Blender.

The cylinder's rim differs on purpose: Blender walks a loop round the cap it
borders, while here a loop stops at a corner of a poly that is no quad.  A
cylinder's side edge is left out: the Top pane sees it end on, so no click
there can pick it (the loop and ring of one are checked in the model tests
against the counts Blender gives).
"""

import json
import math
import os
import subprocess
import sys
import tempfile

QUARN = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/quarn")
BLENDER = sys.argv[2] if len(sys.argv) > 2 else "blender"


def grid(side):
    verts = [(x, y, 0.0) for y in range(side + 1) for x in range(side + 1)]
    faces = []
    for y in range(side):
        for x in range(side):
            v = y * (side + 1) + x
            faces.append((v, v + 1, v + side + 2, v + side + 1))
    return verts, faces


def cube():
    verts = [(float(i & 1) * 8, float((i >> 1) & 1) * 8, float(i >> 2) * 8) for i in range(8)]
    faces = [(0, 2, 3, 1), (4, 5, 7, 6), (0, 1, 5, 4), (2, 6, 7, 3), (0, 4, 6, 2), (1, 3, 7, 5)]
    return verts, faces


def cylinder(sectors):
    verts = [(10 * math.cos(2 * math.pi * s / sectors), 10 * math.sin(2 * math.pi * s / sectors), 10.0 * z)
             for z in range(2) for s in range(sectors)]
    faces = [(s, (s + 1) % sectors, sectors + (s + 1) % sectors, sectors + s) for s in range(sectors)]
    faces.append(tuple(sectors - 1 - s for s in range(sectors)))
    faces.append(tuple(sectors + s for s in range(sectors)))
    return verts, faces


def scaled(mesh, k):
    verts, faces = mesh
    return [(x * k, y * k, z * k) for x, y, z in verts], faces


# name, mesh, the edge's two vertices.  The click lands at the edge's middle
# in the Top pane, so the edge must not hide behind another there.
CASES = [
    ("grid inner", scaled(grid(5), 20), (8, 9)),
    ("grid border", scaled(grid(5), 20), (1, 2)),
    ("cube", cube(), (0, 1)),
    ("cylinder rim", cylinder(8), (0, 1)),
]


def write_obj(path, mesh):
    # OBJ's frame is y up: the model's (x, y, z) is written as (x, z, -y).
    verts, faces = mesh
    with open(path, "w") as f:
        for x, y, z in verts:
            f.write(f"v {x} {z} {-y}\n")
        for face in faces:
            f.write("f " + " ".join(str(v + 1) for v in face) + "\n")


def quarn_state(folder, lines):
    script = os.path.join(folder, "s.qrs")
    with open(script, "w") as f:
        f.write("\n".join(lines + ["dump state.json"]) + "\n")
    subprocess.run([QUARN, "run", script], cwd=folder, check=True, capture_output=True)
    with open(os.path.join(folder, "state.json")) as f:
        return json.load(f)


def quarn_pick(folder, edge, ring):
    first = quarn_state(folder, ["open mesh.obj"])
    top = next(p for p in first["panes"] if p["kind"] == "Top")
    zoom = first["settings"]["zoomPercent"] / 100.0
    a, b = (first["vertices"][v]["p"] for v in edge)
    x = top["origin"][0] + (a[0] + b[0]) / 2 * zoom
    y = top["origin"][1] - (a[1] + b[1]) / 2 * zoom
    command = "Select Edge Ring" if ring else "Select Edge Loop"
    state = quarn_state(folder, ["open mesh.obj", "command Edge Mode", "command Select None",
                                 f"mouse top down {int(x)} {int(y)} left", f"mouse top up {int(x)} {int(y)}",
                                 f"command {command}"])
    return {tuple(e) for e in state["selection"].get("edges", [])}


BLENDER_SCRIPT = r"""
import bpy, bmesh, json, sys
args = json.loads(sys.argv[sys.argv.index('--') + 1])
bpy.ops.wm.read_factory_settings(use_empty=True)
mesh = bpy.data.meshes.new('m')
mesh.from_pydata(args['verts'], [], args['faces'])
ob = bpy.data.objects.new('m', mesh)
bpy.context.collection.objects.link(ob)
bpy.context.view_layer.objects.active = ob
bpy.ops.object.mode_set(mode='EDIT')
bpy.ops.mesh.select_mode(type='EDGE')
bpy.ops.mesh.select_all(action='DESELECT')
bm = bmesh.from_edit_mesh(mesh)
bm.verts.ensure_lookup_table()
a, b = args['edge']
bm.edges.get((bm.verts[a], bm.verts[b])).select = True
bmesh.update_edit_mesh(mesh)
bpy.ops.mesh.loop_multi_select(ring=args['ring'])
bm = bmesh.from_edit_mesh(mesh)
print('EDGES', json.dumps(sorted(sorted(v.index for v in e.verts) for e in bm.edges if e.select)))
"""


def blender_pick(mesh, edge, ring):
    verts, faces = mesh
    args = json.dumps({"verts": verts, "faces": faces, "edge": edge, "ring": ring})
    out = subprocess.run([BLENDER, "-b", "--factory-startup", "--python-expr", BLENDER_SCRIPT, "--", args],
                         check=True, capture_output=True, text=True).stdout
    line = next(l for l in out.splitlines() if l.startswith("EDGES "))
    return {tuple(e) for e in json.loads(line[6:])}


def main():
    differ = 0
    for name, mesh, edge in CASES:
        with tempfile.TemporaryDirectory() as folder:
            write_obj(os.path.join(folder, "mesh.obj"), mesh)
            for ring in (False, True):
                ours = quarn_pick(folder, edge, ring)
                theirs = blender_pick(mesh, edge, ring)
                same = ours == theirs
                differ += 0 if same else 1
                kind = "ring" if ring else "loop"
                print(f"{name:14} {kind}: quarn {len(ours):2} edges, Blender {len(theirs):2} edges, "
                      f"{'same' if same else 'DIFFERENT'}")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
