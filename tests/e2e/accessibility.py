"""Usage: accessibility.py PROGRAM

The real program read as a screen reader reads it: the desktop's accessibility bus and registry run
beside it, and pyatspi, the client a screen reader is built on, walks the tree the program offers
and listens to its events. Every text shown is there with its role and caption, and only while it
is drawn; the lives and the score form the status bar, the score box named by its caption and
read-only; a panel's text is read as sentences; the lives change after a lost ball is announced,
and each lost ball is told in a notification; and a whole game is played through the buttons'
actions alone. What Orca speaks of all this: screen_reader.py.

Run inside a D-Bus session of its own (dbus-run-session), under Debian's python3, which has pyatspi.
"""

import os
import sys
import unittest
from collections import Counter

from helpers.accessibility_bus import AccessibilityBus
from helpers.game_window import PADDLE_ROW, GameWindowTest
from helpers.waiting import wait_until

LIVES = "Залишилось м'ячів"  # the ball beside the lives counter, which captions it
CLOSE = "Закрити цю панель"  # what each panel's "х" is described as
LOST = "Ви програли.Ваш рахунок - "
RELAUNCH = "Запустити м'яч знову"  # ">>", named by what it does
# Each panel's opener, its name and its text, read as sentences.
AUTHOR_PANEL = ("Автор", "Про автора", "Автор проекту - Кварельдин. Зоранталь.")
RULES_PANEL = ("Правила гри", "Правила гри",
               "Для того, що рухати платформою, рухайте мишкою вліво-вправо. Відбивайте м'яч.")
EVENTS = ("object:text-changed", "object:property-change:accessible-name",
          "object:state-changed:showing", "object:children-changed")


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
        # A client that hears of changed children, as a screen reader does, reads them anew.
        pyatspi.Registry.registerEventListener(cls.events.append, *EVENTS)

    @classmethod
    def tearDownClass(cls):
        pyatspi.Registry.deregisterEventListener(cls.events.append, *EVENTS)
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
            if acc is None:
                return  # a child gone between the count and the reading, as a closed panel's
            node = Node(acc)
            node.parent = parent
            found.append(node)
            for i in range(acc.childCount):
                walk(acc.getChildAtIndex(i), node)
        for i in range(app.childCount):
            walk(app.getChildAtIndex(i), None)
        return found

    def matching(self, app, role, name=None, description=None):
        """The nodes of a role with a name (and a description, where names repeat)."""
        return [n for n in self.tree(app) if n.role == role and (name is None or n.name == name)
                and (description is None or n.description == description)]

    def node(self, app, role, name=None, **match):
        """The one node of a role with a name (and a description, where names repeat)."""
        found = self.matching(app, role, name, **match)
        self.assertEqual(len(found), 1, "one %s %r %s: %s" % (role, name, match, found))
        return found[0]

    def wait_node(self, app, role, done, what, **match):
        """Reads the tree again and again until it holds the node, once, and `done` holds for it;
        returns that reading."""
        return wait_until(lambda: self.pump() or self.matching(app, role, **match),
                          lambda found: len(found) == 1 and done(found[0]),
                          what="%s %r %s" % (role, match.get("name"), what))[0]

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
        # The lives counter is the label in the status bar, beside the score box.
        self.announced("object:text-changed:insert", lambda e: e.any_data == lives
                       and e.source.getRoleName() == "label"
                       and e.source.parent.getRoleName() == "status bar",
                       "the lives counter announcing %s" % lives)

    def notified(self, what):
        """Waits for a notification saying `what` to show, as a screen reader hears it."""
        self.announced("object:state-changed:showing", lambda e: e.detail1 == 1
                       and e.source.getRoleName() == "notification",
                       "a notification saying %r" % what, name=what)

    def gone(self, app, role, name):
        """Waits until no node of a role with a name is in the tree."""
        wait_until(lambda: self.pump() or self.matching(app, role, name), lambda f: not f,
                   what="%s %r leaving the tree" % (role, name))

    # --- the tests ---------------------------------------------------------------------------

    def test_every_text_shown_at_start(self):
        game = self.start_game()
        app = self.application(game)
        nodes = self.tree(app)
        # role, name, description: what the window draws at start and says something, each
        # showing; the lives and the score form the status bar.
        rows = [
            ("frame", "Brixotal", ""),
            ("label", "Бріксотал", ""),
            ("status bar", "", ""),
            ("image", LIVES, ""),
            ("label", "Рахунок", ""),
            ("push button", RELAUNCH, ""),
        ]
        for role, name, description in rows:
            with self.subTest(role=role, name=name):
                found = [n for n in nodes if (n.role, n.name) == (role, name)]
                self.assertEqual(len(found), 1, found)
                self.assertEqual(found[0].description, description)
                self.assertTrue(found[0].showing)
                if role == "label":
                    self.assertEqual(found[0].text, name, "a label's text is its caption")
        bar = [n for n in nodes if n.parent and n.parent.role == "status bar"]
        self.assertEqual([(n.role, n.name, n.text) for n in bar],
                         [("label", "3", "3"), ("text", "Рахунок", "0")])
        lives, score = bar
        captions = [r.getTarget(i).name for r in lives.acc.getRelationSet()
                    if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
                    for i in range(r.getNTargets())]
        self.assertEqual(captions, [LIVES], "the ball beside the lives counter captions it")
        self.assertTrue(score.read_only and score.enabled and not score.editable,
                        "the score box is read-only, not disabled")
        # What is drawn only later is not there yet: the result line and the three panels.
        self.assertEqual([n for n in nodes if n.name in ("Ви програли", "Про автора",
                                                         "Складність", "Правила гри")
                          and n.role != "push button"], [])
        # Shapes and the icon are decoration: nothing is read but the texts above and the
        # windowed controls, under the frame, the main window in it and its client area.
        self.assertEqual(Counter(n.role for n in nodes),
                         Counter({"frame": 1, "filler": 2, "label": 3, "image": 1,
                                  "status bar": 1, "push button": 7, "text": 1}))
        self.assertExitsWithZero(game, lambda g: self.press(app, "push button", "Вихід"))

    def test_panels_open_and_close_through_actions(self):
        game = self.start_game()
        app = self.application(game)
        for opener, panel, text in (AUTHOR_PANEL, RULES_PANEL):
            with self.subTest(panel):
                self.press(app, "push button", opener)
                self.wait_node(app, "panel", lambda n: n.showing, "showing", name=panel)
                inside = [n for n in self.tree(app) if n.parent and n.parent.name == panel]
                self.assertEqual([(n.role, n.name, n.text, n.description) for n in inside],
                                 [("label", text, text, ""), ("push button", "\u0445", None, CLOSE)])
                self.notified("%s відкрито." % panel)
                inside[1].acc.queryAction().doAction(0)
                self.gone(app, "panel", panel)
                self.notified("%s закрито." % panel)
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
        self.gone(app, "panel", "Складність")
        self.press(app, "push button", "Пауза")
        self.press(app, "push button", "Продовжити")
        self.announced_lives("2")
        self.notified("М'яч втрачено. Залишилось м'ячів 2.")
        for lives in ("1", "0"):
            self.press(app, "push button", RELAUNCH)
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
        self.notified("Ви програли. Ваш рахунок %s." % score)
        self.assertTrue(self.node(app, "push button", "Старт").enabled)
        self.assertExitsWithZero(game, lambda g: self.press(app, "push button", "Вихід"))


if __name__ == "__main__":
    GameWindowTest.PROGRAM = sys.argv.pop(1)
    unittest.main()
