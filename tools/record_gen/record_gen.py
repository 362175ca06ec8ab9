#!/usr/bin/python3
"""Generates the client's record classes from the interface definitions.

The definitions are parsed by the Thrift compiler itself (its JSON output); this script only turns
that model into thin C++ classes with one descriptor table each, which the record runtime walks.

  record_gen.py record --source F.thrift --root DIR --out DIR [--depfile FILE]
      One header and one source for F.thrift (relative to --root), under --out/<prefix>/.
  record_gen.py classes --root DIR --out FILE --function NAME SOURCES...
      The table of every class of SOURCES by full class name, for creation by name.
  record_gen.py ids --header FILE --requests FILE --responses FILE TSV...
      Request and response id constants, and the two id tables as binary table files.

Outputs are rewritten only when their text changes, so an edit rebuilds only what it touches.
"""

import argparse
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

THRIFT = os.environ.get("VT_THRIFT", "thrift")
HEADER_PREFIX = "protocol"  # generated headers are included as "<prefix>/<group>/<file>.h"

# Thrift namespaces and the C++ namespaces their classes live in.
CPP_NAMESPACES = {
    "com.dromel.messages": "vt::messages",
    "com.vantory.framework.messages": "vt::messages::framework",
    "": "vt::messages::bare",
}

PRIMITIVES = {
    # typeId: (C++ type, runtime descriptor, wire code, default initialiser)
    "bool": ("bool", "kBoolType", 2, " = false"),
    "i8": ("int8_t", "kByteType", 3, " = 0"),
    "i16": ("int16_t", "kI16Type", 6, " = 0"),
    "i32": ("int32_t", "kI32Type", 8, " = 0"),
    "i64": ("int64_t", "kI64Type", 10, " = 0"),
    "double": ("double", "kDoubleType", 4, " = 0"),
    "string": ("::vt::protocol::String", "kStringType", 11, ""),
    "binary": ("::vt::protocol::Binary", "kBinaryType", 11, ""),
}
# Wire codes of the binary protocol's container and record types, and of the field stop.
WIRE_STOP, WIRE_I16, WIRE_STRING, WIRE_STRUCT, WIRE_MAP, WIRE_LIST = 0, 6, 11, 12, 13, 15
THRIFT_NAMES = {"i8": "byte"}
VALUE_TYPES = {"bool", "i8", "i16", "i32", "i64", "double"}

# Wire names of fields whose values are kept out of log lines (strings and bytes only); a field
# whose name says nothing of it is marked `(vt.secret = "true")`.
SECRET_NAME = re.compile(r"(password|passwd|pwd|token|inheritancecode|secret|sessionkey)",
                         re.IGNORECASE)


CPP_KEYWORDS = set("""alignas alignof and and_eq asm auto bitand bitor bool break case catch char
char8_t char16_t char32_t class compl concept const consteval constexpr constinit const_cast continue
co_await co_return co_yield decltype default delete do double dynamic_cast else enum explicit export
extern false float for friend goto if inline int long mutable namespace new noexcept not not_eq
nullptr operator or or_eq private protected public register reinterpret_cast requires return short
signed sizeof static static_assert static_cast struct switch template this thread_local throw true
try typedef typeid typename union unsigned using virtual void volatile wchar_t while xor xor_eq
""".split())


def cpp_identifier(name):
    """The name, or the name with a trailing underscore where C++ reserves it."""
    return name + "_" if name in CPP_KEYWORDS else name


class GenError(Exception):
    pass


def write_if_changed(path, text):
    path = Path(path)
    if path.exists() and path.read_text() == text:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    temporary = path.with_suffix(path.suffix + ".tmp")
    temporary.write_text(text)
    temporary.replace(path)


INCLUDE_LINE = re.compile(r'^\s*include\s+"([^"]+)"', re.MULTILINE)


def includes_of(root, rel):
    return INCLUDE_LINE.findall((root / rel).read_text())


def compile_json(root, rel):
    """The compiler's model of one file."""
    with tempfile.TemporaryDirectory() as out:
        result = subprocess.run(
            [THRIFT, "--gen", "json", "-I", str(root), "-out", out, str(root / rel)],
            capture_output=True, text=True)
        if result.returncode != 0 or result.stderr.strip():
            raise GenError(f"{rel}: thrift failed ({result.returncode}):\n{result.stderr}")
        produced = list(Path(out).glob("*.json"))
        if len(produced) != 1:
            raise GenError(f"{rel}: expected one JSON file, got {produced}")
        return json.loads(produced[0].read_text())


