"""Random session scripts for `quarn run`, drawn from one random generator.

A script mixes every kind of line the player knows: commands by name and by
number, the dialogs they open driven control by control (sensible values,
extremes and bad text), queued answers, mouse work in every pane, keys, undo
and redo runs, files opened and saved in every format, state dumps and pane
pictures.  Most scripts stay sensible so that they reach deep states; a few
end in a line the player refuses, which is behaviour too.
"""

# Every command of the table: the name a script may use and its number.
COMMANDS = [
    ("New", 57600), ("Open", 57601), ("Save", 57603), ("Save As", 57604), ("Import", 32806),
    ("Export", 32807), ("Recent File", 57617), ("Recent File 2", 57618), ("Recent File 3", 57619),
    ("Recent File 4", 57620), ("Exit", 57665), ("Undo", 57643), ("Redo", 57644), ("Cut", 57635),
    ("Copy", 57634), ("Paste", 57637), ("Clone", 32828), ("Delete", 32801), ("Select All", 57642),
    ("Select None", 32833), ("Flip Normal", 32790), ("Remove Poly", 32791), ("Mirror Selection", 32826),
    ("Seal Selection", 32827), ("Merge Selection", 32842), ("Reduce Verts", 32810), ("Flatten X", 32830),
    ("Flatten Y", 32831), ("Flatten Z", 32832), ("Zoom In", 32771), ("Zoom Out", 32772),
    ("Zoom Normal", 32773), ("Center View", 32774), ("Show Vertex Normals", 32798), ("Final Render", 32815),
    ("Toolbar", 59392), ("Status Bar", 59393), ("Next Pane", 57680), ("Previous Pane", 57681),
    ("Poly", 32802), ("Cube", 32781), ("Cone", 32814), ("Cylinder", 32804), ("Sphere", 32805),
    ("Surface", 32779), ("Polygon", 32808), ("Texture", 32795), ("Extrude", 32784), ("Bevel", 32785),
    ("Stud", 32786), ("Subdivide", 32787), ("Split 1", 32824), ("Split 2", 32825), ("Model", 32788),
    ("Camera", 32789), ("Grid", 32800), ("Grid Snap", 32829), ("About Quarn", 57664),
    ("Drag Verts", 32780), ("Scale Verts", 32812), ("Rotate Selection", 32813), ("Scale X", 32817),
    ("Scale Y", 32822), ("Scale Z", 32819), ("nudge right", 32834), ("nudge left", 32835),
    ("nudge up", 32836), ("nudge down", 32837), ("nudge left by 10", 32838), ("nudge right by 10", 32839),
    ("nudge up by 10", 32840), ("nudge down by 10", 32841),
    ("Wireframe", 33280), ("Solid", 33281), ("Sketch", 33282), ("Textured", 33283), ("Frame All", 33284),
    ("Frame Selection", 33285), ("Ground Grid and Axes", 33286), ("Cancel Drag", 33287), ("Transform", 33288),
    ("Keys and Mouse", 33289), ("Preferences", 33290), ("Reference Image", 33291), ("Wavefront OBJ", 33292),
    ("VirtuaLight", 33293), ("glTF 2.0", 33294),
]
COMMAND_IDS = dict(COMMANDS)

# Commands that change the model when something is selected.
EDITS = ["Clone", "Delete", "Flip Normal", "Remove Poly", "Mirror Selection", "Seal Selection",
         "Merge Selection", "Flatten X", "Flatten Y", "Flatten Z", "Subdivide", "Split 1", "Split 2"]
VIEW_COMMANDS = ["Zoom In", "Zoom Out", "Zoom Normal", "Center View", "Show Vertex Normals", "Toolbar",
                 "Status Bar", "Next Pane", "Previous Pane", "Grid Snap", "Wireframe", "Solid", "Sketch",
                 "Textured", "Frame All", "Frame Selection", "Ground Grid and Axes", "Keys and Mouse",
                 "Cancel Drag"]
