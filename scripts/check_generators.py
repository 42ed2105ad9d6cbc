#!/usr/bin/env python3
"""Runs every asset generator (scripts/make_*.py) into a scratch folder of its own and compares
what it writes, file by file, with assets/: a generated file that is missing from assets/ or
differs from the shipped one fails, named with its generator. So a change made by hand to a
generated asset is either made in its generator too or shows up here, and running a generator
again never undoes it. Files of assets/ that no generator writes are not looked at.

A PNG counts as equal when its header and pixel rows are (the compressed stream may differ between
zlib versions). Run from anywhere: python3 scripts/check_generators.py [make_x.py ...]
"""
import concurrent.futures
import difflib
import os
import struct
import subprocess
import sys
import tempfile
import zlib

SCRIPTS = os.path.dirname(os.path.abspath(__file__))
SHIPPED = os.path.normpath(os.path.join(SCRIPTS, "..", "assets"))


def png_content(data):
    """The header and the inflated pixel rows of a PNG, or None when it is not one."""
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return None
    pos, header, idat = 8, b"", b""
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    try:
        return header, zlib.decompress(idat)
    except zlib.error:
        return None


def difference(written, shipped):
    """How a written file differs from the shipped one, or None when they agree."""
    if written == shipped:
        return None
    a, b = png_content(written), png_content(shipped)
    if a is not None and a == b:
        return None
    if a is not None or b is not None:
        return "its pixels differ"
    try:
        lines = difflib.unified_diff(shipped.decode().splitlines(), written.decode().splitlines(),
                                     "shipped", "written", n=1, lineterm="")
        return "\n".join(list(lines)[:12])
    except UnicodeDecodeError:
        return "its bytes differ"


def check(script, scratch):
    """The faults of one generator: each a line naming the file and the script."""
    out = os.path.join(scratch, script[:-3])
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")  # nothing written into the source tree
    run = subprocess.run([sys.executable, os.path.join(SCRIPTS, script), "--out", out],
                         capture_output=True, text=True, env=env)
    if run.returncode != 0:
        return ["scripts/%s failed (exit %d):\n%s" % (script, run.returncode, run.stderr.strip()[-2000:])]
    faults, written = [], 0
    for folder, _, files in os.walk(out):
        for name in sorted(files):
            rel = os.path.relpath(os.path.join(folder, name), out)
            written += 1
            shipped = os.path.join(SHIPPED, rel)
            if not os.path.exists(shipped):
                faults.append("assets/%s: written by scripts/%s but not shipped" % (rel, script))
                continue
            with open(os.path.join(folder, name), "rb") as f, open(shipped, "rb") as g:
                why = difference(f.read(), g.read())
            if why:
                faults.append("assets/%s differs from what scripts/%s writes: run it again, or make the change "
                              "in the script\n%s" % (rel, script, why))
    if not written:
        faults.append("scripts/%s wrote nothing under --out (does it write through asset_paths?)" % script)
    return faults


def main():
    scripts = sys.argv[1:] or sorted(n for n in os.listdir(SCRIPTS) if n.startswith("make_") and n.endswith(".py"))
    with tempfile.TemporaryDirectory(prefix="asset-generators-") as scratch:
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
            results = list(pool.map(lambda s: check(s, scratch), scripts))
    faults = [fault for result in results for fault in result]
    for fault in faults:
        print(fault)
    print("%d generators, %d faults" % (len(scripts), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