def cpp_namespace(model):
    namespaces = model.get("namespaces", {})
    if "cpp" in namespaces:
        return namespaces["cpp"].replace(".", "::")
    thrift_namespace = namespaces.get("*", "")
    if thrift_namespace in CPP_NAMESPACES:
        return CPP_NAMESPACES[thrift_namespace]
    return "vt::" + thrift_namespace.split(".")[-1]


def full_name(model, struct_name):
    thrift_namespace = model.get("namespaces", {}).get("*", "")
    return f"{thrift_namespace}.{struct_name}" if thrift_namespace else struct_name


def property_name(field):
    wire = field.get("annotations", {}).get("vt.name", field["name"])
    return wire, wire[:1].upper() + wire[1:]


class Program:
    """One definition file and the files it includes, as the compiler sees them."""

    def __init__(self, root, rel):
        self.root = root
        self.rel = rel
        self.model = compile_json(root, rel)
        self.namespace = cpp_namespace(self.model)
        self.header = f"{HEADER_PREFIX}/{rel[:-len('.thrift')]}.h"
        # Program name (the file's base name) -> (rel path, model, C++ namespace).
        self.included = {}
        for inc in includes_of(root, rel):
            model = compile_json(root, inc)
            self.included[Path(inc).stem] = (inc, model, cpp_namespace(model))

    def resolve(self, class_ref):
        """C++ qualified name, bare class name and header of a struct reference."""
        if "." in class_ref:
            program, name = class_ref.split(".", 1)
            if program not in self.included:
                raise GenError(f"{self.rel}: unknown program {program} in {class_ref}")
            inc, _, namespace = self.included[program]
            return f"::{namespace}::{name}", name, f"{HEADER_PREFIX}/{inc[:-len('.thrift')]}.h"
        return f"::{self.namespace}::{class_ref}", class_ref, self.header


class TypeInfo:
    def __init__(self, cpp, descriptor, thrift_name, kind):
        self.cpp = cpp
        self.descriptor = descriptor  # the C++ expression of its TypeDescriptor's address
        self.thrift_name = thrift_name
        self.kind = kind


