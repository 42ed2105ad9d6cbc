"""Where the asset generators (scripts/make_*.py) write: assets/ of this checkout, or the folder
named by `--out DIR` on the generator's command line, so that scripts/check_generators.py can
write everything into a scratch folder and compare it with what is shipped."""
import os
import sys

SHIPPED = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))


def _out_root():
    if "--out" not in sys.argv:
        return SHIPPED
    i = sys.argv.index("--out")
    if i + 1 == len(sys.argv):
        sys.exit("--out needs a folder: --out DIR")
    return os.path.abspath(sys.argv[i + 1])


ROOT = _out_root()


def out(*parts):
    """The path of a written asset, given as the parts of its path under assets/; its folder is
    made when missing."""
    path = os.path.join(ROOT, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def source(*parts):
    """The path of an asset a generator reads: the one an earlier generator wrote under the output
    root, else the shipped one (data pages, hand-made patterns)."""
    path = os.path.join(ROOT, *parts)
    return path if os.path.exists(path) else os.path.join(SHIPPED, *parts)
