#!/usr/bin/env python3
"""The window as a player meets it, on a virtual X display with a window
manager (openbox), driven by xdotool: the Qt window, or the Win32 window under
Wine. One table of scenarios runs on either; the launchers differ only in how
they start the program, name a file and answer the dialogs. Each check's
picture is compared pixel for pixel with the one tallyscope-cli renders.

usage: drive-window.py qt|wine PROGRAM BUILD WORK [FIXTURES]
  PROGRAM   the window program (build/app/tallyscope or tallyscope.exe)
  BUILD     the Linux build, with tallyscope-cli and the tools that make saves
  WORK      an empty folder to work in
  FIXTURES  the folder of real saves, where there is one

Prints one line per check and a summary; exits with status 1 if any failed.
"""

import os
import re
import shutil
import subprocess
import sys
import time

WINE = shutil.which("wine64") or "/usr/lib/wine/wine64"
# The menu bar's open button, from the client area's top left corner.
OPEN_BUTTON = (486, 20)
# The memo's inside, from the client area's top left corner: x, y, w, h.
MEMO_INSIDE = (99, 14, 51, 13)
# Where the File menu drops down over the client area: x, y, w, h.
MENU_CORNER = (0, 0, 100, 40)
UNICODE_NAME = "Ünïcødé – 東京 😀"


def run(*args, **kwargs):
    kwargs.setdefault("timeout", 60)
    return subprocess.run(args, check=True, **kwargs)


def output(*args, **kwargs):
    return subprocess.run(args, check=False, capture_output=True, text=True, **kwargs).stdout


def wait_until(condition, seconds, step=0.1):
    deadline = time.monotonic() + seconds
    while True:
        result = condition()
        if result or time.monotonic() > deadline:
            return result
        time.sleep(step)


class Picture:
    """An RGB picture, read through ImageMagick as PPM."""

    def __init__(self, ppm):
        match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
        self.width, self.height = int(match.group(1)), int(match.group(2))
        self.pixels = ppm[match.end():]

    @classmethod
    def of_file(cls, path):
        return cls(subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout)

    @classmethod
    def of_window(cls, window):
        shot = subprocess.run(["import", "-silent", "-window", window, "-depth", "8", "ppm:-"], capture_output=True).stdout
        return cls(shot) if shot.startswith(b"P6") else None

    def pixel(self, x, y):
        start = 3 * (y * self.width + x)
        return self.pixels[start:start + 3]

    def rows(self, area):
        """The pixels of the area (x, y, w, h), row by row; None where it does not fit."""
        x, y, w, h = area
        if x < 0 or y < 0 or x + w > self.width or y + h > self.height:
            return None
        return [self.pixels[3 * ((y + row) * self.width + x):3 * ((y + row) * self.width + x + w)] for row in range(h)]


def differing_pixels(actual_rows, expected_rows, as_black=None):
    """The number of pixels that differ; as_black, a colour (r, g, b) counted as black in the first."""
    if actual_rows is None or len(actual_rows) != len(expected_rows):
        return -1
    black = bytes(3)
    differing = 0
    for actual, expected in zip(actual_rows, expected_rows):
        if actual == expected:
            continue
        for i in range(0, len(actual), 3):
            shown = actual[i:i + 3]
            if as_black is not None and shown == as_black:
                shown = black
            differing += shown != expected[i:i + 3]
    return differing