class FileGenerator:
    def __init__(self, program):
        self.program = program
        self.type_defs = []  # (name, initialiser) in dependency order
        self.type_names = {}
        self.foreign = {}  # qualified C++ class -> header, for structs of other files
        self.own_structs = {s["name"] for s in program.model["structs"]}

    def type_of(self, type_id, detail):
        if type_id in PRIMITIVES:
            cpp, descriptor, _, _ = PRIMITIVES[type_id]
            return TypeInfo(cpp, f"&::vt::protocol::{descriptor}", THRIFT_NAMES.get(type_id, type_id),
                            type_id)
        if type_id == "struct":
            qualified, bare, header = self.program.resolve(detail["class"])
            if header != self.program.header:
                self.foreign[qualified] = header
            name = self.define(f"struct_{qualified}", lambda: (
                f"{{::vt::protocol::TypeKind::Struct, {WIRE_STRUCT}, \"{bare}\", nullptr, nullptr, "
                f"&{qualified}::StaticDescriptor, "
                f"&::vt::protocol::RecordSlotOf<{qualified}>::kOps}}"))
            return TypeInfo(f"::vt::Ptr<{qualified}>", f"&{name}", bare, "struct")
        if type_id == "list":
            item = self.type_of(detail["elemTypeId"], detail.get("elemType", {}))
            if item.kind == "bool":
                raise GenError(f"{self.program.rel}: list<bool> is not supported")
            cpp = f"::vt::List<{item.cpp}>"
            thrift_name = f"list<{item.thrift_name}>"
            name = self.define(f"list_{cpp}", lambda: (
                f"{{::vt::protocol::TypeKind::List, {WIRE_LIST}, \"{thrift_name}\", nullptr, "
                f"{item.descriptor}, nullptr, nullptr, "
                f"&::vt::protocol::ListOpsOf<{item.cpp}>::kOps}}"))
            return TypeInfo(cpp, f"&{name}", thrift_name, "list")
        if type_id == "map":
            key = self.type_of(detail["keyTypeId"], detail.get("keyType", {}))
            value = self.type_of(detail["valueTypeId"], detail.get("valueType", {}))
            if key.kind in ("list", "map"):
                raise GenError(f"{self.program.rel}: container map keys are not supported")
            cpp = f"::vt::Map<{key.cpp}, {value.cpp}>"
            thrift_name = f"map<{key.thrift_name},{value.thrift_name}>"
            name = self.define(f"map_{cpp}", lambda: (
                f"{{::vt::protocol::TypeKind::Map, {WIRE_MAP}, \"{thrift_name}\", {key.descriptor}, "
                f"{value.descriptor}, nullptr, nullptr, nullptr, "
                f"&::vt::protocol::MapOpsOf<{key.cpp}, {value.cpp}>::kOps}}"))
            return TypeInfo(cpp, f"&{name}", thrift_name, "map")
        raise GenError(f"{self.program.rel}: type {type_id} is not supported")

    def define(self, key, initialiser):
        if key not in self.type_names:
            name = "kType" + re.sub(r"[^A-Za-z0-9]+", "_", key).strip("_")
            self.type_names[key] = name
            self.type_defs.append((name, initialiser()))
        return self.type_names[key]

    def fields_of(self, struct):
        fields = []
        seen_properties = {}
        seen_ids = set()
        for field in struct["fields"]:
            wire, prop = property_name(field)
            if field["required"] not in ("required", "optional"):
                raise GenError(f"{struct['name']}.{wire}: requiredness must be given")
            if "default" in field:
                raise GenError(f"{struct['name']}.{wire}: records take no default values")
            if field["key"] < 0 or field["key"] in seen_ids:
                raise GenError(f"{struct['name']}.{wire}: bad or repeated field id")
            seen_ids.add(field["key"])
            clash = seen_properties.get(prop.lower())
            if clash or prop in (struct["name"], "Read", "Write", "ToString", "ToLogString",
                                 "Descriptor", "StaticDescriptor"):
                raise GenError(f"{struct['name']}: property {prop} clashes")
            seen_properties[prop.lower()] = True
            info = self.type_of(field["typeId"], field.get("type", {}))
            fields.append({
                "id": field["key"],
                "member": wire + "_",
                "flag": cpp_identifier(wire),
                "wire": wire,
                "property": prop,
                "required": field["required"] == "required",
                "type": info,
                "type_id": field["typeId"],
                "doc": field.get("doc", "").strip(),
                "secret": field["typeId"] in ("string", "binary") and (
                    bool(SECRET_NAME.search(wire)) or
                    field.get("annotations", {}).get("vt.secret") == "true"),
            })
        if len(fields) > 255:
            raise GenError(f"{struct['name']}: too many fields")
        return fields

    def generate(self):
        model = self.program.model
        structs = [(s, self.fields_of(s)) for s in model["structs"]]
        for s in model["structs"]:
            if s.get("isUnion") or s.get("isException"):
                raise GenError(f"{s['name']}: unions and exceptions are not supported")
        if model.get("services"):
            raise GenError(f"{self.program.rel}: services are not supported")
        return self.header_text(structs), self.source_text(structs)

    def header_text(self, structs):
        rel = self.program.rel
        ns = self.program.namespace
        out = [f"// Generated from {rel} by tools/record_gen: do not edit.", "#pragma once", "",
               "#include <cstdint>", "", '#include "base/list.h"', '#include "base/map.h"',
               '#include "base/ptr.h"', '#include "protocol/runtime/nullable_string.h"',
               '#include "protocol/runtime/t_base.h"', "",
               "namespace vt::protocol {", "struct RecordDescriptor;", "}", ""]
        foreign_by_ns = {}
        for qualified in sorted(self.foreign):
            namespace, name = qualified[2:].rsplit("::", 1)
            foreign_by_ns.setdefault(namespace, []).append(name)
        for namespace, names in foreign_by_ns.items():
            out.append(f"namespace {namespace} {{")
            out.extend(f"class {name};" for name in names)
            out.extend(["}", ""])
        out.append(f"namespace {ns} {{")
        out.append("")
        for enum in self.program.model.get("enums", []):
            doc = enum.get("doc", "").strip()
            if doc:
                out.append(f"// {' '.join(doc.split())}")
            out.append(f"enum class {enum['name']} : int32_t {{")
            for member in enum["members"]:
                out.append(f"  {member['name']} = {member['value']},")
            out.extend(["};", ""])
        for struct, _ in structs:
            out.append(f"class {struct['name']};")
        out.append("")
        for struct, fields in structs:
            out.extend(self.class_text(struct, fields))
        out.extend([f"}}  // namespace {ns}", ""])
        return "\n".join(out)

    def class_text(self, struct, fields):
        name = struct["name"]
        out = []
        doc = struct.get("doc", "").strip()
        if doc:
            out.append(f"// {' '.join(doc.split())}")
        out.append(f"class {name} final : public ::vt::protocol::TBase {{")
        out.append(" public:")
        optional = [f for f in fields if not f["required"]]
        out.append("  struct Isset {")
        for f in optional:
            out.append(f"    bool {f['flag']} = false;")
        out.append("  };")
        out.append("  Isset __isset;")
        out.append("")
        out.append(f"  {name}() = default;")
        required = [f for f in fields if f["required"]]
        if required:
            params = ", ".join(f"{self.param_type(f)} {f['flag']}" for f in required)
            inits = ", ".join(f"{f['member']}({self.moved(f, f['flag'])})" for f in required)
            explicit = "explicit " if len(required) == 1 else ""
            out.append(f"  {explicit}{name}({params}) : {inits} {{}}")
        out.append("")
        for f in fields:
            if f["doc"]:
                out.append(f"  // {' '.join(f['doc'].split())}")
            cpp = f["type"].cpp
            if f["type_id"] in ("string", "binary"):
                out.append(f"  const {cpp}& {f['property']}() const {{ return {f['member']}; }}")
            else:
                out.append(f"  {cpp} {f['property']}() const {{ return {f['member']}; }}")
            flag = "" if f["required"] else f" __isset.{f['flag']} = true;"
            out.append(f"  void Set{f['property']}({self.param_type(f)} value) {{ "
                       f"{f['member']} = {self.moved(f, 'value')};{flag} }}")
        out.append("")
        out.append("  const ::vt::protocol::RecordDescriptor& Descriptor() const override;")
        out.append("  static const ::vt::protocol::RecordDescriptor& StaticDescriptor();")
        out.append("")
        out.append(" private:")
        for f in fields:
            default = PRIMITIVES[f["type_id"]][3] if f["type_id"] in PRIMITIVES else ""
            out.append(f"  {f['type'].cpp} {f['member']}{default};")
        out.extend(["};", ""])
        return out

    @staticmethod
    def param_type(field):
        return field["type"].cpp

    @staticmethod
    def moved(field, expression):
        return expression if field["type_id"] in VALUE_TYPES else f"std::move({expression})"

    def source_text(self, structs):
        rel = self.program.rel
        ns = self.program.namespace
        out = [f"// Generated from {rel} by tools/record_gen: do not edit.",
               f'#include "{self.program.header}"', "", "#include <cstddef>", "",
               '#include "protocol/runtime/descriptor.h"']
        out.extend(f'#include "{h}"' for h in sorted(set(self.foreign.values())))
        out.extend(["", "// Offsets of members of records with a virtual base are what the tables hold.",
                    '#pragma clang diagnostic ignored "-Winvalid-offsetof"', "",
                    f"namespace {ns} {{", "namespace {", ""])
        for type_name, initialiser in self.type_defs:
            out.append(f"constexpr ::vt::protocol::TypeDescriptor {type_name} = {initialiser};")
        out.extend(["", "}  // namespace", ""])
        full_names = []
        for struct, fields in structs:
            name = struct["name"]
            out.append(f"const ::vt::protocol::RecordDescriptor& {name}::StaticDescriptor() {{")
            if fields:
                out.append("  static constexpr ::vt::protocol::FieldDescriptor kFields[] = {")
                for f in fields:
                    isset = ("-1" if f["required"] else
                             f"static_cast<int32_t>(offsetof({name}, __isset) + "
                             f"offsetof({name}::Isset, {f['flag']}))")
                    out.append(
                        f"      {{{f['id']}, {str(f['required']).lower()}, "
                        f"{str(f['secret']).lower()}, \"{f['wire']}\", \"{f['property']}\", "
                        f"{f['type'].descriptor}, offsetof({name}, {f['member']}), {isset}}},")
                out.append("  };")
                order = sorted(range(len(fields)), key=lambda i: fields[i]["id"])
                out.append("  static constexpr uint8_t kWriteOrder[] = {"
                           + ", ".join(map(str, order)) + "};")
                by_id = [0] * (max(f["id"] for f in fields) + 1)
                for index, f in enumerate(fields):
                    by_id[f["id"]] = index + 1
                out.append("  static constexpr uint8_t kIndexById[] = {"
                           + ", ".join(map(str, by_id)) + "};")
                tables = "kFields, kWriteOrder, kIndexById"
            else:
                tables = "{}, {}, {}"
            record_name = full_name(self.program.model, name)
            full_names.append(record_name)
            out.append("  static constexpr ::vt::protocol::RecordDescriptor kDescriptor = {")
            out.append(f"      \"{name}\", \"{record_name}\", {tables},")
            out.append(f"      &::vt::protocol::RecordSlotOf<{name}>::Create,")
            out.append(f"      &::vt::protocol::RecordSlotOf<{name}>::Members}};")
            out.append("  return kDescriptor;")
            out.append("}")
            out.append("")
            out.append(f"const ::vt::protocol::RecordDescriptor& {name}::Descriptor() const {{")
            out.append("  return StaticDescriptor();")
            out.append("}")
            out.append("")
        out.extend([f"}}  // namespace {ns}", ""])
        return "\n".join(out)


