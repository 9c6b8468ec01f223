"""The one way to wait, which every end-to-end test leans on: a wait that ran out must fail the
test that waited, never let it go on as if what it waited for had come."""

import itertools
import time
import unittest

import numpy as np

from helpers.waiting import TimedOut, wait_until


class WaitUntil(unittest.TestCase):

    def test_returns_the_first_look_that_is_done(self):
        looks = itertools.count(1)
        self.assertEqual(wait_until(lambda: next(looks), lambda n: n >= 3, every=0), 3)
        self.assertEqual(next(looks), 4, "no look after the one that was done")

    def test_a_wait_that_runs_out_fails_with_the_last_thing_seen(self):
        rows = [
            # name, what the look gives, how the message shows it
            ("a value", [7, 8, 9], "[7, 8, 9]"),
            ("a picture", np.zeros((679, 1233, 3)), "a picture of 1233 x 679 pixels"),
        ]
        for name, seen, shown in rows:
            with self.subTest(name):
                with self.assertRaises(AssertionError) as raised:
                    wait_until(lambda: seen, lambda _: False, timeout=0.05, what="the paddle")
                self.assertIsInstance(raised.exception, TimedOut)
                self.assertIs(raised.exception.last, seen)
                self.assertEqual(str(raised.exception),
                                 "the paddle: not within 0.05 s; last seen: " + shown)

    def test_a_look_that_fails_ends_the_wait_at_once(self):
        def look():
            raise RuntimeError("the program ended")
        began = time.monotonic()
        with self.assertRaisesRegex(RuntimeError, "the program ended"):
            wait_until(look, timeout=30)
        self.assertLess(time.monotonic() - began, 5)


if __name__ == "__main__":
    unittest.main()
