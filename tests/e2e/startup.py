"""Usage: startup.py PROGRAM

A program that cannot open its window ends with exit code 1 and one line on standard error that
says what failed, whatever the reason, instead of Qt's abort (status 134) and its page of advice.
"""

import os
import subprocess
import sys
import tempfile
import unittest

PROGRAM = None
TIMEOUT = 60


class StartUpFailure(unittest.TestCase):

    def test_no_window_system_ends_with_one_line_and_code_1(self):
        runtime = tempfile.mkdtemp(prefix="brixotal-run-")
        os.chmod(runtime, 0o700)
        base = {k: v for k, v in os.environ.items()
                if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        base["XDG_RUNTIME_DIR"] = runtime
        rows = [
            # name, environment, what the line names
            ("no display at all", {}, "no display"),
            ("an X display nobody serves", {"DISPLAY": "localhost:97"}, "localhost:97"),
            ("a Wayland display nobody serves", {"WAYLAND_DISPLAY": "nowhere"}, "wl_display"),
            ("a platform that does not exist", {"DISPLAY": "localhost:97",
                                                "QT_QPA_PLATFORM": "nonesuch"}, "nonesuch"),
        ]
        for name, env, named in rows:
            with self.subTest(name):
                done = subprocess.run([PROGRAM], env=dict(base, **env), capture_output=True,
                                      text=True, timeout=TIMEOUT)
                self.assertEqual(done.returncode, 1, done.stderr)
                lines = done.stderr.splitlines()
                self.assertEqual(len(lines), 1, done.stderr)
                self.assertRegex(lines[0], r"^brixotal: cannot open the window: .*" + named)
        os.rmdir(runtime)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