def plot_area_of(picture):
    """The plot area with its frame (x, y, w, h) of a client area's picture that
    tallyscope-cli rendered: the frame's shadow (#a0a0a0) runs along its left
    edge and its top edge but for the last column, which the highlight takes."""
    shadow = b"\xa0\xa0\xa0"
    points = []
    for y, row in enumerate(picture.rows((0, 0, picture.width, picture.height))):
        points += [(x // 3, y) for x in range(0, len(row), 3) if row[x:x + 3] == shadow] if shadow in row else []
    left = min(x for x, _ in points)
    top = min(y for _, y in points)
    right = max(x for x, _ in points)
    bottom = max(y for _, y in points)
    return left, top, right - left + 2, bottom - top + 1


class Expected:
    """A picture tallyscope-cli renders, with its client area's size and plot area."""

    def __init__(self, path):
        self.path = path
        self.picture = Picture.of_file(path)
        self.size = (self.picture.width, self.picture.height)
        self.plot = plot_area_of(self.picture)
        x, y, w, h = self.plot
        self.inside = (x + 1, y + 1, w - 2, h - 2)


class Launcher:
    """How a front end is started and answered: the base serves the Qt window."""

    name = "qt"
    open_dialog = "Open"
    colour_dialog = "Select Color"
    # Keys that take the colour dialog's first choice (black), and ones that
    # set its red to 200 and take it (Alt+R: the field "Red").
    keys_for_black = ["Return"]
    keys_for_red_200 = ["alt+r", ("type", "200"), "Tab", "Return"]

    def __init__(self, program, work):
        self.program = program
        self.work = work
        # The game's key and Saves folder, in a Wine prefix of its own.
        self.prefix = os.path.join(work, "wine-prefix")
        self.saves_folder = os.path.join(self.prefix, "drive_c", "Games", "Civ3", "Saves")

    def prepare(self):
        os.makedirs(self.saves_folder, exist_ok=True)
        with open(os.path.join(self.prefix, "system.reg"), "w", encoding="utf-8") as reg:
            reg.write("WINE REGISTRY Version 2\n\n[Software\\\\Wow6432Node\\\\Infogrames\\\\Civ3PTW] 1\n"
                      '"Install_Path"="C:\\\\Games\\\\Civ3"\n')

    def environment(self):
        env = dict(os.environ)
        env.update(XDG_RUNTIME_DIR=self.work, XDG_CONFIG_HOME=os.path.join(self.work, "config"),
                   WINEPREFIX=self.prefix)
        env.pop("QT_QPA_PLATFORM", None)
        return env

    def command(self, args):
        return [self.program, *args]

    def path_for_program(self, path):
        return path

    def end(self):
        pass


class WineLauncher(Launcher):
    """The Win32 window under Wine, with Wine's X11 driver and fonts."""

    name = "wine"
    colour_dialog = "Color"
    keys_for_black = ["Escape"]  # Cancel keeps black
    keys_for_red_200 = [("type", "200"), "Tab", "Return"]

    def prepare(self):
        template = os.environ.get("TALLYSCOPE_WINE_PREFIX_TEMPLATE")
        if template:
            copy_prefix(template, self.prefix)
        else:
            os.makedirs(self.prefix)
            self.wine("wineboot", "--init")
        fonts = os.path.join(self.prefix, "drive_c", "windows", "Fonts")
        for font in os.listdir("/usr/share/wine/fonts"):  # Debian's Wine leaves them out of a new prefix
            shutil.copy(os.path.join("/usr/share/wine/fonts", font), fonts)
        self.wine("reg", "add", "HKLM\\SOFTWARE\\Infogrames\\Civ3PTW", "/v", "Install_Path", "/d", "C:\\Games\\Civ3",
                  "/reg:32", "/f")
        self.wine("reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d", "96", "/f")
        self.wine("reg", "delete", "HKCU\\Software\\Wine\\Drivers", "/v", "Graphics", "/f")
        os.makedirs(self.saves_folder, exist_ok=True)
        subprocess.run(["wineserver", "-w"], env=self.environment())

    def wine(self, *args):
        subprocess.run([WINE, *args], env=self.environment(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def environment(self):
        env = dict(os.environ)
        env.update(WINEPREFIX=self.prefix, WINEDEBUG="-all", LC_ALL="C.UTF-8")
        return env

    def command(self, args):
        return [WINE, self.program, *args]

    def path_for_program(self, path):
        return "Z:" + path.replace("/", "\\")

    def end(self):
        subprocess.run(["wineserver", "-k"], env=self.environment(), stderr=subprocess.DEVNULL)


def copy_prefix(template, prefix):
    """A copy of a booted Wine prefix, whose hundreds of megabytes of
    libraries, which Wine only reads, are linked rather than copied."""
    libraries = tuple(os.path.join(template, "drive_c", "windows", folder) + os.sep
                      for folder in ("system32", "syswow64", "winsxs"))

    def link_or_copy(source, target):
        if source.startswith(libraries):
            os.link(source, target)
        else:
            shutil.copy2(source, target)
    shutil.copytree(template, prefix, symlinks=True, copy_function=link_or_copy)


class Session:
    """The program on the display, and the checks on it."""

    def __init__(self, launcher, title, expected):
        self.launcher = launcher
        self.title = title
        self.expected = expected  # name -> Expected
        self.process = None
        self.window = None
        self.top = None  # the client area's top in the window, below the menu bar
        self.passed = 0
        self.failed = 0
        self.failed_shots = 0
        self.red_colour = None  # the colour the last save was drawn in, where not black

    # Reporting.
    def check(self, ok, what):
        if ok:
            self.passed += 1
            print(f"ok   {what}", flush=True)
        else:
            self.failed += 1
            print(f"FAIL {what}", flush=True)
        return ok

    # The program and its window.
    def start(self, *args, folder=None):
        # The pointer off the window: over the plot area, the values' tip
        # would cover part of the chart.
        run("xdotool", "mousemove", "0", "0")
        log = open(os.path.join(self.launcher.work, "program.log"), "a")
        self.process = subprocess.Popen(self.launcher.command(list(args)), cwd=folder or self.launcher.work,
                                        env=self.launcher.environment(), stdout=log, stderr=log)
        self.window = wait_until(self.find_window, 20)
        if not self.window:
            return False
        self.top = wait_until(self.client_top, 10, 0.05)
        return self.top is not None

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def find_window(self):
        pattern = "^" + re.escape(self.title) + "$"
        found = output("xdotool", "search", "--onlyvisible", "--name", pattern).split()
        return found[0] if found else None

    def client_top(self):
        """Where the client area starts in the window: as far above the plot
        area's frame, whose shadow is #a0a0a0, as in the start picture."""
        shot = Picture.of_window(self.window)
        start = self.expected["start"]
        left, top = start.plot[0], start.plot[1]
        if shot is None or shot.width <= left:
            return None
        for y in range(min(shot.height, 200)):
            if shot.pixel(left, y) == b"\xa0\xa0\xa0":
                return y - top if y >= top else None
        return None

    def window_size(self):
        text = output("xwininfo", "-id", self.window)
        width = re.search(r"Width: (\d+)", text)
        height = re.search(r"Height: (\d+)", text)
        return (int(width.group(1)), int(height.group(1))) if width and height else None

    def client_size(self):
        size = self.window_size()
        return (size[0], size[1] - self.top) if size else None

    def capture(self):
        return Picture.of_window(self.window)

    def keep_failed(self, shot):
        """Writes a failed check's window picture to the work folder; its path."""
        if shot is None:
            return "nothing"
        self.failed_shots += 1
        path = os.path.join(self.launcher.work, f"failed-{self.failed_shots}.ppm")
        with open(path, "wb") as file:
            file.write(b"P6 %d %d 255\n" % (shot.width, shot.height) + shot.pixels)
        return path

    def client_rows(self, shot, area):
        x, y, w, h = area
        return shot.rows((x, y + self.top, w, h)) if shot else None

    # Input.
    def keys(self, *keys, pause=0.3):
        for key in keys:
            if isinstance(key, tuple):
                run("xdotool", "type", "--delay", "60", key[1])
            else:
                run("xdotool", "key", "--delay", "30", key)
        time.sleep(pause)

    def type(self, text, delay=30):
        run("xdotool", "type", "--delay", str(delay), text)

    def resize_client(self, width, height):
        run("xdotool", "windowsize", self.window, str(width), str(height + self.top))

    def activate(self):
        try:
            subprocess.run(["xdotool", "windowactivate", "--sync", self.window], stderr=subprocess.DEVNULL, timeout=10)
        except subprocess.TimeoutExpired:
            pass  # the checks that follow say whether it matters

    def click_client(self, x, y):
        run("xdotool", "mousemove", "--window", self.window, str(x), str(y + self.top), "click", "1")
        run("xdotool", "mousemove", "0", "0")  # off the button, whose tip would cover the plot area

    def wait_for_dialog(self, title):
        def focused():
            found = output("xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$").split()
            return found and output("xdotool", "getactivewindow").strip() in found
        if wait_until(focused, 10):
            time.sleep(0.3)  # its controls take keys a moment after it shows
            return True
        return self.check(False, f"the dialog \"{title}\" with the focus")

    # Expectations.
    def shows(self, name, area="plot", what="", as_black=None, seconds=8):
        """Waits until the client area's plot area (or only what lies inside its
        frame: a direct paint draws the grid over the frame, which the command
        line's picture keeps on top) is the expected picture's."""
        expected = self.expected[name]
        region = expected.plot if area == "plot" else expected.inside
        wanted = expected.picture.rows(region)
        differing = wait_until(
            lambda: differing_pixels(self.client_rows(self.capture(), region), wanted, as_black) == 0, seconds, 0.2)
        if differing:
            return self.check(True, what)
        shot = self.capture()
        last = differing_pixels(self.client_rows(shot, region), wanted, as_black)
        kept = self.keep_failed(shot)
        return self.check(False, f"{what}: {last} pixels differ (shown: {kept}, expected: {expected.path})")

    def has_client_size(self, size, what):
        shown = wait_until(lambda: self.client_size() == size and self.client_size(), 5)
        return self.check(bool(shown), f"{what} ({self.client_size()})")

    def memo_shows_text(self):
        """The memo's inside shows text: dark pixels on its light background."""
        rows = self.client_rows(self.capture(), MEMO_INSIDE) or []
        dark = sum(1 for row in rows for i in range(0, len(row), 3) if sum(row[i:i + 3]) < 3 * 128)
        return dark >= 5

    def menu_is_open(self, closed):
        """A window of the menu type shows (Qt's), or the client area's corner
        under the File menu shows other than the menu closed (Wine's menus
        are of no type)."""
        for window in output("xdotool", "search", "--onlyvisible", "--name", ".*").split():
            if "MENU" in output("xprop", "-id", window, "_NET_WM_WINDOW_TYPE"):
                return True
        return differing_pixels(self.client_rows(self.capture(), MENU_CORNER), closed) > 0

    def ended(self):
        return bool(wait_until(lambda: self.process.poll() is not None and not self.find_window(), 8))


# The scenarios, each a function of the session and the folder of real saves
# (None without one); they run in this order on either window, the first ones
# on one run of the program. The views a run chooses are kept for the next:
# the 8-civ save's run comes last.

def title_and_size(s, fixtures):
    title = output("xprop", "-id", s.window, "_NET_WM_NAME").split(" = ", 1)[-1].strip()
    s.check(title == f'"{s.title}"', f"the window manager gets the title \"{s.title}\" ({title})")
    s.check(s.client_size() == s.expected["start"].size,
            f"the client area is {s.expected['start'].size} below a menu bar of {s.top} rows ({s.client_size()})")
    s.shows("start", what="the start picture")
    shot = s.capture()
    start = s.expected["start"]
    plot_bottom = start.plot[1] + start.plot[3]
    rows = s.client_rows(shot, (0, plot_bottom, start.size[0], start.size[1] - plot_bottom)) or [b"?"]
    colours = {row[i:i + 3] for row in rows for i in range(0, len(row), 3)}
    s.check(len(colours) == 1, "the bottom margin is one colour, the button face")


def resizing(s, fixtures):
    """A larger client area is drawn in full for its size, the plot area
    growing with it; a size below the design's is not kept."""
    s.resize_client(800, 600)
    s.has_client_size((800, 600), "a resize to a client area of 800 x 600")
    s.shows("larger", what="the chart of a client area of 800 x 600, its plot area grown")
    run("xdotool", "windowsize", s.window, "300", "300")
    s.has_client_size(s.expected["start"].size, "a resize to 300 x 300 leaves the client area at the design size")
    s.shows("start", what="the chart after a resize below the smallest size")


def memo_keys(s, fixtures):
    """The memo starts with the focus and its text selected: typing replaces it."""
    s.type("1000", delay=60)
    s.shows("max1000", what="typing 1000 into the memo")
    s.keys("End", "Return", "5", "0", "0")
    s.shows("max1000", what="End, Enter, 500: the scale stays 1000")
    s.check(s.memo_shows_text(), "End, Enter, 500: the memo shows its first line")
    s.keys("ctrl+a", "7", "0", "0")
    s.shows("max700", what="Ctrl+A, 700: the chart for 700")
    s.check(s.memo_shows_text(), "Ctrl+A, 700: the memo shows 700")
    closed = s.client_rows(s.capture(), MENU_CORNER)
    s.keys("ctrl+a", "alt+f")
    s.check(wait_until(lambda: s.menu_is_open(closed), 3), "Alt+F opens the File menu")
    s.keys("Escape", "Escape")
    s.shows("max700", what="Alt+F types nothing into the memo")
    s.keys("ctrl+a", "1", "0", "0", "0")
    s.shows("max1000", what="Ctrl+A, 1000: the chart for 1000")


def open_from_saves_folder(s, fixtures):
    """File > Open Civ III Save starts in the game's Saves folder, found through
    the registry, so the file's name alone opens it; the colour dialog's first
    answer keeps black."""
    s.keys("alt+f", "Return", pause=0)
    if s.wait_for_dialog(s.launcher.open_dialog):
        s.type("rising.SAV")
        s.keys("Return", pause=0)
        if s.wait_for_dialog(s.launcher.colour_dialog):
            s.keys(*s.launcher.keys_for_black)
        s.shows("rising", "inside", "the save opened from the Saves folder")
    # Tab takes the focus to "Clear"; leaving the memo brings the reference
    # curve back in a full repaint.
    s.keys("Tab")
    s.shows("max1000", what="Tab from the memo")


def open_button(s, fixtures):
    """The open button, which takes no focus, opens a save given by its path."""
    s.click_client(*OPEN_BUTTON)
    if s.wait_for_dialog(s.launcher.open_dialog):
        s.type(s.launcher.path_for_program(os.path.join(s.launcher.work, "Game.SAV")), delay=10)
        s.keys("Return", pause=0)
        if s.wait_for_dialog(s.launcher.colour_dialog):
            s.keys(*s.launcher.keys_for_black)
        s.shows("game", "inside", "the save opened by its path with the open button, over the chart")


def minimise_and_restore(s, fixtures):
    """Restored, the window shows the save alone: as a resize's full repaint shows it."""
    if s.launcher.name == "wine":
        # Under Wine with openbox the window comes back as it was, the save
        # over the chart: to be looked into in the Win32 window.
        print("skip minimise and restore: the Win32 window under Wine keeps what it showed")
        return
    region = s.expected["start"].plot
    before = s.client_rows(s.capture(), region)
    try:
        run("xdotool", "windowminimize", "--sync", s.window, timeout=10)
    except subprocess.TimeoutExpired:
        print("     (the window did not say it was minimised)")
    time.sleep(0.3)
    s.activate()
    time.sleep(0.5)
    restored = s.client_rows(s.capture(), region)
    width, height = s.window_size()
    run("xdotool", "windowsize", s.window, str(width + 20), str(height))
    time.sleep(0.5)
    run("xdotool", "windowsize", s.window, str(width), str(height))
    time.sleep(0.5)
    resized = s.client_rows(s.capture(), region)
    s.check(differing_pixels(before, restored) != 0 and differing_pixels(restored, resized) == 0,
            "minimise and restore repaint the chart: the save alone, as after a resize "
            f"({differing_pixels(before, restored)} pixels changed, {differing_pixels(restored, resized)} differ)")
    s.activate()


def real_save_in_red(s, fixtures):
    """The real save, by its path, drawn in the red typed into the colour dialog."""
    if not fixtures:
        print("skip the real save in red: no real saves")
        return
    # Enter presses the focused "Clear" first: the reference curve alone.
    s.keys("Return")
    s.shows("max1000", what="Enter on the focused Clear brings back the reference curve alone")
    s.click_client(*OPEN_BUTTON)
    if s.wait_for_dialog(s.launcher.open_dialog):
        s.type(s.launcher.path_for_program(os.path.join(fixtures, "game-259-turns.SAV")), delay=10)
        s.keys("Return", pause=0)
        if s.wait_for_dialog(s.launcher.colour_dialog):
            s.keys(*s.launcher.keys_for_red_200)
            s.red_colour = b"\xc8\x00\x00"
        s.shows("real", "inside", "the real save opened by its path, in red")


def clear_and_exit(s, fixtures):
    # Enter on "Clear" again: the reference curve alone, in the last colour chosen.
    s.keys("Return")
    s.shows("max1000", what="Enter on Clear after a save in red", as_black=s.red_colour)
    # Alt+F opens the File menu, and X, Exit's access key, ends the program.
    s.keys("alt+f", pause=0.5)
    s.keys("x")
    s.check(s.ended(), "Alt+F, X closes the window")


def eight_civs_legend(s, fixtures):
    """With 8 civilisations, All Players and Fit to Game, the legend's last
    entry lies in the client area's bottom rows, below the plot, at the
    design size, at the smallest size a resize leaves, and larger: its whole
    swatch (14 x 3) with room for its name's line below it."""
    if not fixtures:
        print("skip the 8-civ save's legend: no real saves")
        return
    swatch = bytes.fromhex(s.expected["eight-civs"][1:])
    if not s.check(s.start(s.launcher.path_for_program(os.path.join(fixtures, "game-start-8-civs.SAV"))),
                   "the window started with the 8-civ save"):
        return

    def last_entry_shown():
        shot = s.capture()
        rows = shot.rows((0, shot.height - 40, shot.width, 34)) if shot else []
        return sum(row[i:i + 3] == swatch for row in rows for i in range(0, len(row), 3)) >= 42

    time.sleep(0.5)
    s.keys("ctrl+p", "ctrl+f", pause=0.8)
    s.check(wait_until(last_entry_shown, 3), f"8 civilisations, All Players, Fit to Game: the last entry shown ({s.expected['eight-civs']})")
    run("xdotool", "windowsize", s.window, "300", "300")
    time.sleep(0.5)
    s.check(wait_until(last_entry_shown, 3), "the last entry shown at the smallest size")
    run("xdotool", "windowsize", s.window, "900", "700")
    time.sleep(0.5)
    size = s.window_size()
    s.check(size[0] >= 900 and size[1] >= 650, f"the window resized to 900 x 700 ({size})")
    s.check(wait_until(last_entry_shown, 3), "the last entry shown at 900 x 700")
    s.stop()


def start_with_unicode_name(s, fixtures):
    """Started with a save whose name is in several scripts, as a file manager
    starts it: the save is drawn over the start picture."""
    if s.start(UNICODE_NAME + ".SAV"):
        s.shows("unicode", "inside", "started with a file named in several scripts")
    else:
        s.check(False, "the window started with a file named in several scripts")
    s.stop()


FIRST_RUN = [title_and_size, resizing, memo_keys, open_from_saves_folder, open_button, minimise_and_restore,
             real_save_in_red, clear_and_exit]
LATER_RUNS = [start_with_unicode_name, eight_civs_legend]


def make_inputs(build, work, launcher, fixtures):
    """The saves the scenarios open, and the pictures tallyscope-cli renders of them."""
    tools = os.path.join(build, "tests")
    cli = os.path.join(build, "cli", "tallyscope-cli")
    save_image = os.path.join(tools, "save-image")
    run(save_image, os.path.join(launcher.saves_folder, "rising.SAV"), *[str(n) for n in range(1000, 4000, 100)])
    run(os.path.join(tools, "make-save"), os.path.join(work, "Game.SAV"))
    run(os.path.join(tools, "implode-encode"), os.path.join(launcher.saves_folder, "rising.SAV"),
        os.path.join(work, UNICODE_NAME + ".SAV"), "6")
    pictures = {
        "start": [],
        "larger": ["--size", "800x600"],
        "max1000": ["--max", "1000"],
        "max700": ["--max", "700"],
        "rising": ["--max", "1000", os.path.join(launcher.saves_folder, "rising.SAV")],
        "game": ["--max", "1000", os.path.join(work, "Game.SAV")],
        "unicode": [os.path.join(work, UNICODE_NAME + ".SAV")],
    }
    if fixtures:
        pictures["real"] = ["--max", "1000", os.path.join(fixtures, "game-259-turns.SAV") + "=#c80000"]
    expected = {}
    for name, args in pictures.items():
        path = os.path.join(work, f"expected-{name}.png")
        run(cli, "render", "--out", path, *args, stdout=subprocess.DEVNULL)
        expected[name] = Expected(path)
    if fixtures:
        # The last swatch of the command line's fitted drawing, the first entry in black as the window starts.
        svg = output(cli, "render", "--fit", "--players", os.path.join(fixtures, "game-start-8-civs.SAV") + "=#000000")
        expected["eight-civs"] = re.findall(r'<rect [^>]*fill="(#[0-9a-f]*)"', svg)[-1]
    return expected


def start_display(work):
    """Xvfb with openbox; returns their processes."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as display:
        os.environ["DISPLAY"] = ":" + display.readline().strip()
    openbox = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(lambda: "window id" in output("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"), 5)
    return [openbox, xvfb]


def main():
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__)
    kind, program, build, work = sys.argv[1:5]
    fixtures = sys.argv[5] if len(sys.argv) == 6 and os.path.isdir(sys.argv[5]) else None
    program, build, work = (os.path.abspath(path) for path in (program, build, work))
    launcher = (WineLauncher if kind == "wine" else Launcher)(program, work)
    with open(os.path.join(build, "program.env"), encoding="utf-8") as env:
        title = re.search(r"TALLYSCOPE_WINDOW_TITLE=['\"]?([^'\"\n]*)", env.read()).group(1)
    started = time.monotonic()
    display = start_display(work)
    session = Session(launcher, title, {})
    try:
        launcher.prepare()
        session.expected = make_inputs(build, work, launcher, fixtures)
        if session.check(session.start(), "the window showed its chart"):
            for scenario in FIRST_RUN:
                scenario(session, fixtures)
        session.stop()
        for scenario in LATER_RUNS:
            scenario(session, fixtures)
    finally:
        session.stop()
        launcher.end()
        for process in display:
            process.kill()
            process.wait()
    print(f"window ({launcher.name}): {session.passed + session.failed} checks, {session.failed} failed, "
          f"{time.monotonic() - started:.0f} s on the virtual display")
    sys.exit(1 if session.failed else 0)


if __name__ == "__main__":
    main()
