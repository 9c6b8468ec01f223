"""Usage: resize_hints.py [DESKTOP...]   (`make desktops-hints`, which installs the desktops)

What each X11 window manager does with a window of the game's size at its designed place for each
way a client can ask not to be resized by dragging: the size hints' minimum equal to their maximum,
the Motif hints' functions without resizing, the Motif hints' decorations without sizing handles,
and both. For each it prints the actions the window manager then allows, whether a drag just
outside the frame's bottom-right corner (and just inside it) changes the size, and whether
maximising still fills the work area and restoring gives the size back; docs/desktops.md keeps
what it found. DESKTOP is a class name of helpers.sessions (MutterX11, GnomeShellX11, KWinX11,
Xfce, Openbox, and on XWayland GnomeShellWayland and KWinWayland, where only the allowed actions
and maximising can be seen); the X11 ones by default. One desktop a process: python-xlib keeps the
first X server's extension events.
"""

import subprocess
import sys
import time

from Xlib import X, Xutil
from Xlib.protocol import event as xevent

from helpers import sessions
from helpers.game_window import DESIGN_POSITION as PLACE, WINDOW_SIZE as SIZE
from helpers.waiting import wait_until

# _MOTIF_WM_HINTS
FUNCTIONS, DECORATIONS = 1, 2
F_RESIZE, F_MOVE, F_MINIMIZE, F_MAXIMIZE, F_CLOSE = 2, 4, 8, 16, 32
D_BORDER, D_RESIZEH, D_TITLE, D_MENU, D_MINIMIZE, D_MAXIMIZE = 2, 4, 8, 16, 32, 64
NO_RESIZE_FUNCTIONS = F_MOVE | F_MINIMIZE | F_MAXIMIZE | F_CLOSE
NO_HANDLE_DECORATIONS = D_BORDER | D_TITLE | D_MENU | D_MINIMIZE | D_MAXIMIZE

# name, maximum size equal to the minimum, Motif hints (or None)
VARIANTS = [
    ("minimum only", False, None),
    ("min = max", True, None),
    ("Motif functions", False, [FUNCTIONS | DECORATIONS, NO_RESIZE_FUNCTIONS, NO_HANDLE_DECORATIONS]),
    ("Motif decorations", False, [DECORATIONS, 0, NO_HANDLE_DECORATIONS]),
    ("min = max + Motif", True, [FUNCTIONS | DECORATIONS, NO_RESIZE_FUNCTIONS,
                                 NO_HANDLE_DECORATIONS]),
]


class Probe:
    def __init__(self, desktop, maximum, motif):
        self.desktop = desktop
        self.x = desktop._x
        atom = self.x.intern_atom
        self.atom = atom
        screen = self.x.screen()
        self.window = screen.root.create_window(
            *PLACE, *SIZE, 0, screen.root_depth, background_pixel=screen.white_pixel,
            event_mask=X.StructureNotifyMask | X.PropertyChangeMask)
        self.window.set_wm_name("probe")
        self.window.set_wm_class("probe", "Probe")
        self.window.set_wm_protocols([atom("WM_DELETE_WINDOW")])
        hints = dict(flags=Xutil.PPosition | Xutil.PMinSize, x=PLACE[0], y=PLACE[1],
                     min_width=SIZE[0], min_height=SIZE[1])
        if maximum:
            hints.update(flags=hints["flags"] | Xutil.PMaxSize, max_width=SIZE[0],
                         max_height=SIZE[1])
        self.window.set_wm_normal_hints(**hints)
        if motif:
            self.window.change_property(atom("_MOTIF_WM_HINTS"), atom("_MOTIF_WM_HINTS"), 32,
                                        motif + [0, 0])
        self.window.map()
        self.x.flush()
        wait_until(lambda: self.desktop.window_property(self.window.id, "_NET_FRAME_EXTENTS"),
                   lambda extents: extents is not None, timeout=20, what="the probe framed")
        time.sleep(1)

    def size(self):
        return self.desktop.geometry(self.window.id)[2:]

    def drag(self, outside):
        """Drags from a corner point by 150, 100 and tells the size reached."""
        if isinstance(self.desktop, sessions.WaylandDesktop):
            return "not driven"  # the compositor's frame takes no XTEST input
        left, top, width, height = self.desktop.frame(self.window.id)
        self.desktop.drag((left + width - 1 + outside, top + height - 1 + outside), (150, 100))
        time.sleep(1)
        reached = self.size()
        # back to the size and place it had, for the next look
        self.window.configure(x=PLACE[0], y=PLACE[1], width=SIZE[0], height=SIZE[1])
        self.x.flush()
        time.sleep(0.5)
        return reached

    def maximise(self, on):
        state = self.atom("_NET_WM_STATE")
        data = [1 if on else 0, self.atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                self.atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 1, 0]
        self.x.screen().root.send_event(
            xevent.ClientMessage(window=self.window, client_type=state, data=(32, data)),
            event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.x.flush()
        time.sleep(1.5)
        return self.size()

    def close(self):
        self.window.destroy()
        self.x.flush()
        time.sleep(0.5)


def look(desktop_class):
    with desktop_class() as desktop:
        print("##", desktop.NAME, "work area", desktop.work_area())
        for name, maximum, motif in VARIANTS:
            probe = Probe(desktop, maximum, motif)
            allowed = sorted(desktop.allowed_actions(probe.window.id))
            extents = desktop.frame_extents(probe.window.id)
            outside = probe.drag(3)
            inside = probe.drag(-2)
            maximised = probe.maximise(True)
            restored = probe.maximise(False)
            print("| %s | %s | frame %s | drag outside %s, inside %s | maximised %s, restored %s |"
                  % (name, " ".join(a for a in allowed), extents, outside, inside, maximised,
                     restored))
            sys.stdout.flush()
            probe.close()


if __name__ == "__main__":
    if sys.argv[1:2] == ["--one"]:
        look(getattr(sessions, sys.argv[2]))
    else:
        for name in sys.argv[1:] or [c.__name__ for c in sessions.X11_DESKTOPS]:
            subprocess.run([sys.executable, __file__, "--one", name], check=True)
