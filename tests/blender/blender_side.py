# Runs inside Blender (blender -b --factory-startup --python blender_side.py
# -- MODE ARGS...): "read FILE OUT.json" imports an OBJ or glTF file and
# writes its triangles in Blender's frame; "write FOLDER" builds the
# asymmetric octahedron in Blender and exports it as OBJ and glTF (Debian's
# Blender 3.4 has no 3D Studio add-on), as glTF with Draco compression, and
# mirrored (scale -1 in x) as glTF.
import json
import sys

import numpy

# Blender 3.4's glTF add-on still names numpy.bool, which numpy 1.24 removed.
if not hasattr(numpy, "bool"):
    numpy.bool = bool

import bpy

OCTAHEDRON = [(40, 0, 0), (-20, 0, 0), (0, 30, 0), (0, -10, 0), (0, 0, 36), (0, 0, -24)]
FACES = [(0, 2, 4), (2, 1, 4), (1, 3, 4), (3, 0, 4), (2, 0, 5), (1, 2, 5), (3, 1, 5), (0, 3, 5)]


def clear():
    bpy.ops.object.select_all(action="SELECT")
    bpy.ops.object.delete()


def triangles():
    out = []
    for obj in bpy.context.scene.objects:
        if obj.type != "MESH":
            continue
        world = obj.matrix_world
        mesh = obj.data
        for poly in mesh.polygons:
            corners = [tuple(world @ mesh.vertices[i].co) for i in poly.vertices]
            for k in range(1, len(corners) - 1):
                out.append([corners[0], corners[k], corners[k + 1]])
    return out


def read(path, out):
    clear()
    if path.lower().endswith(".obj"):
        bpy.ops.wm.obj_import(filepath=path)
    else:
        bpy.ops.import_scene.gltf(filepath=path)
    with open(out, "w") as f:
        json.dump(triangles(), f)


def write(folder):
    clear()
    mesh = bpy.data.meshes.new("oct")
    mesh.from_pydata(OCTAHEDRON, [], FACES)
    mesh.update()
    obj = bpy.data.objects.new("oct", mesh)
    bpy.context.collection.objects.link(obj)
    bpy.context.view_layer.objects.active = obj
    obj.select_set(True)
    bpy.ops.wm.obj_export(filepath=folder + "/blender.obj", export_materials=False)
    bpy.ops.export_scene.gltf(filepath=folder + "/blender.glb", export_format="GLB")
    # Draco, when this Blender has its library; the file is missing otherwise.
    try:
        bpy.ops.export_scene.gltf(filepath=folder + "/blender-draco.glb", export_format="GLB",
                                  export_draco_mesh_compression_enable=True)
    except Exception as e:  # noqa: BLE001 -- any failure only means no Draco file
        print("no Draco export:", e)
    # Mirrored: the object scaled by -1 in x, the mesh as it is.
    obj.scale = (-1, 1, 1)
    bpy.ops.export_scene.gltf(filepath=folder + "/blender-mirrored.glb", export_format="GLB")


args = sys.argv[sys.argv.index("--") + 1:]
if args[0] == "read":
    read(args[1], args[2])
else:
    write(args[1])
