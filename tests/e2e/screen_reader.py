"""Usage: screen_reader.py PROGRAM

What a blind player hears: the real program beside a real screen reader, Orca, in Ukrainian, whose
speech goes through speech-dispatcher into a recording module instead of a sound card. A short
game is played through the keyboard alone, the balls lost by leaving the pointer away, and every
check is on the lines Orca spoke: what each button opened or closed, with the panel's text read as
sentences; each lost ball with the balls left; the game over with the score; nothing for a point;
the lives and the score on request from the status bar; and what a review of the screen reads of
what appeared after an earlier review.

Run inside a D-Bus session of its own (dbus-run-session). Orca runs on the Python its launcher
names, Debian's.
"""

import contextlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from helpers.accessibility_bus import AccessibilityBus
from helpers.game_window import PADDLE_ROW, GameWindowTest
from helpers.waiting import START_TIMEOUT, TimedOut, wait_until
from helpers.xsession import stop

SPOKEN = 60  # seconds for a line to be heard: Orca falls behind on a busy machine
# Seconds to wait for Orca to name the control the focus reached before asking it where the focus
# is (see Heard.tab).
NAMED = 15

# Logs each line speech-dispatcher is asked to say, then takes as long as saying it takes, so that
# a line cut off by a key shows begun but not finished. espeak-ng's sound is 16-bit mono at
# 22050 Hz after a 44-byte header. It speaks fast, as practised listeners set it, to keep the test
# short: Orca queues its lines, so only the keys cut them off, and the test waits for each line it
# checks to finish before the next key.
SAY = r"""#!/bin/sh
log="$(dirname "$0")/spoken.tsv"
wav="$(mktemp --suffix=.wav)"
printf 'START\t%s\n' "$1" >> "$log"
espeak-ng -v uk -s 400 -w "$wav" -- "$1" 2>/dev/null
sleep "$(awk -v b="$(stat -c %s "$wav")" 'BEGIN { print (b - 44) / 44100 }')"
rm -f "$wav"
printf 'DONE\t%s\n' "$1" >> "$log"
"""

SPEECHD_CONF = """LogLevel 4
DefaultVolume 100
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
AddModule "rec" "sd_generic" "rec.conf"
DefaultModule rec
DefaultLanguage "uk"
AudioOutputMethod "alsa"
AudioALSADevice "null"
"""

# Orca as its launcher starts it, less the launcher's check that no other Orca of the user runs
# (and its --replace, which kills them all): other runs, and the sanitizer build's, run beside
# this one, each with its own display and buses. Its log shows why an event was not presented.
ORCA = """import sys
from orca import debug
debug.debugLevel = debug.LEVEL_INFO
debug.debugFile = open(sys.argv[2], "w")
from orca import orca
manager = orca.getSettingsManager()
manager.activate(sys.argv[1], {})
sys.exit(orca.main())
"""

REC_CONF = """GenericExecuteSynth "{say} \\'$DATA\\'"
GenericCmdDependency "espeak-ng"
GenericLanguage "uk" "uk" "utf-8"
AddVoice "uk" "MALE1" "uk"
"""


