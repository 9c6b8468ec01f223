"""How the matrix tells its results: a line for each check as it comes, a table of row x check at
the end (a row a desktop, or a desktop and a way of playing it), and whether any check failed."""

NOT_REACHED = ("not driven", "not reached")


def lines(row, results, columns):
    """A line for each check of one row: its status and what it found."""
    return ["%-36s %-20s %-10s %s" % (row, name, *results.get(name, NOT_REACHED))
            for name in columns]


def table(rows, columns):
    """The table of (row, results) rows, in Markdown, each cell the check's status."""
    out = ["| desktop | " + " | ".join(columns) + " |", "|---" * (len(columns) + 1) + "|"]
    for row, results in rows:
        out.append("| %s | " % row + " | ".join(
            results.get(c, NOT_REACHED)[0] for c in columns) + " |")
    return "\n".join(out)


def any_failed(rows):
    return any(status == "FAILED" for _, results in rows for status, _ in results.values())
