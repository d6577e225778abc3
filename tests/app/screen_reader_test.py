#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tuvo32 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real player as a screen reader meets it over the AT-SPI bus: the deck is a frame of
named controls, the switches say whether they are on, the reader's actions press the buttons
(the right button's too), a change of play state, track or title line message is announced and
the running seconds are not; in Japanese on a Japanese desktop. Run by screen-reader-session.sh.
"""
import contextlib
import os
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what, flush=True)


def start_player(player, folder, japanese):
    env = {k: v for k, v in os.environ.items()
           if k not in ("LC_ALL", "LANG", "LANGUAGE", "LC_MESSAGES", "TUVO_CDAUDIO")}
    env.update(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               XDG_DATA_HOME=folder, XDG_CACHE_HOME=folder)
    env.update(LANG="ja_JP.UTF-8", LANGUAGE="ja") if japanese else env.update(LC_ALL="C.UTF-8")
    return subprocess.Popen([player, "sim:30,40", "--catalogue", folder], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def find_frame(seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != "Tuvo32":
                continue
            for child in app:
                if child is not None and child.getRole() == pyatspi.ROLE_FRAME:
                    return child
        time.sleep(0.2)
    return None


def controls(frame):
    return pyatspi.findAllDescendants(frame, lambda accessible: accessible is not None)


def named(frame, role, name):
    for accessible in controls(frame):
        if accessible.getRole() == role and accessible.name == name:
            return accessible
    return None


def described(frame, description):
    for accessible in controls(frame):
        if accessible.description == description:
            return accessible
    return None


def act(accessible, action_name):
    action = accessible.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == action_name:
            return action.doAction(i)
    check(False, f"{accessible.name!r} has no action {action_name!r}")
    return False


def checked(accessible):
    return accessible.getState().contains(pyatspi.STATE_CHECKED)


def listen(seconds):
    """Runs the bus's events for a while: they reach the listeners registered."""
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() and False)
    pyatspi.Registry.start()


def wait_for(condition, seconds):
    end = time.time() + seconds
    while time.time() < end:
        if condition():
            return True
        listen(0.2)
    return condition()


@contextlib.contextmanager
def running_player(player, japanese):
    """The player on a fresh catalogue, and its frame on the bus; SIGTERM at the end."""
    program = start_player(player, tempfile.mkdtemp(), japanese)
    try:
        frame = find_frame()
        check(frame is not None, "the deck is a frame on the bus")
        yield frame
    finally:
        program.send_signal(signal.SIGTERM)
        _, errors = program.communicate(timeout=20)
        check(program.returncode == 0, f"the player ends cleanly: {program.returncode} {errors!r}")


def english(player):
    with running_player(player, japanese=False) as frame:
        if frame is None:
            return
        check(frame.name == "Tamro's CD Player32", f"the frame's name: {frame.name!r}")
        check(frame.description == "CD player", f"the frame's description: {frame.description!r}")
        buttons = {b.name for b in controls(frame) if b.getRole() == pyatspi.ROLE_PUSH_BUTTON}
        for name in ["Power", "Keep on top", "Quit", "Previous track", "Next track", "Play",
                     "Pause", "Stop", "Eject", "Options", "Version", "Repeat one track",
                     "Repeat all tracks", "Program play", "Shuffle play", "Auto play",
                     "Track 1", "Track 2", "Track 20"]:
            check(name in buttons, f"a push button named {name!r}")
        check(named(frame, pyatspi.ROLE_SLIDER, "Position in the track") is not None,
              "the slider is named")
        power = named(frame, pyatspi.ROLE_PUSH_BUTTON, "Power")
        repeat = named(frame, pyatspi.ROLE_PUSH_BUTTON, "Repeat one track")
        check(checked(power), "the power switch is on")
        check(not checked(repeat), "repeat one track is off")
        mode = described(frame, "Play state")
        check(mode is not None and wait_for(lambda: mode.name == "Ready", 15),
              "the play state reads Ready")

        heard = []

        def record(event):
            heard.append((event.source.getRoleName(), event.source.name))

        spoken = []

        def notified(event):
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                spoken.append(event.source.name)

        pyatspi.Registry.registerEventListener(record, "object:property-change:accessible-name")
        pyatspi.Registry.registerEventListener(notified, "object:state-changed:showing")
        listen(1.0)
        act(named(frame, pyatspi.ROLE_PUSH_BUTTON, "Play"), "Press")
        check(wait_for(lambda: mode.name == "Playing", 15), f"playing: {mode.name!r}")
        clock = described(frame, "Switches between the time played and the time left")

        def seconds_shown():
            shown = clock.name.split()[-1]
            return int(shown[:2]) * 60 + int(shown[3:5])

        check(wait_for(lambda: seconds_shown() >= 3, 15), f"the time runs: {clock.name!r}")
        listen(0.5)
        names = [name for kind, name in heard]
        check("Playing" in names, f"the play state is announced: {names}")
        check(not any(name.startswith("Time ") for name in names),
              f"the running seconds are not announced: {names}")
        check(any(text.startswith("Playing") for text in spoken),
              f"a notification says so, whatever has the focus: {spoken}")
        check(not any("Time" in text for text in spoken), f"no clock in the news: {spoken}")
        slider = named(frame, pyatspi.ROLE_SLIDER, "Position in the track")
        seconds = seconds_shown()
        check(abs(slider.queryValue().currentValue - seconds) <= 1,
              f"the slider says the time shown: {slider.queryValue().currentValue} / {seconds}")

        act(named(frame, pyatspi.ROLE_PUSH_BUTTON, "Next track"), "Press")
        check(wait_for(lambda: "Track 2" in [n for _, n in heard], 15),
              f"the track is announced: {[n for _, n in heard]}")
        act(repeat, "Press")
        check(wait_for(lambda: checked(repeat), 15), "repeat one track is on once pressed")
        check(repeat.description == "on", f"and says so: {repeat.description!r}")
        act(named(frame, pyatspi.ROLE_PUSH_BUTTON, "Stop"), "Store a mark here")
        check(wait_for(lambda: "- MARKED -" in [n for _, n in heard], 15),
              f"the title line's message is announced: {[n for _, n in heard]}")
        check(mode.name == "Playing", "storing a mark goes on playing")
        check(wait_for(lambda: any(text.startswith("Track 2") for text in spoken)
                       and "- MARKED -" in spoken, 15),
              f"the track and the message are notified: {spoken}")
        pyatspi.Registry.deregisterEventListener(record, "object:property-change:accessible-name")
        pyatspi.Registry.deregisterEventListener(notified, "object:state-changed:showing")


def japanese(player):
    with running_player(player, japanese=True) as frame:
        if frame is None:
            return
        check(frame.description == "CDプレーヤー", f"the frame in Japanese: {frame.description!r}")
        buttons = {b.name for b in controls(frame) if b.getRole() == pyatspi.ROLE_PUSH_BUTTON}
        for name in ["電源", "再生", "停止", "前のトラック", "次のトラック", "現在のトラックを繰り返す",
                     "トラック 20"]:
            check(name in buttons, f"a push button named {name!r}: {sorted(buttons)}")
        mode = described(frame, "演奏状態")
        check(mode is not None and wait_for(lambda: mode.name == "準備完了", 15),
              "the play state reads 準備完了")


def main():
    player = sys.argv[1]
    english(player)
    japanese(player)
    if failures:
        print(f"{len(failures)} checks failed", flush=True)
        return 1
    print("the screen reader hears the deck", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