# File > Export Model: a copy in another tool's format, named in a file dialog.
EXPORT_MODEL = {"Wavefront OBJ": ".obj", "VirtuaLight": ".vib", "glTF 2.0": ".gltf"}
MODES = ["Drag Verts", "Scale Verts", "Rotate Selection", "Scale X", "Scale Y", "Scale Z"]
NUDGES = ["nudge right", "nudge left", "nudge up", "nudge down", "nudge left by 10", "nudge right by 10",
          "nudge up by 10", "nudge down by 10"]

# The controls of the dialog each command opens: (id, kind, low, high).
# Kinds: f float edit, i int edit, e text edit, c check box, r radio button,
# b push button, l list (choose), s slider, x a control that takes nothing
# (label, picture).  Low and high bound the values OK accepts.
CREATION = [(1033, "f", -500, 500), (1034, "f", -500, 500), (1035, "f", -500, 500),
            (1036, "f", 0, 1024), (1037, "f", 0, 1024), (1038, "f", 0, 1024)]
POLY_FLAGS = [(n, "c", 0, 0) for n in (1056, 1057, 1058, 1059, 1068, 1065, 1066, 1061, 1062, 1063, 1064,
                                       1069, 1067, 1070)]
DIALOGS = {
    "Cube": CREATION,
    "Cone": CREATION + [(1039, "i", 3, 64)],
    "Cylinder": CREATION + [(1039, "i", 3, 72), (1040, "i", 1, 16)],
    "Sphere": CREATION + [(1039, "i", 6, 32), (1040, "i", 4, 16)],
    "Poly": CREATION + [(1057, "l", 0, 6)],
    "Extrude": [(1067, "f", 0, 256)],
    "Bevel": [(1067, "f", 0, 256)],
    "Stud": [(1067, "f", 0, 256)],
    "Reduce Verts": [(1020, "f", 0, 64)],
    "Grid": [(1042, "i", 2, 64), (1041, "c", 0, 0), (1043, "c", 0, 0), (1044, "r", 0, 0), (1045, "r", 0, 0)],
    "Model": [(1000, "l", 0, 3), (1000, "e", 0, 0), (1001, "x", 0, 0), (1002, "x", 0, 0), (1003, "x", 0, 0)],
    "Camera": [(1008, "l", 0, 3), (1006, "s", 256, 1024), (1007, "s", 3, 30), (3, "b", 0, 0), (4, "b", 0, 0)],
    "Surface": [(1009, "l", 0, 3), (1010, "e", 0, 0), (1020, "e", 0, 0), (1011, "x", 0, 0), (1012, "e", 0, 0),
                (1013, "c", 0, 0), (1014, "c", 0, 0), (1015, "b", 0, 0), (1019, "b", 0, 0), (1017, "b", 0, 0),
                (1016, "b", 0, 0), (1018, "b", 0, 0)],
    "Polygon": [(1026, "x", 0, 0), (1030, "x", 0, 0), (1031, "x", 0, 0), (1032, "x", 0, 0), (1024, "b", 0, 0),
                (1021, "b", 0, 0), (1022, "b", 0, 0), (1023, "b", 0, 0), (1025, "b", 0, 0)] + POLY_FLAGS,
    "Texture": [(1041, "l", 0, 3), (1042, "l", 0, 4), (1043, "r", 0, 0), (1044, "r", 0, 0), (1045, "r", 0, 0),
                (1046, "f", 0.001, 10000), (1047, "f", 0.001, 10000), (1050, "c", 0, 0), (1051, "c", 0, 0),
                (1052, "c", 0, 0), (1059, "c", 0, 0), (1054, "x", 0, 0), (1048, "b", 0, 0), (1049, "b", 0, 0),
                (1053, "b", 0, 0), (1055, "b", 0, 0), (1056, "b", 0, 0), (1070, "l", 0, 2), (1071, "b", 0, 0)],
    "Final Render": [(1080, "i", 16, 4096), (1081, "i", 16, 4096)],
    "Transform": [(4001, "f", -64, 64), (4002, "f", -64, 64), (4003, "f", -64, 64), (4011, "f", 0.25, 4),
                  (4012, "f", -2, 2), (4013, "f", 0.5, 3), (4021, "f", -360, 360), (4022, "r", 0, 0),
                  (4023, "r", 0, 0), (4024, "r", 0, 0), (4031, "r", 0, 0), (4032, "r", 0, 0)],
    "Preferences": [(4101, "i", 0, 120), (4103, "i", 1, 100), (4104, "i", 0, 100), (4102, "c", 0, 0),
                    (4105, "c", 0, 0)],
    # "p": a picture file's name typed into an edit.
    "Reference Image": [(4201, "p", 0, 0), (4202, "f", -100, 100), (4203, "f", -100, 100), (4204, "f", 0.01, 4),
                        (4205, "i", 0, 100), (4206, "c", 0, 0)],
}
ALL_CONTROL_IDS = sorted({c[0] for controls in DIALOGS.values() for c in controls} | {1, 2, 0, -1, 99999})

