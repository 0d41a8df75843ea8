"""What a screen reader finds in the running player, through AT-SPI.

Finds the player's application by its process id, its buttons by name,
presses Stop and Play through their actions and waits for the window's
status to follow, reads the playlist's first rows and the volume slider,
sets the volume, and ends the player with its Close button. Prints what it
read; any difference from what the player shows ends with exit code 1.
"""
import sys
import time

import pyatspi

TIMEOUT = 30


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def wait_for(what, probe, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.2)
    fail("timed out waiting for " + what)


def player_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def descendant(root, role, name):
    return pyatspi.findDescendant(root, lambda a: a.getRole() == role and a.name == name)


def main_window(app):
    for window in app:
        if window is not None and window.description in ("Stopped", "Playing", "Paused"):
            return window
    return None


def press(control, action_name):
    action = control.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if action_name not in names:
        fail(f"{control.name!r} offers {names}, not {action_name!r}")
    action.doAction(names.index(action_name))


def main():
    pid = int(sys.argv[1])
    app = wait_for("the player on the accessibility bus", lambda: player_application(pid))
    print("application:", app.name)
    window = wait_for("the main window", lambda: main_window(app))
    print("window:", window.name, "-", window.description)

    buttons = {}
    for name in ("Play", "Pause", "Stop", "Next", "Previous", "Menu", "Minimise", "Close"):
        buttons[name] = wait_for(f"the button {name!r}", lambda: descendant(window, pyatspi.ROLE_PUSH_BUTTON, name))
    print("buttons:", ", ".join(buttons))
    toggles = {}
    for name in ("Lyrics", "Audio effects", "File information", "Always on top"):
        toggles[name] = descendant(window, pyatspi.ROLE_CHECK_BOX, name)
        if toggles[name] is None:
            fail(f"no frame toggle {name!r}")
        print(f"toggle: {name} checked={toggles[name].getState().contains(pyatspi.STATE_CHECKED)}")
    # The lyrics toggle shows its frame and says it is checked, and back.
    lyrics = toggles["Lyrics"]
    frame = descendant(window, pyatspi.ROLE_FILLER, "Lyrics")
    for checked in (True, False):
        press(lyrics, "Toggle")
        wait_for(f"the lyrics toggle checked={checked}",
                 lambda: lyrics.getState().contains(pyatspi.STATE_CHECKED) == checked)
        wait_for(f"the lyrics frame showing={checked}",
                 lambda: frame.getState().contains(pyatspi.STATE_SHOWING) == checked)

    press(buttons["Stop"], "Press")
    wait_for("the status Stopped", lambda: window.description == "Stopped")
    press(buttons["Play"], "Press")
    wait_for("the status Playing", lambda: window.description == "Playing")
    print("status after Play:", window.description)

    playlist = descendant(window, pyatspi.ROLE_LIST, "Playlist")
    if playlist is None:
        fail("no list named 'Playlist'")
    if playlist.childCount != 3:
        fail(f"the playlist counts {playlist.childCount} rows, not 3")
    rows = []
    current = []
    for index in range(3):
        row = playlist.getChildAtIndex(index)
        states = row.getState()
        rows.append(row.name)
        if states.contains(pyatspi.STATE_ACTIVE):
            current.append(row.name)
        print(f"row {index}: {row.name!r} selected={states.contains(pyatspi.STATE_SELECTED)} "
              f"current={states.contains(pyatspi.STATE_ACTIVE)}")
    if rows != ["First", "Second", "Third"]:
        fail(f"the playlist's rows read {rows}")
    if len(current) != 1:
        fail(f"the rows marked current are {current}, not the one playing")

    volume = descendant(window, pyatspi.ROLE_SLIDER, "Volume")
    if volume is None:
        fail("no slider named 'Volume'")
    value = volume.queryValue()
    print(f"volume: {value.currentValue:g} of {value.minimumValue:g} to {value.maximumValue:g}")
    if (value.currentValue, value.minimumValue, value.maximumValue) != (80, 0, 100):
        fail("the volume slider does not read 80 of 0 to 100")
    value.currentValue = 35
    wait_for("the volume 35", lambda: volume.queryValue().currentValue == 35)
    position = descendant(window, pyatspi.ROLE_SLIDER, "Position")
    if position is None:
        fail("no slider named 'Position'")

    press(buttons["Close"], "Press")
    print("closed")


main()
