"""Usage: frame_first.py PROGRAM

A window manager that tells the window its frame's size before the window knows where it stands in
that frame, as KWin does on a loaded machine: for a moment the window knows the frame's margins
while it still believes itself where it asked the frame's corner to be. The window must not take
that moment for a frame above the screen and move itself down: its frame stands at the designed
112, 14, as it does wherever the frame comes at once.

Run with --window-manager ORDER DELAY, the file is that window manager. Of every window it is asked
to map it announces the frame (_NET_FRAME_EXTENTS), reparents the window into its frame with the
frame's corner where the window's gravity puts it, and tells the window where that is (a synthetic
ConfigureNotify), waiting DELAY seconds after the announcement: before the reparenting with ORDER
"announced first", before the telling with "told last".
"""

import sys
import time
import unittest

from Xlib import X, Xatom, Xutil, display as xdisplay
from Xlib.protocol import event as xevent

from helpers.game_window import DESIGN_POSITION, GameWindowTest
from helpers.xsession import Display

LEFT, RIGHT, TOP, BOTTOM = 2, 2, 41, 2  # a title bar as high as Breeze's
ORDERS = ("announced first", "told last")


class LateFramer:
    """Just enough of a reparenting window manager to map, frame and move windows."""

    def __init__(self, order, delay):
        self.order = order
        self.delay = delay
        self.x = xdisplay.Display()
        self.root = self.x.screen().root
        self.frames = {}  # client window id -> frame window
        self.root.change_attributes(
            event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        atom = self.x.intern_atom
        self.extents = atom("_NET_FRAME_EXTENTS")
        check = self.root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent)
        for w in (self.root, check):
            w.change_property(atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW, 32, [check.id])
        check.change_property(atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, b"late-framer")
        self.root.change_property(atom("_NET_SUPPORTED"), Xatom.ATOM, 32,
                                  [self.extents, atom("_NET_SUPPORTING_WM_CHECK")])
        self.wm_state = atom("WM_STATE")
        self.check = check.id
        self.x.sync()

    def static_gravity(self, client):
        hints = client.get_wm_normal_hints()
        return bool(hints and hints.flags & Xutil.PWinGravity
                    and hints.win_gravity == X.StaticGravity)

    def frame_corner(self, client, x, y):
        """Where the frame goes for a client that asks for x, y: its own corner with static
        gravity, the frame's corner otherwise."""
        if self.static_gravity(client):
            return x - LEFT, y - TOP
        return x, y

    def tell(self, client):
        """The synthetic ConfigureNotify that tells a framed client where it stands on the root."""
        frame = self.frames[client.id]
        f = frame.get_geometry()
        g = client.get_geometry()
        client.send_event(xevent.ConfigureNotify(
            event=client, window=client, above_sibling=X.NONE, x=f.x + LEFT, y=f.y + TOP,
            width=g.width, height=g.height, border_width=0, override=0),
            event_mask=X.StructureNotifyMask)

    def announce(self, client):
        client.change_property(self.extents, Xatom.CARDINAL, 32, [LEFT, RIGHT, TOP, BOTTOM])
        self.x.sync()
        time.sleep(self.delay)

    def manage(self, client):
        g = client.get_geometry()
        if self.order == ORDERS[0]:
            self.announce(client)
        fx, fy = self.frame_corner(client, g.x, g.y)
        frame = self.root.create_window(fx, fy, g.width + LEFT + RIGHT, g.height + TOP + BOTTOM,
                                        0, X.CopyFromParent, background_pixel=0)
        frame.change_attributes(event_mask=X.SubstructureRedirectMask)
        self.frames[client.id] = frame
        client.reparent(frame, LEFT, TOP)
        client.map()
        frame.map()
        if self.order == ORDERS[1]:
            self.announce(client)
        self.tell(client)
        client.change_property(self.wm_state, self.wm_state, 32, [Xutil.NormalState, X.NONE])
        self.x.sync()

    def configure(self, e):
        client = e.window
        frame = self.frames.get(client.id)
        if frame is None:
            client.configure(**{k: getattr(e, k) for k in ("x", "y", "width", "height")})
            return
        f = frame.get_geometry()
        fx, fy = f.x, f.y
        if e.value_mask & (X.CWX | X.CWY):
            fx, fy = self.frame_corner(client, e.x, e.y)
        g = client.get_geometry()
        width = e.width if e.value_mask & X.CWWidth else g.width
        height = e.height if e.value_mask & X.CWHeight else g.height
        frame.configure(x=fx, y=fy, width=width + LEFT + RIGHT, height=height + TOP + BOTTOM)
        client.configure(x=LEFT, y=TOP, width=width, height=height)
        self.tell(client)

    def run(self):
        # Windows mapped before this window manager started are taken in hand as they stand.
        for w in self.root.query_tree().children:
            a = w.get_attributes()
            if a.map_state == X.IsViewable and not a.override_redirect and w.id != self.check:
                self.manage(w)
        while True:
            e = self.x.next_event()
            if e.type == X.MapRequest:
                if e.window.id in self.frames:
                    e.window.map()
                else:
                    self.manage(e.window)
            elif e.type == X.ConfigureRequest:
                self.configure(e)
            elif e.type == X.DestroyNotify and e.window.id in self.frames:
                self.frames.pop(e.window.id).destroy()
            self.x.flush()


class FrameFirst(GameWindowTest):
    @classmethod
    def setUpClass(cls):
        pass  # a display for each order of the window manager's steps

    @classmethod
    def tearDownClass(cls):
        pass

    def test_stays_at_its_designed_place(self):
        for order in ORDERS:
            with self.subTest(order), Display() as display:
                self.display = display
                display.start_window_manager(
                    command=(sys.executable, __file__, "--window-manager", order, "0.5"),
                    name="late-framer")
                game = self.start_game()
                self.assertEqual(display.frame_extents(game.window), (LEFT, RIGHT, TOP, BOTTOM))
                want = (DESIGN_POSITION[0] + LEFT, DESIGN_POSITION[1] + TOP)
                # Not a wait but a watch: for long enough for the window to see its frame and
                # place itself, once or twice, it must never stand anywhere else.
                watch_until = time.monotonic() + 3
                while time.monotonic() < watch_until:
                    where = display.geometry(game.window)[:2]
                    self.assertIn(where, [DESIGN_POSITION, want], "the client stands where "
                                  "neither the window nor its frame was put")
                    time.sleep(0.1)
                self.assertEqual(display.geometry(game.window)[:2], want, "the frame's corner is "
                                 "not at the designed %d, %d" % DESIGN_POSITION)
                game.kill()


if __name__ == "__main__":
    if sys.argv[1] == "--window-manager":
        LateFramer(sys.argv[2], float(sys.argv[3])).run()
    GameWindowTest.PROGRAM = sys.argv.pop(1)
    unittest.main()
