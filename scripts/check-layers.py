#!/usr/bin/env python3
"""Checks that src/ is built in layers that point one way.

A file in src/ may include its own folder and the floors below it; folders on
one floor (features side by side) may not include each other. No group of
units (a header with its source) may include itself round a loop. A function
a header declares is defined in that header's own source, so that a call into
a unit always shows as an include of it and a loop of calls as a loop of
includes. No file in src/ or tools/ may grow past MAX_LINES. Every fault is
printed as "file:line: what" and makes the script fail.
"""
import os
import re
import sys

# The floors of src/, bottom first. The README quotes this list.
FLOORS = [
    ["platform"],
    ["shared"],
    ["wire"],
    ["table"],
    ["results"],
    ["play", "video"],
    ["watch", "computer"],
    ["window"],
    ["messages"],
    ["run"],
    ["app"],
]

MAX_LINES = 500

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".cpp")
# A statement that starts in the first column and is no function: preprocessor
# lines, comments, types, aliases, namespaces, templates and constants.
NOT_A_FUNCTION = re.compile(r"^(#|//|/\*|\*|struct\b|class\b|union\b|using\b|namespace\b|\}|template\b|enum\b|"
                            r"typedef\b|static_assert\b|extern\b|\s)")
FUNCTION_NAME = re.compile(r"^(?:\[\[[^\]]*\]\]\s*)?[\w:<>,&*\s]*?\b([A-Za-z_]\w*(?:::\w+)*)\s*\(")


def floor_of(folder):
    for number, floor in enumerate(FLOORS):
        if folder in floor:
            return number
    return None


def source_files(root, top="src"):
    """Yields (path from the checkout, text) for every header and source below top."""
    for directory, _, names in sorted(os.walk(os.path.join(root, top))):
        for name in sorted(names):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.relpath(os.path.join(directory, name), root)
                with open(os.path.join(root, path), encoding="utf-8") as source:
                    yield path, source.read()


def read_includes(sources):
    """Yields (file, line number, included path) for every quoted include of the sources."""
    for path, text in sources:
        for number, line in enumerate(text.split("\n"), 1):
            match = INCLUDE.match(line)
            if match:
                yield path, number, match.group(1)


def folder_of(path):
    """The top folder below src/ of a path given from the checkout ("src/x/...") or from src/ ("x/...")."""
    parts = path.split("/")
    return parts[1] if parts[0] == "src" else parts[0]


def resolve(path, included, root):
    """The included file's path from the checkout, or None for one outside src/."""
    beside = os.path.normpath(os.path.join(os.path.dirname(path), included))
    if os.path.isfile(os.path.join(root, beside)):
        return beside
    from_src = os.path.join("src", included)
    if os.path.isfile(os.path.join(root, from_src)):
        return from_src
    return None


def unit_of(path):
    return os.path.splitext(path)[0]


def direction_faults(includes):
    faults = []
    for path, number, included, target in includes:
        source_folder, target_folder = folder_of(path), folder_of(target)
        if source_folder == target_folder:
            continue
        source_floor, target_floor = floor_of(source_folder), floor_of(target_folder)
        if source_floor is None:
            faults.append(f"{path}:{number}: folder {source_folder}/ is on no floor of {sys.argv[0]}")
            continue
        if target_floor is None:
            faults.append(f"{path}:{number}: folder {target_folder}/ is on no floor of {sys.argv[0]}")
            continue
        if target_floor < source_floor:
            continue
        where = "up the order" if target_floor > source_floor else "across features of one floor"
        faults.append(f"{path}:{number}: includes {included}, {where} ({source_folder}/ -> {target_folder}/)")
    return faults


def loop_faults(includes):
    """Units that include each other round a loop, found as strongly connected groups."""
    edges = {}
    first_line = {}
    for path, number, _, target in includes:
        source, destination = unit_of(path), unit_of(target)
        if source == destination:
            continue
        edges.setdefault(source, set()).add(destination)
        edges.setdefault(destination, set())
        first_line.setdefault((source, destination), f"{path}:{number}")

    # Tarjan's algorithm, iterative so that deep include chains need no deep recursion.
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = 0
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for successor in successors:
                if successor not in index:
                    index[successor] = low[successor] = counter
                    counter += 1
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(edges[successor]))))
                    advanced = True
                    break
                if successor in on_stack:
                    low[node] = min(low[node], index[successor])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))

    faults = []
    for group in sorted(groups):
        members = set(group)
        links = [first_line[(a, b)] for a in group for b in sorted(edges[a]) if b in members]
        faults.append(f"{links[0]}: units include each other round a loop: {' <-> '.join(group)} "
                      f"(includes: {', '.join(links)})")
    return faults


def length_faults(root):
    faults = []
    for top in ("src", "tools"):
        for path, text in source_files(root, top):
            lines = len(text.splitlines())
            if lines > MAX_LINES:
                faults.append(f"{path}:{MAX_LINES + 1}: {lines} lines, more than {MAX_LINES}")
    return faults


def functions_of(text):
    """Yields (line number, name, is a definition) for every free function that
    starts in the first column; qualified names (members) are left out."""
    lines = text.split("\n")
    number = 0
    while number < len(lines):
        first = lines[number]
        statement, end = first, number
        if first and "(" in first and not NOT_A_FUNCTION.match(first):
            while not re.search(r"[;{]\s*(//.*)?$", statement) and end + 1 < len(lines):
                end += 1
                statement += " " + lines[end].strip()
            match = FUNCTION_NAME.match(statement)
            if match and "::" not in match.group(1) and "=" not in statement.split("(")[0]:
                yield number + 1, match.group(1), not statement.rstrip().endswith(";")
        number = end + 1


def home_faults(sources):
    """Functions a header declares that a source other than its own defines."""
    declared, defined = [], {}
    for path, text in sources:
        for number, function, definition in functions_of(text):
            if path.endswith(".h") and not definition:
                declared.append((path, number, function))
            elif path.endswith(".cpp") and definition:
                defined.setdefault(function, set()).add(path)
    faults = []
    for header, number, function in declared:
        sources = defined.get(function, set())
        own = unit_of(header) + ".cpp"
        if sources and own not in sources:
            faults.append(f"{header}:{number}: declares {function}, which {', '.join(sorted(sources))} defines; "
                          f"give that source a header of its own")
    return faults


def main():
    # The checkout this script lies in, or the one named on the command line.
    default = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    root = os.path.normpath(sys.argv[1] if len(sys.argv) > 1 else default)
    sources = list(source_files(root))
    includes = []
    for path, number, included in read_includes(sources):
        target = resolve(path, included, root)
        if target is not None:
            includes.append((path, number, included, target))
    faults = direction_faults(includes) + loop_faults(includes) + home_faults(sources) + length_faults(root)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
