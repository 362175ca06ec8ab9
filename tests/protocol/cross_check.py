#!/usr/bin/python3
"""Checks the client's record codec against an independent one: the Python classes that the Thrift
compiler makes from the same definition files.

  cross_check.py --root DIR... --work DIR --ours FILE --theirs FILE [--seeds N]

FILE --ours holds lines "full class name<TAB>body in hex<TAB>canonical JSON" written by the client;
each body is read here and its canonical form must agree. Then, for every class named there, this
script makes records of its own and writes them to --theirs in the same form, for the client to
read. Canonical form: a record is an object keyed by field id, holding the fields that are written;
a list is an array, a map an array of [key, value] pairs, bytes are hex. Exits 1 on a mismatch.
"""

import argparse
import importlib
import json
import random
import re
import subprocess
import sys
from pathlib import Path

STRUCT = re.compile(r"^\s*struct\s+(\w+)", re.MULTILINE)
NAMESPACE = re.compile(r"^\s*namespace\s+(\S+)\s+(\S+)", re.MULTILINE)
COMMENTS = re.compile(r"/\*.*?\*/|//[^\n]*|#[^\n]*", re.S)


def generate(roots, work, thrift):
    """Python classes for every definition file; returns full class name -> class."""
    out = Path(work) / "py"
    out.mkdir(parents=True, exist_ok=True)
    classes = {}
    sources = []
    for root in roots:
        for path in sorted(Path(root).rglob("*.thrift")):
            result = subprocess.run([thrift, "--gen", "py", "-I", root, "-out", str(out), str(path)],
                                    capture_output=True, text=True)
            if result.returncode != 0:
                sys.exit(f"thrift --gen py failed on {path}:\n{result.stderr}")
            sources.append(path)
    sys.path.insert(0, str(out))
    from thrift.protocol.TProtocol import TProtocolException  # noqa: F401 (checks the library)
    for path in sources:
        text = COMMENTS.sub("", path.read_text())
        namespaces = dict(NAMESPACE.findall(text))
        module = importlib.import_module(namespaces.get("py", path.stem) + ".ttypes")
        prefix = namespaces.get("*", "")
        for name in STRUCT.findall(text):
            cls = getattr(module, name)
            # Record keys compare by identity, as in the client, so every entry read stays.
            cls.__hash__ = object.__hash__
            classes[f"{prefix}.{name}" if prefix else name] = cls
    return classes


def canonical(value, ttype, args):
    from thrift.Thrift import TType
    if ttype == TType.STRUCT:
        cls = args[0]
        out = {}
        for slot in cls.thrift_spec:
            if slot is None:
                continue
            field = getattr(value, slot[2])
            if field is not None:
                out[str(slot[0])] = canonical(field, slot[1], slot[3])
        return out
    if ttype == TType.LIST:
        return [canonical(item, args[0], args[1]) for item in value]
    if ttype == TType.MAP:
        return [[canonical(k, args[0], args[1]), canonical(v, args[2], args[3])]
                for k, v in value.items()]
    if ttype == TType.STRING and args == "BINARY":
        return value.hex()
    return value


def decode(cls, body):
    from thrift.protocol.TBinaryProtocol import TBinaryProtocol
    from thrift.transport.TTransport import TMemoryBuffer
    record = cls()
    record.read(TBinaryProtocol(TMemoryBuffer(body)))
    return record


def encode(record):
    from thrift.protocol.TBinaryProtocol import TBinaryProtocol
    from thrift.transport.TTransport import TMemoryBuffer
    buffer = TMemoryBuffer()
    record.write(TBinaryProtocol(buffer))
    return buffer.getvalue()


class Maker:
    """Arbitrary valid records of the Python classes."""

    TEXTS = ["", "abc", "张飞", "\U0001f409", "ü", "tab\there", "{0}"]

    def __init__(self, seed):
        self.random = random.Random(seed)

    def record(self, cls, depth=0):
        from thrift.protocol.TProtocol import TProtocolException
        record = cls()
        slots = {slot[2]: slot for slot in cls.thrift_spec if slot is not None}
        for name, slot in slots.items():
            if self.random.random() < 0.6 and (depth < 3 or slot[1] != 12):
                setattr(record, name, self.value(slot[1], slot[3], depth))
        for _ in range(len(slots) + 1):
            try:
                record.validate()
                break
            except TProtocolException as error:
                missing = re.search(r"Required field (\w+) is unset", str(error)).group(1)
                slot = slots[missing]
                setattr(record, missing, self.value(slot[1], slot[3], depth))
        return record

    def integer(self, bits):
        low, high = -(1 << (bits - 1)), (1 << (bits - 1)) - 1
        return self.random.choice([low, high, 0, -1, self.random.randint(low, high)])

    def value(self, ttype, args, depth):
        from thrift.Thrift import TType
        count = 0 if depth >= 3 else self.random.randint(0, 3)
        if ttype == TType.BOOL:
            return self.random.random() < 0.5
        if ttype == TType.BYTE:
            return self.integer(8)
        if ttype == TType.I16:
            return self.integer(16)
        if ttype == TType.I32:
            return self.integer(32)
        if ttype == TType.I64:
            return self.integer(64)
        if ttype == TType.DOUBLE:
            return self.random.choice([0.0, 2.5, -1e-300, 1.7976931348623157e308, 0.3])
        if ttype == TType.STRING:
            if args == "BINARY":
                return bytes(self.random.randrange(256) for _ in range(self.random.randint(0, 5)))
            return "".join(self.random.choice(self.TEXTS) for _ in range(self.random.randint(0, 3)))
        if ttype == TType.STRUCT:
            return self.record(args[0], depth + 1)
        if ttype == TType.LIST:
            return [self.value(args[0], args[1], depth + 1) for _ in range(count)]
        if ttype == TType.MAP:
            out = {}
            for _ in range(count):
                out[self.value(args[0], args[1], depth + 1)] = self.value(args[2], args[3], depth + 1)
            return out
        raise ValueError(f"type {ttype}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", action="append", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--ours", required=True)
    parser.add_argument("--theirs", required=True)
    parser.add_argument("--thrift", default="thrift")
    parser.add_argument("--seeds", type=int, default=3)
    args = parser.parse_args()
    from thrift.Thrift import TType

    classes = generate(args.root, args.work, args.thrift)
    failures = []
    names = []
    for line in Path(args.ours).read_text().splitlines():
        name, body, expected = line.split("\t")
        if name not in names:
            names.append(name)
        cls = classes.get(name)
        if cls is None:
            failures.append(f"{name}: no Python class")
            continue
        try:
            got = canonical(decode(cls, bytes.fromhex(body)), TType.STRUCT, [cls])
        except Exception as error:  # noqa: BLE001 (any failure is a mismatch to report)
            failures.append(f"{name}: Python cannot read the client's body: {error!r}")
            continue
        if got != json.loads(expected):
            failures.append(f"{name}: read {json.dumps(got)}, client wrote {expected}")
    with open(args.theirs, "w") as out:
        for index, name in enumerate(names):
            cls = classes.get(name)
            if cls is None:
                continue
            for seed in range(args.seeds):
                record = Maker(index * 1000 + seed).record(cls)
                form = canonical(record, TType.STRUCT, [cls])
                out.write(f"{name}\t{encode(record).hex()}\t{json.dumps(form)}\n")
    for failure in failures[:50]:
        print(failure)
    print(f"checked {len(names)} classes; {len(failures)} mismatches")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