def closure(root, rel):
    seen = []
    pending = [rel]
    while pending:
        current = pending.pop()
        if current in seen:
            continue
        seen.append(current)
        pending.extend(includes_of(root, current))
    return seen


def command_record(args):
    root = Path(args.root).resolve()
    rel = Path(args.source).resolve().relative_to(root).as_posix()
    program = Program(root, rel)
    header, source = FileGenerator(program).generate()
    out = Path(args.out)
    write_if_changed(out / program.header, header)
    write_if_changed(out / (program.header[:-2] + ".cpp"), source)
    if args.depfile:
        deps = [str(root / r) for r in closure(root, rel)] + [str(Path(__file__).resolve())]
        target = (out / program.header).as_posix()
        write_if_changed(args.depfile, f"{target}: " + " ".join(deps) + "\n")


STRUCT_LINE = re.compile(r"^\s*struct\s+(\w+)", re.MULTILINE)
NAMESPACE_LINE = re.compile(r"^\s*namespace\s+(\S+)\s+(\S+)", re.MULTILINE)


def command_classes(args):
    root = Path(args.root).resolve()
    rows = []
    headers = []
    for source in args.sources:
        rel = Path(source).resolve().relative_to(root).as_posix()
        text = re.sub(r"/\*.*?\*/|//[^\n]*|#[^\n]*", "", (root / rel).read_text(), flags=re.S)
        namespaces = dict((lang, value) for lang, value in NAMESPACE_LINE.findall(text))
        model = {"namespaces": namespaces}
        ns = cpp_namespace(model)
        headers.append(f"{HEADER_PREFIX}/{rel[:-len('.thrift')]}.h")
        for name in STRUCT_LINE.findall(text):
            rows.append((full_name(model, name), f"::{ns}::{name}"))
    rows.sort()
    names = [r[0] for r in rows]
    if len(set(names)) != len(names):
        raise GenError("a full class name is defined twice")
    namespace, function = args.function.rsplit("::", 1)
    out = ["// Generated by tools/record_gen: do not edit.", "#include <span>", "",
           '#include "protocol/runtime/descriptor.h"']
    out.extend(f'#include "{h}"' for h in sorted(headers))
    out.extend(["", f"namespace {namespace} {{", "",
                f"// Every class of its set, sorted by full class name.",
                f"std::span<const ::vt::protocol::RecordClass> {function}() {{",
                "  static constexpr ::vt::protocol::RecordClass kClasses[] = {"])
    out.extend(f"      {{\"{full}\", &{cpp}::StaticDescriptor}}," for full, cpp in rows)
    out.extend(["  };", "  return kClasses;", "}", "", f"}}  // namespace {namespace}", ""])
    write_if_changed(args.out, "\n".join(out))


