#!/usr/bin/python3
"""Generates the interface compiler's stock C++ of one definition file and its includes, for the
benchmarks only: stock_sources.py THRIFT ROOT SOURCE OUT.

The stock C++ generator needs every struct declared before a struct that holds it, while the
definition files keep the order of their records' documentation; so the files are copied with
their structs in dependency order first. Writes OUT/stock.cpp, which compiles all the sources.
"""
import re
import subprocess
import sys
from pathlib import Path

STRUCT = re.compile(r"(?:/\*\*(?:(?!\*/).)*\*/\s*)?struct\s+(\w+)\s*\{.*?\n\}\s*\n", re.S)
INCLUDE = re.compile(r'^\s*include\s+"([^"]+)"', re.M)


def reorder(text):
    blocks = {m.group(1): m.group(0) for m in STRUCT.finditer(text)}
    rest = STRUCT.sub("", text)
    ordered = []
    visiting = set()

    def visit(name):
        if name in ordered or name in visiting:
            return
        visiting.add(name)
        body = blocks[name].split("{", 1)[1]
        for other in blocks:
            if other != name and re.search(rf"(?<![\w.]){other}(?!\w)", body):
                visit(other)
        ordered.append(name)

    for name in blocks:
        visit(name)
    return rest + "\n" + "".join(blocks[name] for name in ordered)


def main():
    thrift, root, source, out = sys.argv[1:5]
    root, out = Path(root), Path(out)
    copy = out / "thrift"
    pending = [Path(source).resolve().relative_to(root.resolve()).as_posix()]
    seen = set()
    while pending:
        rel = pending.pop()
        if rel in seen:
            continue
        seen.add(rel)
        text = (root / rel).read_text()
        pending.extend(INCLUDE.findall(text))
        target = copy / rel
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(reorder(text))
    main_copy = copy / Path(source).resolve().relative_to(root.resolve())
    subprocess.run([thrift, "--gen", "cpp", "-r", "-I", str(copy), "-out", str(out), str(main_copy)],
                   check=True)
    lines = ["// Generated for the benchmarks only."]
    lines += [f'#include "{p}"' for p in sorted(out.glob("*_types.cpp"))]
    text = "\n".join(lines) + "\n"
    stock = out / "stock.cpp"
    if not stock.exists() or stock.read_text() != text:
        stock.write_text(text)


if __name__ == "__main__":
    main()
