"""Usage: accessibility.py PROGRAM

The real program read as a screen reader reads it: the desktop's accessibility bus and registry run
beside it, and pyatspi, the client a screen reader is built on, walks the tree the program offers
and listens to its events. Every text shown is there with its role and caption, and showing exactly
while it is drawn; the score box is named by its caption and read-only; the lives change after a
lost ball is announced; and a whole game is played through the buttons' actions alone.

Run inside a D-Bus session of its own (dbus-run-session), under Debian's python3, which has pyatspi.
"""

import os
import subprocess
import sys
import unittest
from collections import Counter

from helpers.game_window import PADDLE_ROW, GameWindowTest
from helpers.waiting import wait_until
from helpers.xsession import stop

LIVES = "Залишилось м'ячів"  # the lives counter's description, which tells it from other numbers
CLOSE = "Закрити цю панель"  # what each panel's "х" is described as
LOST = "Ви програли.Ваш рахунок - "
AUTHOR_PANEL = ("Автор", "Про автора", ["Автор проекту - ", "Кварельдин", "Зоранталь"])
RULES_PANEL = ("Правила гри", "Правила гри", ["Для того, що рухати платфор-",
                                               "мою, рухайте мишкою вліво-",
                                               "вправо. Відбивайте м'яч."])


class AccessibilityBus:
    """The accessibility bus with its registry, on the session bus this test runs in, switched on
    as a screen reader switches it on when it starts."""

    def __init__(self, env):
        self.env = env
        self.processes = []

    def __enter__(self):
        self.processes.append(subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        bus = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus"]
        wait_until(lambda: subprocess.run(bus + ["org.a11y.Bus.GetAddress"], env=self.env,
                                          capture_output=True).returncode, lambda code: code == 0,
                   what="the accessibility bus answering", every=0.05)
        subprocess.run(bus + ["org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                              "string:IsEnabled", "variant:boolean:true"],
                       env=self.env, capture_output=True, check=True)
        self.processes.append(subprocess.Popen(
            ["/usr/libexec/at-spi2-registryd", "--use-gnome-session=false"], env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            stop(process)


class Node:
    """What a screen reader reads of one accessible, read once."""

    def __init__(self, acc):
        self.acc = acc
        self.role = acc.getRoleName()
        self.name = acc.name
        self.description = acc.description
        states = acc.getState()
        self.showing = states.contains(pyatspi.STATE_SHOWING)
        self.enabled = states.contains(pyatspi.STATE_ENABLED)
        self.read_only = states.contains(pyatspi.STATE_READ_ONLY)
        self.editable = states.contains(pyatspi.STATE_EDITABLE)
        try:
            self.text = acc.queryText().getText(0, -1)
        except NotImplementedError:
            self.text = None

    def __repr__(self):
        return "%s %r%s" % (self.role, self.name, "" if self.showing else " (not showing)")


class ReadAloud(GameWindowTest):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.bus = AccessibilityBus(cls.display.env)
        cls.bus.__enter__()
        # pyatspi finds the accessibility bus through the session bus when it is first imported.
        global pyatspi, GLib
        os.environ["DISPLAY"] = cls.display.env["DISPLAY"]
        import pyatspi
        from gi.repository import GLib
        cls.events = []
        pyatspi.Registry.registerEventListener(
            cls.events.append, "object:text-changed", "object:property-change:accessible-name",
            "object:state-changed:showing")

    @classmethod
    def tearDownClass(cls):
        pyatspi.Registry.deregisterEventListener(
            cls.events.append, "object:text-changed", "object:property-change:accessible-name",
            "object:state-changed:showing")
        cls.bus.__exit__(None, None, None)
        super().tearDownClass()

    # --- reading ---------------------------------------------------------------------------

    def pump(self):
        while GLib.MainContext.default().iteration(False):
            pass

    def application(self, game):
        """The program's node on the desktop, once it has its window in the tree."""
        def find():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == game.pid and app.childCount:
                    return app
            return None
        return wait_until(find, what="the program on the accessibility bus")

    def tree(self, app):
        """Every node under the application, depth first, with its parent's name."""
        found = []

        def walk(acc, parent):
            node = Node(acc)
            node.parent = parent
            found.append(node)
            for i in range(acc.childCount):
                walk(acc.getChildAtIndex(i), node)
        for i in range(app.childCount):
            walk(app.getChildAtIndex(i), None)
        return found

    def node(self, app, role, name=None, description=None):
        """The one node of a role with a name (and a description, where names repeat)."""
        found = [n for n in self.tree(app) if n.role == role and (name is None or n.name == name)
                 and (description is None or n.description == description)]
        self.assertEqual(len(found), 1, "one %s %r %r: %s" % (role, name, description, found))
        return found[0]

    def wait_node(self, app, role, done, what, **match):
        """Reads a node again and again until `done` holds for it; returns that reading."""
        return wait_until(lambda: self.pump() or self.node(app, role, **match), done,
                          what="%s %r %s" % (role, match.get("name"), what))

    def press(self, app, role, name, **match):
        """What a screen reader's user does to press a button: its first action."""
        node = self.wait_node(app, role, lambda n: n.enabled, "enabled", name=name, **match)
        node.acc.queryAction().doAction(0)

    def announced(self, kind, said, what, **source):
        """The first event of a kind for which `said` holds, from a source with these
        attributes."""
        def matches(event):
            try:
                return event.type == kind and said(event) and all(
                    getattr(event.source, key) == value for key, value in source.items())
            except Exception:  # a source that is gone by now, as a closed panel's can be
                return False

        def find():
            self.pump()
            return next((event for event in self.events if matches(event)), None)
        return wait_until(find, what=what)

    def announced_lives(self, lives):
        event = self.announced("object:text-changed:insert", lambda e: e.any_data == lives,
                               "the lives counter announcing %s" % lives, description=LIVES)
        self.assertEqual(event.source.getRoleName(), "label")

    # --- the tests ---------------------------------------------------------------------------

    def test_every_text_shown_at_start(self):
        game = self.start_game()
        app = self.application(game)
        nodes = self.tree(app)
        # role, name, description, showing: every label the window draws at start, and those it
        # draws only later, which are there but not showing.
        rows = [
            ("frame", "Brixotal", "", True),
            ("label", "Бріксотал", "", True),
            ("label", "3", LIVES, True),
            ("label", "Рахунок", "", True),
            ("label", "Ви програли", "", False),
            ("push button", ">>", "Запустити м'яч знову", True),
            ("panel", "Про автора", "", False),
            ("panel", "Складність", "", False),
            ("panel", "Правила гри", "", False),
            *[("label", text, "", False) for text in AUTHOR_PANEL[2] + RULES_PANEL[2]],
        ]
        for role, name, description, showing in rows:
            with self.subTest(role=role, name=name):
                found = [n for n in nodes if (n.role, n.name) == (role, name)]
                self.assertEqual(len(found), 1, found)
                self.assertEqual(found[0].description, description)
                self.assertEqual(found[0].showing, showing)
                if role == "label":
                    self.assertEqual(found[0].text, name, "a label's text is its caption")
        closes = [n for n in nodes if n.role == "push button" and n.name == "\u0445"]
        self.assertEqual([(n.parent.name, n.description) for n in closes],
                         [("Про автора", CLOSE), ("Правила гри", CLOSE)])
        # Shapes and the icon are decoration: nothing is read but the texts above and the
        # windowed controls, under the frame, the main window in it and its client area.
        self.assertEqual(sorted(n.name for n in nodes if n.role == "label"),
                         sorted(["Бріксотал", "3", "Рахунок", "Ви програли",
                                 *AUTHOR_PANEL[2], *RULES_PANEL[2]]))
        self.assertEqual(Counter(n.role for n in nodes),
                         Counter({"frame": 1, "filler": 2, "label": 10, "push button": 10,
                                  "radio button": 2, "text": 1, "panel": 3}))

        score = self.node(app, "text")
        self.assertEqual((score.name, score.text), ("Рахунок", "0"))
        self.assertTrue(score.read_only and score.enabled and not score.editable,
                        "the score box is read-only, not disabled")
        self.assertExitsWithZero(game, lambda g: self.press(app, "push button", "Вихід"))

    def test_panels_open_and_close_through_actions(self):
        game = self.start_game()
        app = self.application(game)
        for opener, panel, texts in (AUTHOR_PANEL, RULES_PANEL):
            with self.subTest(panel):
                self.press(app, "push button", opener)
                self.wait_node(app, "panel", lambda n: n.showing, "showing", name=panel)
                labels = [n for n in self.tree(app) if n.parent and n.parent.name == panel
                          and n.role == "label"]
                self.assertEqual([(n.text, n.showing) for n in labels],
                                 [(text, True) for text in texts])
                close = [n for n in self.tree(app) if n.parent and n.parent.name == panel
                         and n.name == "\u0445"]
                close[0].acc.queryAction().doAction(0)
                self.wait_node(app, "panel", lambda n: not n.showing, "hidden", name=panel)
        self.assertExitsWithZero(game, lambda g: self.press(app, "push button", "Вихід"))

    def test_a_game_through_actions_alone(self):
        # The paddle is put out of the ball's way at the left edge, so every ball is lost: on
        # Hard the first one falls within a second of play.
        game = self.start_game()
        app = self.application(game)
        game.move(0, PADDLE_ROW)
        del self.events[:]

        self.press(app, "push button", "Старт")
        self.wait_node(app, "panel", lambda n: n.showing, "showing", name="Складність")
        self.press(app, "radio button", "Складно")
        self.wait_node(app, "radio button", lambda n: n.acc.getState().contains(
            pyatspi.STATE_CHECKED), "checked", name="Складно")
        self.press(app, "push button", "Ввести швидкість")
        self.press(app, "push button", "Пауза")
        self.press(app, "push button", "Продовжити")
        self.announced_lives("2")
        for lives in ("1", "0"):
            self.press(app, "push button", ">>")
            self.announced_lives(lives)

        # Game over: the result line appears, announced, with the score the box shows and
        # announced as it changed.
        score = self.node(app, "text").text
        self.assertNotEqual(score, "0", "the ball knocked out a brick on its way")
        self.announced("object:text-changed:insert", lambda e: e.any_data == score
                       and e.source.getRoleName() == "text", "the score box announcing %s" % score,
                       name="Рахунок")
        self.wait_node(app, "label", lambda n: n.showing, "showing", name=LOST + score)
        self.announced("object:state-changed:showing", lambda e: e.detail1 == 1,
                       "the result line announcing that it shows", name=LOST + score)
        self.assertTrue(self.node(app, "push button", "Старт").enabled)
        self.assertExitsWithZero(game, lambda g: self.press(app, "push button", "Вихід"))


if __name__ == "__main__":
    GameWindowTest.PROGRAM = sys.argv.pop(1)
    unittest.main()