PANES = ["top", "back", "right", "perspective"]
KEYS = ["Ctrl+A", "Ctrl+C", "Ctrl+D", "Shift+F", "Ctrl+G", "Shift+M", "Ctrl+N", "Ctrl+O", "Ctrl+R", "Ctrl+S",
        "Shift+S", "Ctrl+V", "Ctrl+KeypadPlus", "Ctrl+Num+", "Ctrl+Num-", "Alt+Backspace", "Alt+Back",
        "Delete", "Del", "Down", "Shift+Down", "F2", "F3", "F4", "F6", "Shift+F6", "Left", "Shift+Left",
        "Right", "Shift+Right", "Ctrl+KeypadMinus", "Ctrl+Tab", "Up", "Shift+Up", "Ctrl+X", "Shift+X",
        "Ctrl+Shift+X", "Ctrl+Y", "Shift+Y", "Ctrl+Shift+Y", "Ctrl+Z", "Shift+Z", "Ctrl+Shift+Z",
        "control+shift+z", "f2", "Escape", "Esc", "Enter", "Space", "F12", "Home", "PgUp", "Insert", "Q",
        "Ctrl+Alt+Delete", "Shift+Ctrl+A", "1", "2", "3", "4", "Num.", "KeypadPeriod", "Esc"]
BAD_KEYS = ["F13", "F0", "Hyper+A", "Ctrl+", "Ctrl+Shift", "AB", "+"]
FLOAT_TEXTS = ["0", "1", "8", "16", "32", "64", "0.5", "2.25", "-4", "-1", "100", "255", "256", "257",
               "1024", "1025", "1e3", "1e30", "-1e30", "1e-30", "3.4e38", "nan", "inf", "-0", ".5", "5.",
               "abc", "", "  12  ", "12abc", "0x10", "+7", "99999999999", "1,5", "--1", "4.000000001"]
INT_TEXTS = ["0", "1", "2", "3", "4", "5", "8", "12", "16", "24", "32", "63", "64", "65", "100", "-1",
             "-3", "4096", "4097", "16", "15", "2147483648", "abc", "", "7.5", " 9", "0012", "+4"]
NAME_TEXTS = ["hull", "wing", "default", "", "a b", "x" * 40, "engine", "glass", "\"q\"", "n\\m", "z"]
COLOUR_TEXTS = ["0", "255", "16777215", "16777216", "-1", "FF0000", "0x00FF00", "123456", "abc", ""]
ID_TEXTS = ["0", "1", "2", "7", "255", "65535", "65536", "4294967295", "-1", "abc", ""]
EXTENSIONS = [".qrn", ".obj", ".vib", ".gltf", ".glb", ".3ds", ".QRN", ".Obj", ".GLTF", ".vs", ".mtl", ".bin",
              ".txt", ""]


