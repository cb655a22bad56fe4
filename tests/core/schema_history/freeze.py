#!/usr/bin/env python3
"""Freezes the create scripts of every schema version that landed on main, as patches.

Run from the repository root with the full history: python3 tests/core/schema_history/freeze.py [branch]
It keeps every form the create scripts took on main's first-parent line from 2.03 on: the form a
version landed with (named by the version) and each later form of the same version before the next
one landed (named VERSION-n), since databases were made by each of them. Each form is a patch (no context) against the form
before it; the first against tests/core/schema_203. index.txt lists the forms in order with the
SHA-1 of each file, so the test can check what it rebuilt. Forms already frozen are kept as they are.
"""
import hashlib
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
BASE = os.path.join(os.path.dirname(HERE), "schema_203")


def git(*args):
    return subprocess.run(["git", *args], check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout


def version_at(commit):
    m = re.search(rb'Wersja_programu = "([0-9.]+)"', git("show", f"{commit}:core/Update.h"))
    return m.group(1).decode()


def tree(commit):
    out = {}
    for name in git("ls-tree", "--name-only", f"{commit}:sql/create").decode().split():
        if name.endswith(".sql"):
            out[name] = git("show", f"{commit}:sql/create/{name}")
    return out


def base_tree():
    return {n: open(os.path.join(BASE, n), "rb").read() for n in sorted(os.listdir(BASE)) if n.endswith(".sql")}


def patch(old, new):
    """Per changed file "file NAME [new|gone]", then per change "@@ start old_count new_count" (start:
    the first replaced line of the old file, from 0) with the old lines ("-") and the new ones ("+")."""
    import difflib
    out = b""
    for name in sorted(set(old) | set(new)):
        a, b = old.get(name), new.get(name)
        if a == b:
            continue
        out += b"file " + name.encode() + (b" new" if a is None else b" gone" if b is None else b"") + b"\n"
        if b is None:
            continue
        la, lb = (a or b"").split(b"\n"), b.split(b"\n")
        sm = difflib.SequenceMatcher(None, la, lb, autojunk=False)
        for tag, i1, i2, j1, j2 in sm.get_opcodes():
            if tag == "equal":
                continue
            # Replace lines [i1, i2) of the old file (0-based) by the new ones.
            out += b"@@ %d %d %d\n" % (i1, i2 - i1, j2 - j1)
            for line in la[i1:i2]:
                out += b"-" + line + b"\n"
            for line in lb[j1:j2]:
                out += b"+" + line + b"\n"
    return out


def main():
    branch = sys.argv[1] if len(sys.argv) > 1 else "refs/heads/main"
    commits = git("rev-list", "--first-parent", "--reverse", branch, "--").decode().split()
    out = []  # (name, version, commit)
    seen = {}
    previous_tree = None
    for c in commits:
        try:
            v = version_at(c)
        except subprocess.CalledProcessError:
            continue
        if v < "2.03":
            continue
        t = git("rev-parse", f"{c}:sql/create")
        if t == previous_tree:
            continue
        previous_tree = t
        seen[v] = seen.get(v, 0) + 1
        out.append((v if seen[v] == 1 else f"{v}-{seen[v]}", v, c))
    index = []
    previous = base_tree()
    for name, v, c in out:
        t = tree(c)
        rows = t.get("030_rows.sql", b"")
        assert f"values ('{v}')".encode() in rows, (name, c)
        with open(os.path.join(HERE, name + ".patch"), "wb") as f:
            f.write(patch(previous, t))
        sums = " ".join(f"{n}={hashlib.sha1(t[n]).hexdigest()}" for n in sorted(t))
        index.append(f"{name} {v} {c[:12]} {sums}")
        previous = t
    with open(os.path.join(HERE, "index.txt"), "w") as f:
        f.write("# form version commit file=sha1 ...; each form is its patch applied to the form above it\n")
        f.write("\n".join(index) + "\n")


if __name__ == "__main__":
    main()
