#!/usr/bin/env python3
"""Flies the real game on an X server, with xdotool at the keys and mouse.

Run it inside xvfb-run (the Makefile's tour, flight-cpu and long-flight
targets do). The game starts with a settings folder of its own, so a player's
saved settings neither steer nor suffer the run; PLAY opens flight and the
options menu that opens by itself picks the sortie.

  fly.py tour BINARY OUT_DIR SHEET.png
      every sortie photographed after about ten seconds of flight (full
      throttle for the first two), joined into one contact sheet
  fly.py cpu BINARY SORTIE SECONDS
      the game's share of one core over SECONDS in SORTIE, gun firing, with
      its busiest threads, its frame rate (counted by a perf probe) and the X
      server's share beside it
  fly.py long BINARY SORTIE MINUTES
      MINUTES of random flying in SORTIE, restarted every half minute; the
      resident memory every ten seconds, and whether it stayed flat after
      the first minute
"""
import os
import random
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageDraw, ImageFont, ImageGrab

SORTIES = {
    1: "Runway Take Off", 2: "Runway Landing", 3: "Landing - No Flaps",
    4: "Landing - No Wheels", 5: "Engine Out - Glide", 6: "Atoll Takeoff - Windy",
    7: "Atoll Landing - Windy", 8: "Stall Recovery", 9: "Dive from 30K ft",
    11: "Runway Take Off", 12: "Runway Landing", 13: "Carrier Take Off",
    14: "Carrier Landing", 15: "Catapult Launch", 16: "Beach Take Off",
    17: "Terrain Following", 18: "Cruise - High - 30K ft", 19: "Invert - Mid - 20K ft",
    21: "Runway Torpedo", 22: "Catapult Torpedo", 23: "Terrain Torpedo",
    24: "Runway Balloons", 25: "Carrier Balloons", 26: "Patrol Balloons",
}
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], check=True,
                          capture_output=True, text=True).stdout


def key(name, hold=0.12, after=0.1):
    """One press, held long enough for a frame of every phase to see it."""
    xdotool("keydown", name)
    time.sleep(hold)
    xdotool("keyup", name)
    time.sleep(after)


class Game:
    """The game from start-up to flight, with the menu cursor followed."""

    def __init__(self, binary):
        self.settings = tempfile.TemporaryDirectory()
        env = dict(os.environ, XDG_CONFIG_HOME=self.settings.name)
        self.process = subprocess.Popen([binary], env=env)
        self.pid = self.process.pid
        title = xdotool("search", "--sync", "--onlyvisible", "--name", "^BREZLIN$").split()[0]
        xdotool("windowfocus", "--sync", title)
        time.sleep(0.5)
        key("Return")  # PLAY
        # The title window closes as flight opens full screen, which takes
        # the keys from then on.
        while self.title_shown():
            time.sleep(0.1)
        xdotool("mousemove", 960, 540)
        # The options menu opens by itself on the 33rd frame, on sortie 1.
        time.sleep(1.5)
        self.cursor = 1

    @staticmethod
    def title_shown():
        return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^BREZLIN$"],
                              capture_output=True).returncode == 0

    def alive(self):
        return self.process.poll() is None

    def choose(self, sortie):
        """With the options menu open: the cursor to `sortie`, then Enter."""
        column, row = (sortie - 1) // 10, (sortie - 1) % 10
        here_column, here_row = (self.cursor - 1) // 10, (self.cursor - 1) % 10
        for _ in range(abs(column - here_column)):
            key("Right" if column > here_column else "Left")
        # A column step keeps the row where the new column has it.
        here_row = min(here_row, 5 if column == 2 else 8)
        for _ in range(abs(row - here_row)):
            key("Down" if row > here_row else "Up")
        key("Return")
        self.cursor = sortie

    def open_menu(self):
        key("o", after=0.3)

    def end(self):
        if self.alive():
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.settings.cleanup()


def shoot():
    return ImageGrab.grab(xdisplay=os.environ["DISPLAY"])


def tour(binary, out_dir, sheet_path):
    os.makedirs(out_dir, exist_ok=True)
    game = Game(binary)
    shots = []
    try:
        for sortie, name in SORTIES.items():
            game.choose(sortie)
            started = time.monotonic()
            xdotool("keydown", "Right")
            time.sleep(2)
            xdotool("keyup", "Right")
            time.sleep(max(0.0, 10 - (time.monotonic() - started)))
            shot = shoot()
            path = os.path.join(out_dir, f"sortie{sortie:02d}.png")
            shot.save(path)
            shots.append((sortie, name, shot))
            print(f"sortie {sortie:2d} {name}: {path}", flush=True)
            if not game.alive():
                sys.exit(f"the game ended during sortie {sortie}")
            game.open_menu()
    finally:
        game.end()
    contact_sheet(shots, sheet_path)
    print(f"contact sheet: {sheet_path}")