class ScreenReader:
    """Orca with speech-dispatcher and the accessibility bus, on a display's session bus, for as
    long as the `with` block runs; in a scratch folder that is kept when the block fails."""

    def __init__(self, env):
        self.folder = tempfile.mkdtemp(prefix="brixotal-orca-")
        self.env = dict(env)
        self.processes = []
        self.bus = AccessibilityBus(self.env)
        self.keep = False  # the scratch folder, for a failure's post-mortem

    def path(self, *parts):
        return os.path.join(self.folder, *parts)

    def __enter__(self):
        # Orca's own words in Ukrainian, from a locale made here, not on the system.
        locales = self.path("locale")
        os.mkdir(locales)
        subprocess.run(["localedef", "-i", "uk_UA", "-f", "UTF-8",
                        os.path.join(locales, "uk_UA.UTF-8")], check=True, capture_output=True)
        config = self.path("speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"))
        say = self.path("say.sh")
        self.write(say, SAY)
        os.chmod(say, 0o755)
        self.write(os.path.join(config, "speechd.conf"), SPEECHD_CONF)
        self.write(os.path.join(config, "modules", "rec.conf"), REC_CONF.format(say=say))
        self.write(self.path("spoken.tsv"), "")

        self.bus.__enter__()
        self.start(["speech-dispatcher", "-s", "-t", "0", "-C", config])
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        self.wait(lambda: os.path.exists(socket), "speech-dispatcher's socket")
        # Orca's settings are its defaults, kept in the scratch folder; GSettings in memory, so
        # that nothing outside is read or written. Its launcher names the Python it runs on.
        with open(shutil.which("orca"), encoding="utf-8") as launcher:
            python = launcher.readline()[2:].strip()
        self.start([python, "-c", ORCA, self.path("prefs"), self.path("orca.log")],
                   dict(LOCPATH=locales, LANG="uk_UA.UTF-8", LANGUAGE="uk",
                        GSETTINGS_BACKEND="memory"))
        self.wait(self.lines, "Orca's first words")  # "Зчитувач екрана ввімкнено"
        return self

    def __exit__(self, kind, *exc):
        for process in reversed(self.processes):
            stop(process)
        self.bus.__exit__(None, None, None)
        if kind is None and not self.keep:
            shutil.rmtree(self.folder, ignore_errors=True)
        else:
            print("Orca's log and what it said are kept in", self.folder, file=sys.stderr)

    @staticmethod
    def write(path, text):
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def start(self, command, env=None):
        self.processes.append(subprocess.Popen(
            command, env=dict(self.env, **(env or {})), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL))

    @contextlib.contextmanager
    def kept_if_failing(self):
        """Keeps the scratch folder, with Orca's log and what it said, when the block fails."""
        try:
            yield
        except BaseException:
            self.keep = True
            raise

    def wait(self, done, what):
        """Waits for what a helper does as it starts; one that ended meanwhile ends the wait."""
        def look():
            ended = [p.args[0] for p in self.processes if p.poll() is not None]
            if ended:
                raise RuntimeError("%s ended while waiting for %s" % (", ".join(ended), what))
            return done()
        wait_until(look, timeout=START_TIMEOUT, what=what, every=0.05)

    def lines(self):
        """Every line speech-dispatcher was asked to say, in order, as [text, finished]."""
        said = []
        with open(self.path("spoken.tsv"), encoding="utf-8") as f:
            for row in f:
                if not row.endswith("\n"):
                    break  # still being written
                what, _, text = row[:-1].partition("\t")
                if what == "START":
                    said.append([text, False])
                elif said and said[-1][0] == text:
                    said[-1][1] = True
        return said


def joined(lines):
    """Lines as one text, as a listener hears them one after the other."""
    return re.sub(r"\s+", " ", " ".join(text for text, _ in lines)).strip()