class ScriptMaker:
    def __init__(self, rng, files, textures):
        self.r = rng
        self.files = files          # model files present beside the script
        self.textures = textures    # texture files present beside the script
        self.lines = []
        self.outputs = 0
        self.dump_rate = rng.choice([0.0, 0.2, 0.5])

    # ---- small pieces --------------------------------------------------------

    def out_name(self, ext):
        self.outputs += 1
        sub = "" if self.r.random() < 0.93 else self.r.choice(["missing/", "sub/", "./"])
        return f"{sub}out{self.outputs}{ext}"

    def emit(self, line):
        self.lines.append(line)

    def command(self, name):
        # By name mostly, in any case; sometimes by number.
        roll = self.r.random()
        if roll < 0.15:
            self.emit(f"command {COMMAND_IDS[name]}")
        elif roll < 0.2:
            self.emit(f"command {name.upper()}")
        else:
            self.emit(f"command {name}")

    def point(self):
        r = self.r
        if r.random() < 0.05:
            return r.choice([-50, -1, 0, 499, 500, 1000, 100000]), r.choice([-20, 0, 319, 320, 5000])
        return r.randint(0, 499), r.randint(0, 319)

    def mods(self, button):
        r = self.r
        parts = [button] if button else []
        if r.random() < 0.15:
            parts.append("shift")
        if r.random() < 0.15:
            parts.append("ctrl")
        r.shuffle(parts)
        return "+".join(parts)

    # ---- mouse ---------------------------------------------------------------

    def lasso(self, pane=None):
        r = self.r
        pane = pane or r.choice(PANES)
        # Around the pane centre mostly, where the model is.
        cx, cy = 250 + r.randint(-120, 120), 160 + r.randint(-90, 90)
        w, h = r.randint(4, 200), r.randint(4, 160)
        ctrl = "+ctrl" if r.random() < 0.15 else ""
        self.emit(f"mouse {pane} down {cx} {cy}{' ctrl' if ctrl else ''}")
        corners = [(cx + w, cy), (cx + w, cy + h), (cx, cy + h)]
        if r.random() < 0.3:
            corners = [(cx + r.randint(-150, 150), cy + r.randint(-100, 100)) for _ in range(r.randint(1, 7))]
        for x, y in corners:
            self.emit(f"mouse {pane} move {x} {y} left{ctrl}")
        x, y = corners[-1]
        self.emit(f"mouse {pane} up {x} {y}{' ctrl' if ctrl else ''}")

    def click(self, pane=None):
        pane = pane or self.r.choice(PANES)
        x, y = 250 + self.r.randint(-60, 60), 160 + self.r.randint(-60, 60)
        m = self.mods("")
        tail = f" {m}" if m else ""
        self.emit(f"mouse {pane} down {x} {y}{tail}")
        self.emit(f"mouse {pane} up {x} {y}{tail}")

    def drag(self, pane=None, button=None):
        r = self.r
        pane = pane or r.choice(PANES)
        button = button or r.choice(["left", "right"])
        x, y = self.point()
        down, up = ("down", "up") if button == "left" else ("rdown", "rup")
        self.emit(f"mouse {pane} {down} {x} {y}")
        for _ in range(r.randint(1, 5)):
            x, y = x + r.randint(-80, 80), y + r.randint(-80, 80)
            self.emit(f"mouse {pane} move {x} {y} {self.mods(button)}")
        self.emit(f"mouse {pane} {up} {x} {y}")

    def stray_mouse(self):
        r = self.r
        pane = r.choice(PANES)
        action = r.choice(["down", "up", "move", "dblclick", "rdown", "rup"])
        x, y = self.point()
        m = self.mods(r.choice(["", "left", "right"]))
        self.emit(f"mouse {pane} {action} {x} {y}" + (f" {m}" if m else ""))

    # ---- dialogs -------------------------------------------------------------

    def good_text(self, kind, low, high):
        r = self.r
        if kind == "i":
            return str(r.choice([low, high, r.randint(low, min(high, low + 12))]))
        if kind == "f":
            # Grid distances often: primitives made with the sizes below have
            # edges and diagonals of exactly these lengths.
            exact = [v for v in (0.5, 1, 2, 4, 8, 12, 16, 24, 32, 48, 64, 128) if low <= v <= high] or [low]
            value = r.choice([low, high, r.uniform(low, min(high, low + 100))] + [r.choice(exact)] * 2)
            return str(round(value, r.randint(0, 3))) if value != low or low >= 1 else str(value)
        return r.choice(NAME_TEXTS[:3] + ["7", "255"])

    def bad_text(self, kind):
        r = self.r
        if kind == "f":
            return r.choice(FLOAT_TEXTS)
        if kind == "i":
            return r.choice(INT_TEXTS)
        return r.choice(NAME_TEXTS + COLOUR_TEXTS + ID_TEXTS)

    def dialog(self, name):
        """Lines for the dialog the command opened, ending in OK or Cancel
        mostly.  A value OK refuses keeps the dialog open (and the next line
        ends the script), so a dialog given bad text is closed with Cancel
        more often than not."""
        r = self.r
        controls = DIALOGS.get(name, [])
        bad = False
        for _ in range(r.randint(0, 6)):
            if controls and r.random() < 0.93:
                cid, kind, low, high = r.choice(controls)
            else:
                cid, kind, low, high = r.choice(ALL_CONTROL_IDS), r.choice("fiecrblsxp"), 0, 0
                bad = True
            if kind == "p":
                if self.textures and r.random() < 0.8:
                    self.emit(f"set {cid} {r.choice(self.textures)}")
                else:
                    self.emit(f"set {cid} {r.choice(['', 'missing.png', 'ship.qrn', 'sub/x.jpg'])}".rstrip())
            elif kind in "fie":
                if r.random() < 0.75:
                    text = self.good_text(kind, low, high)
                else:
                    text, bad = self.bad_text(kind), True
                self.emit(f"set {cid} {text}".rstrip())
            elif kind in "crbx":
                if cid == 1048:  # Add Texture asks for a file
                    self.queue_file(self.textures)
                if cid in (4, 1003):  # colour choosers
                    self.emit(r.choice(["color 102030", "color FFFFFF", "color cancel", "color 000000"]))
                if cid in (1049, 1018, 1016, 1025):
                    self.emit(f"answer {r.choice(['ok', 'cancel', 'yes', 'no'])}")
                self.emit(f"click {cid}")
            elif kind == "l":
                if r.random() < 0.8:
                    lines = [str(r.randint(low, high))]
                else:
                    lines = [str(r.choice([0, 1, 2, 5, 9, -1, 100])) for _ in range(r.choice([1, 2, 3]))]
                self.emit(f"choose {cid} {' '.join(lines)}")
            elif kind == "s":
                if r.random() < 0.7:
                    pos = r.randint(low, high)
                else:
                    pos = r.choice([-5, 0, 3, 30, 31, 255, 256, 512, 1024, 1025, 100000])
                self.emit(f"slide {cid} {pos}")
        roll = r.random()
        if roll < (0.35 if bad else 0.72):
            self.emit("ok")
        elif roll < 0.97:
            self.emit("cancel")
        else:
            self.emit("click 1")

    def queue_file(self, names):
        r = self.r
        if names and r.random() < 0.85:
            self.emit(f"file {r.choice(names)}")
        else:
            self.emit(r.choice(["file cancel", "file nothing-here.qrn", "file missing/x.pcx"]))

    # ---- whole actions -------------------------------------------------------

    def create(self):
        r = self.r
        name = r.choice(["Cube", "Cube", "Cone", "Cylinder", "Sphere", "Poly"])
        self.command(name)
        if r.random() < 0.7:
            # A sensible primitive: sizes and counts in range.
            for cid in (1036, 1037, 1038):
                if r.random() < 0.5:
                    self.emit(f"set {cid} {r.choice([4, 8, 16, 24, 40, 64, 100])}")
            if r.random() < 0.4:
                self.emit(f"set {r.choice([1033, 1034, 1035])} {r.randint(-80, 80)}")
            if name in ("Cone", "Cylinder"):
                self.emit(f"set 1039 {r.randint(3, 12)}")
            if name == "Cylinder":
                self.emit(f"set 1040 {r.randint(1, 4)}")
            if name == "Sphere":
                self.emit(f"set 1039 {r.randint(6, 12)}")
                self.emit(f"set 1040 {r.randint(4, 8)}")
            if name == "Poly" and r.random() < 0.6:
                self.emit(f"choose 1057 {r.randint(0, 6)}")
            self.emit("ok" if r.random() < 0.9 else "cancel")
        else:
            self.dialog(name)

    def select(self):
        r = self.r
        roll = r.random()
        if roll < 0.35:
            self.command("Select All")
        elif roll < 0.45:
            self.command("Select None")
        elif roll < 0.8:
            self.lasso()
        else:
            self.click()

    def edit(self):
        r = self.r
        name = r.choice(EDITS + ["Extrude", "Bevel", "Stud", "Reduce Verts", "Polygon", "Surface", "Texture",
                                 "Transform"])
        if name in DIALOGS and r.random() < 0.7:
            # The dialog lines need the dialog: most of the time make sure
            # the command is enabled.
            self.command("Select All")
        elif r.random() < 0.5:
            self.select()
        self.command(name)
        if name in DIALOGS:
            self.dialog(name)

    def mode_drag(self):
        r = self.r
        if r.random() < 0.6:
            self.command("Select All")
        mode = r.choice(MODES)
        if r.random() < 0.5:
            self.emit("key " + {"Drag Verts": "F2", "Scale Verts": "F3", "Rotate Selection": "F4",
                                "Scale X": "Shift+X", "Scale Y": "Shift+Y", "Scale Z": "Shift+Z"}[mode])
        else:
            self.command(mode)
        for _ in range(r.randint(1, 3)):
            if mode == "Drag Verts" and r.random() < 0.4:
                self.emit("key " + r.choice(["Left", "Right", "Up", "Down", "Shift+Left", "Shift+Up"]))
            elif r.random() < 0.25:
                self.cancelled_drag()
            else:
                self.drag(button="left")

    def cancelled_drag(self):
        """A left drag put back by Escape or a right click before the
        release; Ctrl held through some moves (whole steps of a rotation)."""
        r = self.r
        pane = r.choice(PANES)
        x, y = 250 + r.randint(-100, 100), 160 + r.randint(-80, 80)
        self.emit(f"mouse {pane} down {x} {y}")
        for _ in range(r.randint(1, 4)):
            x, y = x + r.randint(-60, 60), y + r.randint(-60, 60)
            self.emit(f"mouse {pane} move {x} {y} {r.choice(['left', 'left+ctrl'])}")
        if r.random() < 0.5:
            self.emit(r.choice(["key Escape", "command Cancel Drag"]))
        else:
            self.emit(f"mouse {pane} rdown {x} {y} left")
            self.emit(f"mouse {pane} rup {x} {y} left")
        self.emit(f"mouse {pane} move {x + 5} {y + 5} left")
        self.emit(f"mouse {pane} up {x + 5} {y + 5}")

    def undo_run(self):
        r = self.r
        for _ in range(r.randint(1, 14)):
            self.emit(r.choice(["command Undo", "key Ctrl+Z", "key Alt+Backspace", "command 57643"]))
        for _ in range(r.randint(0, 14)):
            self.emit(r.choice(["command Redo", "key Ctrl+Y", "command 57644"]))

    def file_line(self):
        r = self.r
        roll = r.random()
        if roll < 0.45:
            self.emit(f"saveas {self.out_name(r.choice(EXTENSIONS[:7] if r.random() < 0.9 else EXTENSIONS))}")
        elif roll < 0.6:
            if r.random() < 0.5:
                self.emit(f"answer {r.choice(['yes', 'no', 'cancel', 'ok'])}")
            if self.files:
                self.emit(f"open {r.choice(self.files)}")
            else:
                self.emit("open nothing.qrn")
        elif roll < 0.68:
            self.emit("save")
        elif roll < 0.76:
            if self.files:
                self.emit(f"import {r.choice(self.files)}")
        elif roll < 0.84:
            if r.random() < 0.6:
                self.command("Surface")
                self.emit(f"choose 1009 {r.randint(0, 2)}")
                self.emit("cancel")
            self.emit(f"export {self.out_name('.qrn')}")
        elif roll < 0.9:
            if r.random() < 0.5:
                self.emit(f"answer {r.choice(['yes', 'no', 'cancel'])}")
            self.emit("new")
        else:
            cmd = r.choice(["Open", "Save As", "Import", "Export", "Recent File", "Recent File 2"] +
                           sorted(EXPORT_MODEL) * 2)
            if cmd in EXPORT_MODEL:
                ext = EXPORT_MODEL[cmd] if cmd != "glTF 2.0" or r.random() < 0.5 else ".glb"
                self.emit(r.choice([f"file {self.out_name(ext)}"] * 4 + [f"file {self.out_name('.qrn')}",
                                                                          "file cancel"]))
            elif cmd == "Save As":
                self.emit(r.choice([f"file {self.out_name('.qrn')}", f"file {self.out_name('.obj')}",
                                    "file cancel"]))
            elif cmd in ("Open", "Import"):
                self.queue_file(self.files)
            elif cmd == "Export":
                self.emit(f"file {self.out_name('.qrn')}")
            self.command(cmd)

    def view_line(self):
        r = self.r
        roll = r.random()
        if roll < 0.3:
            self.command(r.choice(VIEW_COMMANDS))
        elif roll < 0.45:
            self.emit(f"pane {r.choice(PANES)}")
        elif roll < 0.6:
            self.emit(f"wheel {r.choice(PANES)} {r.choice([120, -120, 240, -360, 1, 0, 100000])}")
        elif roll < 0.68:
            self.emit(f"resize {r.choice(PANES)} {r.choice([0, 1, 64, 300, 500, 640])} "
                      f"{r.choice([0, 1, 48, 200, 320, 480])}")
        elif roll < 0.85:
            name = r.choice(["Grid", "Camera", "Model", "Final Render", "About Quarn", "Preferences",
                             "Reference Image", "Reference Image"])
            if name == "Final Render":
                self.emit(f"file {self.out_name('.png')}")
            self.command(name)
            if name in DIALOGS:
                self.dialog(name)
        else:
            self.drag(button="right")

    def output_line(self):
        r = self.r
        if r.random() < 0.55:
            self.emit(f"dump {self.out_name('.json')}")
        else:
            self.emit(f"render {r.choice(PANES)} {self.out_name('.png')}")

    def odd_line(self):
        # Lines the player refuses or that do nothing; each may end the script.
        r = self.r
        self.emit(r.choice([
            "frobnicate", "command Nonsense", "command 1", "command 65535", "set 1036 5", "ok", "cancel",
            "pane sideways", "mouse top down 1", "mouse top hover 1 2", "mouse top down x 2",
            "mouse top move 1 2 left+meta", "wheel top", "resize top -1 5", "answer maybe",
            "color 12345", "color GGGGGG", "render top", "key " + r.choice(BAD_KEYS), "choose 1009",
            "slide 1006", "click", "open", "saveas", "dump", "   # only a comment", "",
            "command\tCube", "COMMAND Cube", "mouse top down 2147483648 0", "resize top 99999 99999",
        ]))

    def script(self):
        r = self.r
        if self.files and r.random() < 0.35:
            self.emit(f"open {r.choice(self.files)}")
        # Something to work on even when the file opened empty.
        if r.random() < 0.85:
            self.create()
        steps = r.randint(3, 26)
        actions = [(self.create, 8), (self.select, 12), (self.edit, 18), (self.mode_drag, 8),
                   (self.undo_run, 6), (self.file_line, 10), (self.view_line, 10), (self.output_line, 8),
                   (self.stray_mouse, 4), (lambda: self.emit(f"key {r.choice(KEYS)}"), 6),
                   (lambda: self.command(r.choice(COMMANDS)[0]), 6), (self.odd_line, 1)]
        funcs = [a for a, _ in actions]
        weights = [w for _, w in actions]
        for _ in range(steps):
            r.choices(funcs, weights)[0]()
            if r.random() < self.dump_rate:
                # Intermediate states count too: a late line that stops the
                # script must not hide an earlier difference.
                self.emit(f"dump {self.out_name('.json')}")
        # What the session ends with.
        self.emit("dump final.json")
        if r.random() < 0.5:
            self.emit(f"render {r.choice(PANES)} final.png")
        if r.random() < 0.3:
            self.emit(f"saveas final{r.choice(['.qrn', '.obj', '.vib', '.gltf', '.glb'])}")
        return "\n".join(self.lines) + "\n"


    def focused(self):
        """One primitive of grid sizes worked on by a run of edits, the
        state dumped after each: deep, dense coverage of the operations."""
        r = self.r
        name = r.choice(["Cube", "Cone", "Cylinder", "Sphere", "Poly"])
        self.command(name)
        size = r.choice([2, 4, 8, 16, 32, 64])
        for cid in (1036, 1037, 1038):
            # Equal sizes half the time: many distances then equal the edge.
            self.emit(f"set {cid} {size if r.random() < 0.5 else r.choice([2, 4, 8, 16, 32, 64])}")
        lengths = [str(size), str(2 * size), str(size // 2)]
        if name in ("Cone", "Cylinder"):
            self.emit(f"set 1039 {r.randint(3, 9)}")
        if name == "Sphere":
            self.emit(f"set 1039 {r.randint(6, 10)}")
            self.emit(f"set 1040 {r.randint(4, 6)}")
        if name == "Poly":
            self.emit(f"choose 1057 {r.randint(0, 6)}")
        self.emit("ok")
        ops = EDITS + ["Extrude", "Bevel", "Stud", "Reduce Verts", "mode", "undo"]
        for step in range(r.randint(2, 8)):
            roll = r.random()
            if roll < 0.4:
                self.command("Select All")
            elif roll < 0.8:
                self.lasso(r.choice(["top", "back", "right"]))
            op = r.choice(ops)
            if op == "mode":
                self.mode_drag()
            elif op == "undo":
                self.undo_run()
            else:
                self.command(op)
                if op in ("Extrude", "Bevel", "Stud"):
                    self.emit(f"set 1067 {r.choice(['1', '4', '16', '0.5', '0', '256'] + lengths)}")
                    self.emit("ok")
                elif op == "Reduce Verts":
                    self.emit(f"set 1020 {r.choice(['1', '8', '64', '0', '4.5'] + lengths * 2)}")
                    self.emit("ok")
            self.emit(f"dump step{step}.json")
        if r.random() < 0.5:
            self.emit(f"render {r.choice(PANES)} final.png")
        if r.random() < 0.5:
            self.emit(f"saveas final{r.choice(['.qrn', '.obj', '.vib'])}")
        return "\n".join(self.lines) + "\n"


def make_script(rng, files, textures):
    return ScriptMaker(rng, files, textures).script()


def make_focused_script(rng, textures):
    return ScriptMaker(rng, [], textures).focused()