def contact_sheet(shots, path, columns=4, width=640):
    height = width * shots[0][2].height // shots[0][2].width
    label = 28
    rows = (len(shots) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * width, rows * (height + label)), (24, 24, 24))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(FONT, 18)
    for i, (sortie, name, shot) in enumerate(shots):
        x, y = (i % columns) * width, (i // columns) * (height + label)
        draw.text((x + 8, y + 4), f"{sortie}  {name}", fill=(235, 235, 235), font=font)
        sheet.paste(shot.convert("RGB").resize((width, height), Image.LANCZOS), (x, y + label))
    sheet.save(path)


def ticks(stat_path):
    """utime + stime of a /proc stat file, with the thread's name."""
    with open(stat_path) as f:
        text = f.read()
    name = text[text.index("(") + 1:text.rindex(")")]
    fields = text[text.rindex(")") + 2:].split()
    return name, int(fields[11]) + int(fields[12])


def thread_ticks(pid):
    out = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            out[tid] = ticks(f"/proc/{pid}/task/{tid}/stat")
        except (FileNotFoundError, ProcessLookupError):
            pass
    return out


class FrameCounter:
    """Counts the game's flight frames with a perf probe on FlightFrame."""

    EVENT = "probe_brezlin:FlightFrame"

    def __init__(self, binary, pid, seconds):
        subprocess.run(["perf", "probe", "-q", "-x", binary, "--add", "FlightFrame"], check=True)
        self.out = tempfile.NamedTemporaryFile("r")
        self.stat = subprocess.Popen(["perf", "stat", "-x", ",", "-o", self.out.name,
                                      "-e", self.EVENT, "-p", str(pid), "--", "sleep",
                                      str(seconds)])

    def frames(self):
        self.stat.wait()
        subprocess.run(["perf", "probe", "-q", "-d", self.EVENT], check=True)
        for line in self.out.read().splitlines():
            if self.EVENT in line:
                return int(line.split(",")[0])
        return 0


def x_server_pid():
    display = os.environ["DISPLAY"]
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                args = f.read().split(b"\0")
        except OSError:
            continue
        if args and args[0].endswith(b"Xvfb") and display.encode() in args:
            return int(pid)
    return None


def cpu(binary, sortie, seconds):
    game = Game(binary)
    xserver = x_server_pid()
    try:
        game.choose(sortie)
        xdotool("keydown", "space")
        time.sleep(10)  # past the sortie's first textures and sounds
        before_game = ticks(f"/proc/{game.pid}/stat")[1]
        before_threads = thread_ticks(game.pid)
        before_x = ticks(f"/proc/{xserver}/stat")[1] if xserver else 0
        counter = FrameCounter(binary, game.pid, seconds)
        started = time.monotonic()
        frames = counter.frames()
        elapsed = time.monotonic() - started
        after_game = ticks(f"/proc/{game.pid}/stat")[1]
        after_threads = thread_ticks(game.pid)
        after_x = ticks(f"/proc/{xserver}/stat")[1] if xserver else 0
        xdotool("keyup", "space")
    finally:
        game.end()

    def share(t):
        return 100.0 * t / CLOCK_TICKS / elapsed

    print(f"sortie {sortie} ({SORTIES[sortie]}), {elapsed:.0f} s")
    print(f"  game process: {share(after_game - before_game):.1f} % of one core")
    threads = {}
    for tid, (name, t) in after_threads.items():
        threads.setdefault(name, 0)
        threads[name] += t - before_threads.get(tid, (name, 0))[1]
    for name, t in sorted(threads.items(), key=lambda kv: -kv[1]):
        if share(t) >= 0.5:
            print(f"    {name:20s} {share(t):5.1f} %")
    print(f"  frames: {frames / seconds:.1f} a second")
    if xserver:
        print(f"  X server: {share(after_x - before_x):.1f} % of one core")


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS"):
                return int(line.split()[1])
    return 0


def random_pilot(rng, until):
    """Half a second of what a restless player does."""
    action = rng.random()
    if action < 0.3:
        xdotool("mousemove_relative", "--", 0, rng.randint(-30, 30))
    elif action < 0.45:
        xdotool("click", rng.choice([4, 5]))  # wheel: throttle
    elif action < 0.55:
        key(rng.choice(["Up", "Down", "Right", "Left"]), hold=rng.uniform(0.1, 0.6), after=0)
    elif action < 0.65:
        key("space", hold=rng.uniform(0.2, 1.5), after=0)
    elif action < 0.72:
        key(rng.choice(["g", "f", "r", "h", "b", "t", "d", "w", "Next", "Prior"]), after=0)
    time.sleep(max(0.0, until - time.monotonic()))


def long_flight(binary, sortie, minutes):
    rng = random.Random(sortie)
    game = Game(binary)
    samples = []
    try:
        game.choose(sortie)
        started = time.monotonic()
        next_sample = next_restart = started
        while time.monotonic() - started < minutes * 60:
            now = time.monotonic()
            if not game.alive():
                sys.exit(f"the game ended on its own after {now - started:.0f} s")
            if now >= next_sample:
                samples.append((now - started, rss_kib(game.pid)))
                print(f"  {samples[-1][0]:5.0f} s  {samples[-1][1] / 1024:7.1f} MiB", flush=True)
                next_sample += 10
            if now >= next_restart:
                # Whether a crash left the menu open or not: Enter, O, Enter
                # ends flying the sortie afresh.
                key("Return", after=0.2)
                game.open_menu()
                key("Return", after=0.2)
                next_restart += 30
            random_pilot(rng, time.monotonic() + 0.5)
        alive = game.alive()
    finally:
        game.end()
    after_minute = [rss for t, rss in samples if t >= 60]
    growth = (after_minute[-1] - after_minute[0]) / 1024
    spread = (max(after_minute) - min(after_minute)) / 1024
    print(f"sortie {sortie} ({SORTIES[sortie]}), {minutes} min: "
          f"{'still running' if alive else 'ENDED'}; resident memory after the first minute "
          f"{min(after_minute) / 1024:.1f}..{max(after_minute) / 1024:.1f} MiB, "
          f"{growth:+.1f} MiB from the first minute to the last sample")
    if not alive or spread > 8:
        sys.exit(1)


def main(argv):
    if len(argv) == 4 and argv[0] == "tour":
        tour(argv[1], argv[2], argv[3])
    elif len(argv) == 4 and argv[0] == "cpu":
        cpu(argv[1], int(argv[2]), float(argv[3]))
    elif len(argv) == 4 and argv[0] == "long":
        long_flight(argv[1], int(argv[2]), float(argv[3]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