class Heard(GameWindowTest):
    # A window manager gives the window the keyboard focus, as a desktop does.
    WINDOW_MANAGER = True

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.reader = ScreenReader(cls.display.env)
        try:
            cls.reader.__enter__()
        except BaseException:
            cls.reader.__exit__(*sys.exc_info())
            super().tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.reader.__exit__(*sys.exc_info())
        super().tearDownClass()

    def mark(self):
        """Where the lines spoken from now on begin."""
        return len(self.reader.lines())

    def heard(self, phrase, since, pattern=None, timeout=SPOKEN):
        """Waits until `phrase` (or the regular expression `pattern`) has been spoken whole, every
        line of it finished, after the mark `since`; returns the mark after it and the match."""
        pattern = re.compile(pattern or re.escape(phrase))

        def look():
            """The mark after the phrase and its match, or, until it is heard, all heard since."""
            lines = self.reader.lines()[since:]
            for end in range(1, len(lines) + 1):
                found = pattern.search(joined(line for line in lines[:end] if line[1]))
                if found:
                    return since + end, found
            return joined(lines)
        return wait_until(look, lambda seen: isinstance(seen, tuple), timeout=timeout,
                          what="Orca saying %r" % (phrase or pattern.pattern))

    def keys(self, *keys):
        """Presses keys one after another, as a player does; returns the mark before them."""
        since = self.mark()
        self.display.xdotool("key", "--delay", "150", *keys)
        return since

    def tab(self, *buttons):
        """Tabs to each button in turn, listening to each as a player does. Where the focus rests
        on the window and Orca handles the key only after the game moved the focus, as on a busy
        machine, Orca takes the new focus in silence; a player then asks where the focus is
        (KP_Enter), and so does this."""
        for button in buttons:
            named = "%s звичайна кнопка" % button  # where-am-I reads a description after it
            try:
                self.heard(named, self.keys("Tab"), timeout=NAMED)
            except TimedOut:
                self.heard(named, self.keys("KP_Enter"))

    def test_a_short_game_heard(self):
        with self.reader.kept_if_failing():
            self.play_a_short_game()

    def play_a_short_game(self):
        game = self.start_game()
        # The balls are lost: the paddle waits at the left edge, under the pointer left there.
        game.move(0, PADDLE_ROW)
        self.heard("Brixotal рамка. Старт звичайна кнопка.", 0)
        # A review of the screen now reads the window while the panels and the result line are
        # hidden, which Orca keeps.
        self.heard("Увійти в режим загального перегляду.", self.keys("KP_Subtract"))
        self.heard("Залишити режим загального перегляду.", self.keys("KP_Subtract"))

        # Each button that switches itself off or hides its panel leaves the focus on the window,
        # which Orca names; then the notification says what opened or closed.
        self.heard("Правила гри звичайна кнопка.", self.keys("shift+Tab"))
        self.heard("Brixotal рамка. сповіщення Правила гри відкрито. Для того, що рухати "
                   "платформою, рухайте мишкою вліво дефіс вправо. Відбивайте м'яч.",
                   self.keys("Return"))
        # Entering the panel, back from "Старт", reads its text as sentences too.
        self.tab("Старт")
        self.heard("Правила гри панель. Для того, що рухати платформою, рухайте мишкою вліво "
                   "дефіс вправо. Відбивайте м'яч. х звичайна кнопка. Закрити цю панель.",
                   self.keys("shift+Tab"))
        self.heard("Brixotal рамка. сповіщення Правила гри закрито.", self.keys("Return"))
        self.tab("Старт", "Вихід", "Автор")
        self.heard("Brixotal рамка. сповіщення Про автора відкрито. Автор проекту дефіс "
                   "Кварельдин. Зоранталь.", self.keys("Return"))

        self.tab("Старт")
        self.heard("Brixotal рамка. сповіщення Складність відкрито. Виберіть швидкість, Просто "
                   "чи Складно, і натисніть Ввести швидкість.", self.keys("Return"))
        self.tab("Вихід", "х", "Ввести швидкість")
        launched, _ = self.heard("Brixotal рамка. сповіщення Складність закрито. М'яч у грі.",
                                 self.keys("Return"))
        ends = [re.escape("сповіщення М'яч втрачено. Залишилось м'ячів %d." % n) for n in (2, 1)]
        ends.append(r"сповіщення Ви програли\. Ваш рахунок (\d+)\.")
        for ball, end in enumerate(ends):
            if ball:
                # ">>" is named by what it does, not read as two signs.
                self.tab("Запустити м'яч знову")
                launched, _ = self.heard("Brixotal рамка. сповіщення М'яч у грі.",
                                         self.keys("Return"))
            lost, told = self.heard(None, launched, end)
            # Nothing else is said while the ball is in play, though it knocks out bricks.
            self.assertEqual(joined(self.reader.lines()[launched:lost]), told.group(0))
        score = told.group(1)
        self.assertNotEqual(score, "0", "the ball knocked out bricks, each unheard")

        # The lives and the score on request: Orca's status bar command, its title key twice.
        self.heard("рядок стану. Залишилось м'ячів 0. Рахунок лише для читання текст. %s." % score,
                   self.keys("Insert+KP_Enter", "Insert+KP_Enter"))
        # A review of the whole window finds the result line and the author's panel, both hidden
        # when Orca last reviewed it, and reads the lives beside their sign.
        review = self.keys("KP_Subtract", "KP_Add", "KP_Add")
        for line in ("Ви програли крапка Ваш рахунок дефіс %s" % score,
                     "Автор проекту дефіс Кварельдин. Зоранталь.",
                     "Залишилось м'ячів 0 Рахунок"):
            self.heard(line, review)
        self.keys("KP_Subtract")


if __name__ == "__main__":
    GameWindowTest.PROGRAM = sys.argv.pop(1)
    unittest.main()
