#!/usr/bin/python3
"""Quarn's thumbnailer as GNOME's file manager runs it.

    gnome_thumbnail_factory.py BUILD_DIR

Installs the build into a prefix of its own, then asks gnome-desktop's
thumbnail factory (the library Files uses) for previews of Quarn documents,
with XDG_DATA_DIRS pointing at the prefix so that the factory finds the
installed .thumbnailer entry.  The factory runs the entry's command inside
bubblewrap with a seccomp filter, the model file alone visible under another
name, `/` as the current folder and no textures beside it.

The sandbox shows the command little more than /usr; a program installed
elsewhere (as this test's prefix is) would not be found in it at all, so
the `bwrap` the factory starts is a wrapper that adds a read-only view of
the prefix and records what the command prints, and otherwise runs the real
bubblewrap with the factory's own arguments.

Exit status 0 when every check holds, 77 (skipped) when bubblewrap cannot
run here, 1 otherwise.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile

SKIP = 77


def fail(text):
    print("FAIL: " + text, file=sys.stderr)
    sys.exit(1)


def bubblewrap_runs():
    # The namespaces and the seccomp filter the factory asks for.
    probe = ["/usr/bin/bwrap", "--ro-bind", "/usr", "/usr", "--symlink", "usr/lib", "/lib", "--symlink",
             "usr/lib64", "/lib64", "--symlink", "usr/bin", "/bin", "--proc", "/proc", "--dev", "/dev",
             "--chdir", "/", "--unshare-all", "--die-with-parent", "/usr/bin/true"]
    if not os.path.exists(probe[0]):
        return False, "bubblewrap is not installed"
    r = subprocess.run(probe, capture_output=True, text=True)
    return r.returncode == 0, r.stderr.strip()


def pcx_checker(path):
    """A 16 x 16 8-bit PCX of red and green squares."""
    w = h = 16
    header = bytearray(128)
    header[0:4] = bytes([10, 5, 1, 8])
    struct.pack_into("<HHHHHH", header, 4, 0, 0, w - 1, h - 1, 72, 72)
    header[65] = 1
    struct.pack_into("<HH", header, 66, w, 1)
    data = bytearray()
    for y in range(h):
        for x in range(w):
            data.append(1 + ((x // 4 + y // 4) % 2))
    palette = bytearray(768)
    palette[3:6] = bytes([255, 0, 0])
    palette[6:9] = bytes([0, 255, 0])
    with open(path, "wb") as f:
        f.write(bytes(header) + bytes(data) + b"\x0c" + bytes(palette))


def make_model(folder, quarn):
    """A textured box as a Quarn document, its texture beside it."""
    obj = os.path.join(folder, "box.obj")
    with open(obj, "w") as f:
        f.write("mtllib box.mtl\n")
        for x, y, z in [(0, 0, 0), (80, 0, 0), (80, 50, 0), (0, 50, 0), (0, 0, 30), (80, 0, 30), (80, 50, 30),
                        (0, 50, 30)]:
            f.write("v %d %d %d\n" % (x, y, z))
        f.write("vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nusemtl skin\n")
        for face in [(1, 4, 3, 2), (5, 6, 7, 8), (1, 2, 6, 5), (2, 3, 7, 6), (3, 4, 8, 7), (4, 1, 5, 8)]:
            f.write("f " + " ".join("%d/%d" % (v, k + 1) for k, v in enumerate(face)) + "\n")
    with open(os.path.join(folder, "box.mtl"), "w") as f:
        f.write("newmtl skin\nKd 1 1 1\nmap_Kd skin.pcx\n")
    pcx_checker(os.path.join(folder, "skin.pcx"))
    model = os.path.join(folder, "box.qrn")
    r = subprocess.run([quarn, "convert", obj, model], capture_output=True, text=True)
    if r.returncode != 0:
        fail("quarn convert: " + r.stderr)
    return model


def pixels(pixbuf):
    data = pixbuf.get_pixels()
    n, stride = pixbuf.get_n_channels(), pixbuf.get_rowstride()
    for y in range(pixbuf.get_height()):
        for x in range(pixbuf.get_width()):
            at = y * stride + x * n
            yield data[at], data[at + 1], data[at + 2]


def main():
    if len(sys.argv) != 2:
        fail("usage: gnome_thumbnail_factory.py BUILD_DIR")
    build = os.path.abspath(sys.argv[1])
    runs, why = bubblewrap_runs()
    if not runs:
        print("SKIP: bubblewrap cannot run here: " + why)
        return SKIP

    import gi
    gi.require_version("GnomeDesktop", "3.0")
    from gi.repository import GnomeDesktop, Gio, GLib

    # Outside /tmp: the factory puts a folder of its own over the sandbox's
    # /tmp, which would hide the prefix.  A build folder under /tmp (a fresh
    # clone in a temporary folder) therefore installs under /var/tmp instead.
    real = os.path.realpath(build)
    under_tmp = real == "/tmp" or real.startswith("/tmp/")
    work = tempfile.mkdtemp(prefix="quarn-gnome-thumbnail-", dir="/var/tmp" if under_tmp else build)
    try:
        prefix = os.path.join(work, "prefix")
        r = subprocess.run(["cmake", "--install", build, "--prefix", prefix], capture_output=True, text=True)
        if r.returncode != 0:
            fail("cmake --install: " + r.stdout + r.stderr)
        entry = os.path.join(prefix, "share", "thumbnailers", "quarn.thumbnailer")
        quarn = os.path.join(prefix, "bin", "quarn")
        with open(entry) as f:
            if "Exec=%s thumbnail %%i %%o %%s\n" % quarn not in f.read():
                fail("the installed entry does not name the installed program")

        wrappers = os.path.join(work, "wrappers")
        os.makedirs(wrappers)
        printed = os.path.join(work, "printed.txt")
        with open(os.path.join(wrappers, "bwrap"), "w") as f:
            f.write("#!/bin/sh\nexec /usr/bin/bwrap --ro-bind '%s' '%s' \"$@\" 2>>'%s'\n" % (prefix, prefix, printed))
        os.chmod(os.path.join(wrappers, "bwrap"), 0o755)
        os.environ["PATH"] = wrappers + os.pathsep + os.environ.get("PATH", "")
        os.environ["XDG_DATA_DIRS"] = os.path.join(prefix, "share") + os.pathsep + "/usr/share"
        os.environ["XDG_DATA_HOME"] = os.path.join(work, "data-home")
        os.environ["XDG_CACHE_HOME"] = os.path.join(work, "cache")
        os.environ["HOME"] = os.path.join(work, "home")

        models = os.path.join(work, "models")
        os.makedirs(models)
        model = make_model(models, quarn)
        for name in ("box.obj", "box.mtl"):
            os.remove(os.path.join(models, name))

        factory = GnomeDesktop.DesktopThumbnailFactory.new(GnomeDesktop.DesktopThumbnailSize.LARGE)
        uri = Gio.File.new_for_path(model).get_uri()
        mtime = int(os.stat(model).st_mtime)
        if not factory.can_thumbnail(uri, "application/x-quarn", mtime):
            fail("the factory found no thumbnailer for application/x-quarn")
        try:
            pixbuf = factory.generate_thumbnail(uri, "application/x-quarn", None)
        except GLib.Error as e:
            fail("the factory could not make the thumbnail: " + e.message)
        if pixbuf is None or (pixbuf.get_width(), pixbuf.get_height()) != (256, 256):
            fail("no 256 x 256 thumbnail")
        seen = list(pixels(pixbuf))
        background = max(set(seen), key=seen.count)
        model_pixels = [p for p in seen if p != background]
        if len(model_pixels) < len(seen) // 10:
            fail("the model covers only %d of %d pixels" % (len(model_pixels), len(seen)))
        # No texture in the sandbox: the polys' own colour (white), shaded.
        if any(abs(r - g) > 8 or abs(g - b) > 8 for r, g, b in model_pixels):
            fail("colours other than the polys' own, shaded")
        # Two faces of the box face the eye at different angles.
        if len({p for p in model_pixels}) < 2:
            fail("no shading")
        with open(printed) as f:
            said = f.read()
        if said:
            fail("the thumbnailer printed: " + said)
        # The model's folder is as it was.
        if sorted(os.listdir(models)) != ["box.qrn", "skin.pcx"]:
            fail("files were left beside the model: %s" % os.listdir(models))
        print("ok: the factory made a %d x %d thumbnail in its sandbox" % (pixbuf.get_width(), pixbuf.get_height()))
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
