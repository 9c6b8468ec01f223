"""Usage: wayland.py PROGRAM

The program on a Wayland desktop, under a real compositor (weston with its headless backend). With
XWayland there, the program opens its window on X11 through it, uncommanded: the window is mapped
and painted, and the window manager's close request ends it with exit code 0. As a native Wayland
client (no X display at all) it makes a toplevel surface and commits a picture to it, as the
protocol's own log shows, keeps running without an error and ends when told to. Weston's headless
backend has no input devices, so neither XWayland's clients nor native ones can be given pointer
or key input here (xdotool's warps are refused); the pointer itself is tested under Xvfb.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import unittest

from Xlib import display as xdisplay

from helpers import sight
from helpers.game_window import INNER_BORDER, GameWindowTest
from helpers.waiting import START_TIMEOUT, wait_until
from helpers.xsession import Display

SOCKET = "brixotal-wl"


class Weston(Display):
    """weston, headless, with XWayland, for as long as the `with` block runs."""

    def __enter__(self):
        self._tmp = tempfile.mkdtemp(prefix="brixotal-wl-")
        runtime = os.path.join(self._tmp, "runtime")
        os.mkdir(runtime, 0o700)
        log = os.path.join(self._tmp, "weston.log")
        self._weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--socket=" + SOCKET,
             "--width=%d" % self.size[0], "--height=%d" % self.size[1], "--xwayland",
             "--log=" + log], env=dict(os.environ, XDG_RUNTIME_DIR=runtime),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def listening():
            if self._weston.poll() is not None:
                raise RuntimeError("weston ended as it started")
            if not os.path.exists(log):  # weston has not begun its log yet
                return None
            with open(log, errors="replace") as lines:
                return re.search(r"xserver listening on display (:\d+)", lines.read())
        self.name = wait_until(listening, timeout=START_TIMEOUT, what="weston's X server",
                               every=0.1).group(1)
        self.env = {k: v for k, v in os.environ.items() if k != "QT_QPA_PLATFORM"}
        self.env.update(DISPLAY=self.name, WAYLAND_DISPLAY=SOCKET, XDG_RUNTIME_DIR=runtime,
                        XDG_SESSION_TYPE="wayland", HOME=self._tmp,
                        XDG_CONFIG_HOME=os.path.join(self._tmp, "config"),
                        XDG_CACHE_HOME=os.path.join(self._tmp, "cache"))
        self._x = xdisplay.Display(self.name)  # XWayland starts on the first X client
        return self

    def __exit__(self, *exc):
        try:
            self._x.close()
        except Exception:  # weston may have ended XWayland already, when its last client left
            pass
        if self._weston.poll() is None:
            self._weston.terminate()
            try:
                self._weston.wait(10)
            except subprocess.TimeoutExpired:
                self._weston.kill()
                self._weston.wait()
        shutil.rmtree(self._tmp, ignore_errors=True)


class OnWayland(GameWindowTest):

    @classmethod
    def setUpClass(cls):
        cls.display = Weston()
        cls.display.__enter__()

    def test_through_xwayland_it_plays_as_on_x11(self):
        game = self.start_game()
        client = lambda: self.display.window_image(game.window)[
            INNER_BORDER:-INNER_BORDER, INNER_BORDER:-INNER_BORDER]
        wait_until(lambda: sight.paddle_lefts(client()), lambda f: f == [sight.PADDLE_LEFT],
                   what="the playfield painted, the paddle at its design place")
        self.assertExitsWithZero(game, lambda g: self.display.request_close(g.window))

    def test_as_a_native_client_it_shows_its_window_and_ends_cleanly(self):
        env = {k: v for k, v in self.display.env.items() if k != "DISPLAY"}
        env["WAYLAND_DEBUG"] = "client"  # every request and event, on standard error
        game = subprocess.Popen([self.PROGRAM], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True, errors="replace")
        log = []
        reader = threading.Thread(target=lambda: [log.append(line) for line in game.stderr],
                                  daemon=True)
        reader.start()
        def shown():
            if toplevel_shown(log[:]):
                return True
            self.assertIsNone(game.poll(), "the program ended before it showed a window")
            return False
        try:
            wait_until(shown, timeout=START_TIMEOUT,
                       what="a toplevel surface made and committed with a picture", every=0.1)
            self.assertIsNone(game.poll(), "the program runs")
        finally:
            game.terminate()
            code = game.wait(30)
            reader.join(30)
        self.assertEqual(code, -signal.SIGTERM, "the program ran until it was told to end")
        self.assertEqual([line for line in log if "rror" in line], [])


# The client's requests in the protocol's log, as "wl_surface@12.commit()".
REQUEST = re.compile(r"-> (\w+)@(\d+)\.(\w+)\((.*)\)$")


def toplevel_shown(log):
    """Whether the log shows a surface made, made a toplevel, and then committed with a buffer
    attached: what a window being shown on Wayland is."""
    surfaces, roles, toplevel, attached = set(), {}, None, False
    for line in log:
        found = REQUEST.search(line.rstrip())
        if not found:
            continue
        interface, number, request, args = found.groups()
        if request == "create_surface":
            surfaces.update(re.findall(r"new id wl_surface@(\d+)", args))
        elif request == "get_xdg_surface":
            made = re.match(r"new id xdg_surface@(\d+), wl_surface@(\d+)", args)
            if made and made.group(2) in surfaces:
                roles[made.group(1)] = made.group(2)
        elif request == "get_toplevel" and interface == "xdg_surface" and number in roles:
            toplevel = roles[number]
        elif interface == "wl_surface" and number == toplevel:
            if request == "attach":
                attached = args.startswith("wl_buffer@")
            elif request == "commit" and attached:
                return True
    return False

if __name__ == "__main__":
    GameWindowTest.PROGRAM = sys.argv.pop(1)
    unittest.main()
