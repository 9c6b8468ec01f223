"""How the matrix tells its results: a line for each check as it comes, a table of desktop x
check at the end, and whether any check failed."""

from checks import CHECKS

NOT_REACHED = ("not driven", "not reached")


def lines(desktop, results):
    """A line for each check of one desktop: its status and what it found."""
    return ["%-30s %-12s %-10s %s" % (desktop, name, *results.get(name, NOT_REACHED))
            for name in CHECKS]


def table(rows):
    """The table of (desktop, results) rows, in Markdown, each cell the check's status."""
    out = ["| desktop | " + " | ".join(CHECKS) + " |", "|---" * (len(CHECKS) + 1) + "|"]
    for desktop, results in rows:
        out.append("| %s | " % desktop + " | ".join(
            results.get(c, NOT_REACHED)[0] for c in CHECKS) + " |")
    return "\n".join(out)


def any_failed(rows):
    return any(status == "FAILED" for _, results in rows for status, _ in results.values())
