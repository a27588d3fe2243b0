#!/usr/bin/python3
"""The editor as a screen reader sees it, through AT-SPI.

    accessibility_atspi.py BUILD_DIR SOURCE_DIR

Runs the built editor on examples/ship.qrn under a private Xvfb display and
a private D-Bus session (dbus-run-session, which activates at-spi2-core's
bus and registry on demand), with Qt's accessibility bridge forced on, and
reads it with pyatspi: the panes' names, role and active-pane description,
the labels that name the Cube dialog's edits, the Camera dialog's combo box
and the Grid dialog's radio buttons, the Modify menu's Reduce Verts item,
and F10 opening the menu bar.  Keys go in with xdotool, as a user's would.

Exit status 0 when every check holds, 77 (skipped) when the AT-SPI bus
cannot start here, 1 otherwise.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
INNER = "QUARN_ATSPI_INNER"


def fail(text):
    print("FAIL: " + text, file=sys.stderr)
    sys.exit(1)


def skip(text):
    print("SKIP: " + text)
    sys.exit(SKIP)


def poll(what, probe, timeout=10.0):
    """The first true value probe() gives within timeout seconds."""
    end = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except Exception:  # objects come and go while the editor builds windows
            value = None
        if value:
            return value
        if time.monotonic() > end:
            fail("timed out waiting for " + what)
        time.sleep(0.1)


def outer():
    for tool in ("dbus-run-session", "dbus-send", "Xvfb", "xdotool"):
        if not shutil.which(tool):
            skip(tool + " is not installed")
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        skip("at-spi2-core is not installed")
    # The accessibility bus puts its socket under XDG_RUNTIME_DIR: a folder of
    # our own keeps runs side by side from taking each other's bus.
    runtime = tempfile.mkdtemp(prefix="quarn-atspi-run-")
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, **{INNER: "1"})
    try:
        r = subprocess.run(["dbus-run-session", "--", sys.executable] + sys.argv, env=env, timeout=90)
    except subprocess.TimeoutExpired:
        fail("the test did not end within 90 s")
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    sys.exit(r.returncode)


def start_xvfb():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
                            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as f:
        number = f.readline().strip()
    if not number:
        xvfb.kill()
        skip("Xvfb did not start")
    return xvfb, ":" + number


def find(root, pred, limit=4000):
    """Every descendant of root (breadth first) for which pred holds."""
    found, queue = [], [root]
    while queue and limit > 0:
        node = queue.pop(0)
        limit -= 1
        try:
            if node is not root and pred(node):
                found.append(node)
            queue.extend(c for c in node if c is not None)
        except Exception:
            continue
    return found


def role(node):
    return node.getRoleName()


def showing(node):
    import pyatspi
    return node.getState().contains(pyatspi.STATE_SHOWING)


class Editor:
    def __init__(self, build, source, display, home):
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_STATE_HOME=os.path.join(home, "state"))
        self.display = display
        # Settings an earlier run would have left: the first start's profile
        # question is not what this test looks at.
        settings = os.path.join(home, "config", "Quarn")
        os.makedirs(settings, exist_ok=True)
        with open(os.path.join(settings, "Quarn.conf"), "w") as conf:
            conf.write("[Preferences]\nprofile=0\n")
        model = os.path.join(home, "ship.qrn")
        shutil.copy(os.path.join(source, "examples", "ship.qrn"), model)
        self.log = os.path.join(home, "editor.log")  # a file: a full pipe would stall the editor
        with open(self.log, "w") as log:
            self.proc = subprocess.Popen([os.path.join(build, "quarn-editor"), model], env=env,
                                         stdout=log, stderr=log)

    def key(self, *keys):
        # No window manager: X gives the keyboard to the window under the pointer.
        subprocess.run(["xdotool", "mousemove", "640", "10", "key", "--delay", "60"] + list(keys),
                       env=dict(os.environ, DISPLAY=self.display), check=True)

    def click(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"],
                       env=dict(os.environ, DISPLAY=self.display), check=True)

    def stop(self):
        self.proc.kill()
        self.proc.wait()


def application(pid):
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def check_panes(app, editor):
    names = {"Top", "Perspective", "Right Side", "Back"}

    def panes():
        found = find(app, lambda n: n.name in names and role(n) == "canvas")
        return found if len(found) >= 4 else None

    found = poll("four panes named Top, Perspective, Right Side, Back with the canvas role", panes)
    by_name = {p.name: p for p in found}
    if set(by_name) != names:
        fail("panes are " + repr(sorted(by_name)))

    def active():
        return [p.name for p in by_name.values() if p.description == "active view pane"]

    if len(active()) != 1:
        fail("one pane should read 'active view pane', these do: " + repr(active()))
    others = [p.name for p in by_name.values() if p.description != "active view pane"]
    target = others[0]
    ext = by_name[target].queryComponent().getExtents(0)  # screen coordinates
    editor.click(ext.x + ext.width // 2, ext.y + ext.height // 2)
    poll("the clicked pane %s to read 'active view pane'" % target, lambda: active() == [target])
    if any(by_name[n].description != "view pane" for n in names if n != target):
        fail("the other panes should read 'view pane'")
    print("ok panes: canvases %s, active %s after a click" % (sorted(names), target))


def menu_bar(app):
    return poll("the menu bar", lambda: next(iter(find(app, lambda n: role(n) == "menu bar")), None))


def items_of(bar, top):
    """The entry titled top in the menu bar and the items of its popup menu."""
    menu = next(m for m in bar if m.name.replace("&", "") == top)
    return menu, find(menu, lambda n: role(n) == "menu item")


def is_open(bar, top):
    return any(showing(i) for i in items_of(bar, top)[1])


def open_menu(app, editor, top):
    """F10 opens the first menu; Right walks to top, one open menu after another."""
    bar = menu_bar(app)
    titles = [m.name.replace("&", "") for m in bar]
    if top not in titles:
        fail("no menu %r in %r" % (top, titles))
    editor.key("F10")
    poll("F10 to open the %s menu" % titles[0], lambda: is_open(bar, titles[0]))
    # A menu opened from the keyboard highlights its first item; when that is a
    # submenu, Right opens the submenu instead of the next menu, so walk Left.
    right = titles[1:titles.index(top) + 1]
    left = list(reversed(titles[titles.index(top):]))
    key, path = "Right", right
    if top != titles[0] and any(first_is_submenu(bar, t) for t in [titles[0]] + right[:-1]):
        key, path = "Left", left
    for title in path:
        editor.key(key)
        poll("%s to open the %s menu" % (key, title), lambda: is_open(bar, title))
    return bar


def first_is_submenu(bar, top):
    items = items_of(bar, top)[1]
    return bool(items) and items[0].childCount > 0


def close_menus(app, editor, bar):
    editor.key("Escape", "Escape")
    poll("the menus to close", lambda: not any(is_open(bar, m.name.replace("&", "")) for m in bar), timeout=5)


def item_named(bar, top, label):
    items = [i for i in items_of(bar, top)[1] if i.name.replace("&", "").split("\t")[0] == label]
    if not items:
        fail("no item %r in the %s menu" % (label, top))
    return items[0]


def choose(app, editor, top, label):
    """Opens the menu top and moves down to its item label, as a keyboard user does."""
    import pyatspi
    bar = open_menu(app, editor, top)
    items = items_of(bar, top)[1]
    item = item_named(bar, top, label)

    def highlighted():
        lit = [i.name for i in items if i.getState().contains(pyatspi.STATE_FOCUSED)
               or i.getState().contains(pyatspi.STATE_SELECTED)]
        return lit[0] if lit else ""

    for _ in range(len(items) + 1):
        before = highlighted()
        if before == item.name:
            return item
        editor.key("Down")
        poll("Down to move in the %s menu" % top, lambda: highlighted() not in ("", before))
    fail("Down never reached %s > %s" % (top, label))


def open_dialog(app, editor, top, label, title):
    """Opens a dialog through the menu bar (F10, arrows, Return) and returns it."""
    choose(app, editor, top, label)
    editor.key("Return")
    return poll("the dialog '%s'" % title,
                lambda: next(iter(find(app, lambda n: role(n) == "dialog" and n.name == title and showing(n))),
                             None))


def close_dialog(app, editor, dialog):
    editor.key("Escape")
    poll("the dialog '%s' to close" % dialog.name, lambda: not showing(dialog), timeout=5)


def check_f10_and_menu_items(app, editor):
    bar = menu_bar(app)
    closed = [i.name for m in bar for i in items_of(bar, m.name.replace("&", ""))[1] if showing(i)]
    if closed:
        fail("items of closed menus read showing: %r" % closed)
    open_menu(app, editor, "File")
    close_menus(app, editor, bar)
    print("ok F10 opens the menu bar (File's items read showing)")

    import pyatspi
    for top in ("Edit", "Modify"):  # one command, an item in each menu
        open_menu(app, editor, top)
        state = item_named(bar, top, "Reduce Verts...").getState()
        for s, word in ((pyatspi.STATE_VISIBLE, "visible"), (pyatspi.STATE_SHOWING, "showing")):
            if not state.contains(s):
                fail("%s > Reduce Verts does not read %s while its menu is open" % (top, word))
        close_menus(app, editor, bar)
    print("ok Reduce Verts reads visible and showing in both Edit and Modify when open")


def labelled(dialog, wanted_role):
    return {n.name: n for n in find(dialog, lambda n: role(n) == wanted_role)}


def check_cube(app, editor):
    dialog = open_dialog(app, editor, "Create", "Cube...", "Create Cube")
    edits = poll("the Cube dialog's edits", lambda: labelled(dialog, "text") or None)
    for name in ("Location X", "Location Y", "Location Z", "Size X", "Size Y", "Size Z"):
        if name not in edits:
            fail("no edit named %r in Create Cube; edits: %r" % (name, sorted(edits)))
    close_dialog(app, editor, dialog)
    print("ok Create Cube: edits named %s" % sorted(edits))


def check_camera(app, editor):
    dialog = open_dialog(app, editor, "Properties", "Camera...", "Camera Properties")
    combos = poll("the Camera dialog's combo box", lambda: labelled(dialog, "combo box") or None)
    if "View Mode" not in combos:
        fail("the combo box should be named 'View Mode' by its label, reads %r" % sorted(combos))
    print("ok Camera Properties: combo box named 'View Mode'")
    close_dialog(app, editor, dialog)


def check_grid(app, editor):
    dialog = open_dialog(app, editor, "Properties", "Grid...", "Grid Properties")
    radios = poll("the Grid dialog's radio buttons", lambda: labelled(dialog, "radio button") or None)
    if not {"Lines", "Dots"} <= set(radios):
        fail("Lines and Dots should be radio buttons; radio buttons: %r" % sorted(radios))
    import pyatspi
    checked = [n for n, r in radios.items() if r.getState().contains(pyatspi.STATE_CHECKED)]
    if len(checked) != 1:
        fail("exactly one of Lines/Dots should be checked, these are: %r" % checked)
    close_dialog(app, editor, dialog)
    print("ok Grid Properties: Lines and Dots are radio buttons, %s checked" % checked[0])


def inner():
    build, source = sys.argv[1], sys.argv[2]
    started = time.monotonic()
    home = tempfile.mkdtemp(prefix="quarn-atspi-")
    xvfb, display = start_xvfb()
    editor = None
    try:
        try:
            import pyatspi
        except ImportError:
            skip("python3-pyatspi is not installed")
        # The accessibility bus comes from at-spi2-core's activation on this session bus.
        r = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                            "org.a11y.Bus.GetAddress"], capture_output=True, text=True, timeout=15)
        if r.returncode != 0:
            skip("the AT-SPI bus does not start here: " + r.stderr.strip())
        editor = Editor(build, source, display, home)
        app = poll("the editor on the AT-SPI bus", lambda: application(editor.proc.pid), timeout=20)
        poll("the main window", lambda: find(app, lambda n: role(n) == "frame" and showing(n)))
        check_panes(app, editor)
        check_f10_and_menu_items(app, editor)
        check_cube(app, editor)
        check_camera(app, editor)
        check_grid(app, editor)
        if editor.proc.poll() is not None:
            fail("the editor ended early: " + open(editor.log, errors="replace").read())
        print("all AT-SPI checks passed in %.1f s" % (time.monotonic() - started))
    finally:
        if editor:
            editor.stop()
        xvfb.kill()
        xvfb.wait()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    inner() if os.environ.get(INNER) else outer()
