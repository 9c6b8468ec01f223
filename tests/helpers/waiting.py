"""One way to wait: look again and again until what is seen is what is wanted, up to a deadline.

A wait that runs out raises, naming what it waited for and the last thing it saw, so that nobody
goes on as if it had come. Where not coming is an answer too (a drag the window manager may
refuse), the caller catches TimedOut and reads what was last seen from it.
"""

import time

WAIT = 30  # seconds: generous for a sanitizer build on a busy machine
START_TIMEOUT = 60  # seconds for a server, a desktop or a program to start on a busy machine


class TimedOut(AssertionError):
    """A wait that ran out. An AssertionError, so that a test reports it as a failure."""

    def __init__(self, what, timeout, last):
        super().__init__("%s: not within %g s; last seen: %s" % (what, timeout, describe(last)))
        self.last = last


def wait_until(look, done=bool, timeout=WAIT, what="the condition", every=0.02):
    """Calls look() every `every` seconds until done() holds for what it returned, and returns
    that; raises TimedOut with the last thing seen once `timeout` seconds have passed. An exception
    that look() raises (a program that ended meanwhile) ends the wait at once."""
    deadline = time.monotonic() + timeout
    while True:
        seen = look()
        if done(seen):
            return seen
        if time.monotonic() >= deadline:
            raise TimedOut(what, timeout, seen)
        time.sleep(every)


def describe(seen):
    """A short account of a thing seen: a picture by its size, anything else as Python shows it."""
    shape = getattr(seen, "shape", ())
    if len(shape) >= 2:
        return "a picture of %d x %d pixels" % (shape[1], shape[0])
    text = repr(seen)
    return text if len(text) <= 300 else text[:300] + "..."