def thrift_string(text):
    data = text.encode("utf-8")
    return struct.pack(">i", len(data)) + data


def id_table(rows):
    """The root record of an id table in the binary protocol: {1: map<i16, Item{1: i16, 2: string}>}."""
    body = struct.pack(">bh", WIRE_MAP, 1) + struct.pack(">bbi", WIRE_I16, WIRE_STRUCT, len(rows))
    for ident, cls in rows:
        body += struct.pack(">h", ident)
        body += struct.pack(">bhh", WIRE_I16, 1, ident)
        body += struct.pack(">bh", WIRE_STRING, 2) + thrift_string(cls)
        body += struct.pack(">b", WIRE_STOP)
    return body + struct.pack(">b", WIRE_STOP)


# The columns of a message id list. `chosen` is "client" on an id that no server document fixes,
# where the client picked a free one once (the server's deployment must use the same table).
ID_COLUMNS = ("direction", "id", "constant", "class", "chosen")
CLIENT_CHOICE = "client"


def command_ids(args):
    rows = {"request": {}, "response": {}}
    constants = {"request": {}, "response": {}}
    client_chosen = {"request": set(), "response": set()}
    for tsv in sorted(args.tsv):
        lines = Path(tsv).read_text().splitlines()
        if not lines or lines[0].split("\t") != list(ID_COLUMNS):
            raise GenError(f"{tsv}: header must be " + ", ".join(ID_COLUMNS))
        for number, line in enumerate(lines[1:], start=2):
            if not line.strip():
                continue
            cells = line.split("\t")
            cells += [""] * (len(ID_COLUMNS) - len(cells))
            direction, ident, constant, cls, chosen = cells[:len(ID_COLUMNS)]
            where = f"{tsv}:{number}"
            if direction not in rows:
                raise GenError(f"{where}: direction must be request or response")
            if chosen not in ("", CLIENT_CHOICE):
                raise GenError(f"{where}: chosen must be empty or {CLIENT_CHOICE}")
            ident = int(ident)
            if not -32768 <= ident <= 32767:
                raise GenError(f"{where}: id out of range")
            if not re.fullmatch(r"[A-Z][A-Za-z0-9_]*", constant):
                raise GenError(f"{where}: bad constant {constant!r}")
            if constant in constants[direction]:
                raise GenError(f"{where}: constant {constant} repeated")
            if ident in rows[direction]:
                raise GenError(f"{where}: {direction} id {ident} repeated")
            constants[direction][constant] = ident
            rows[direction][ident] = cls
            if chosen:
                client_chosen[direction].add(constant)
    out = ["// Generated from the message id lists by tools/record_gen: do not edit.",
           "#pragma once", "", "#include <cstdint>", "", "namespace vt::messages {", ""]
    for direction, enum in (("request", "RequestId"), ("response", "ResponseId")):
        out.append(f"// The ids of {direction} bodies in a packet.")
        out.append(f"enum class {enum} : int16_t {{")
        for constant, ident in sorted(constants[direction].items(), key=lambda kv: kv[1]):
            mark = "  // chosen by the client" if constant in client_chosen[direction] else ""
            out.append(f"  {constant} = {ident},{mark}")
        out.extend(["};", ""])
    out.extend(["}  // namespace vt::messages", ""])
    write_if_changed(args.header, "\n".join(out))
    for direction, path in (("request", args.requests), ("response", args.responses)):
        table = id_table([(i, c) for i, c in sorted(rows[direction].items()) if c])
        path = Path(path)
        if not path.exists() or path.read_bytes() != table:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(table)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    record = sub.add_parser("record")
    record.add_argument("--source", required=True)
    record.add_argument("--root", required=True)
    record.add_argument("--out", required=True)
    record.add_argument("--depfile")
    record.add_argument("--prefix", default="protocol")
    classes = sub.add_parser("classes")
    classes.add_argument("--root", required=True)
    classes.add_argument("--out", required=True)
    classes.add_argument("--function", required=True)
    classes.add_argument("--prefix", default="protocol")
    classes.add_argument("sources", nargs="+")
    ids = sub.add_parser("ids")
    ids.add_argument("--header", required=True)
    ids.add_argument("--requests", required=True)
    ids.add_argument("--responses", required=True)
    ids.add_argument("tsv", nargs="+")
    args = parser.parse_args()
    global HEADER_PREFIX
    HEADER_PREFIX = getattr(args, "prefix", HEADER_PREFIX)
    try:
        {"record": command_record, "classes": command_classes, "ids": command_ids}[args.command](args)
    except GenError as error:
        print(f"record_gen: {error}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
