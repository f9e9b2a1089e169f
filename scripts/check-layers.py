#!/usr/bin/env python3
"""Checks the folders of src/ against src/layers.txt, the one list of which folder may use which.

Fails, naming the file, the line and the arrow, when a file includes a header of a folder its
own folder may not use; when files or folders include each other round in a loop; when the list
itself lets an arrow run upward or round; and when a folder with code is missing from the list or
puts its files into another layer's library. Usage: check-layers.py [source root]."""

import os
import re
import sys

LAYERS = ["core", "gui", "program", "helper"]
# The library each layer's sources.cmake appends to; a helper builds its own targets.
LIBRARY_LISTS = {"core": "LARKPAGE_CORE_SOURCES", "gui": "LARKPAGE_GUI_SOURCES",
                 "program": "LARKPAGE_PROGRAM_SOURCES", "helper": None}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
CODE = (".h", ".cpp")


def read_layers(path, problems):
    """The folders in the list's order: {folder: (layer, [folders it may use], line)}."""
    folders = {}
    layer = None
    current = None
    with open(path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            body = line.split("#", 1)[0].rstrip()
            if not body.strip():
                continue
            where = f"{path}:{number}"
            section = re.fullmatch(r"\[(\w+)\]", body.strip())
            if section:
                if section.group(1) not in LAYERS:
                    problems.append(f"{where}: unknown layer [{section.group(1)}]")
                layer = section.group(1)
                continue
            if body[0].isspace():  # the folder line before goes on
                if current is None:
                    problems.append(f"{where}: a continued line with no folder before it")
                else:
                    folders[current][1].extend(body.split())
                continue
            name, colon, uses = body.partition(":")
            name = name.strip()
            if not colon or layer is None:
                problems.append(f"{where}: expected \"folder: folders\" inside a [layer]")
                continue
            if name in folders:
                problems.append(f"{where}: {name} is listed twice")
            folders[name] = (layer, uses.split(), number)
            current = name
    return folders


def check_list(folders, path, problems):
    """The list's own arrows: to listed folders, never upward, never round."""
    order = list(folders)
    for name, (layer, uses, number) in folders.items():
        for used in uses:
            where = f"{path}:{number}: {name} -> {used}"
            if used not in folders:
                problems.append(f"{where}: {used} is not a listed folder")
            elif used == name:
                problems.append(f"{where}: a folder always uses itself; do not name it")
            elif LAYERS.index(folders[used][0]) > LAYERS.index(layer):
                problems.append(f"{where} runs upward ({layer} uses {folders[used][0]})")
            elif order.index(used) > order.index(name):
                problems.append(f"{where}: {used} is listed after {name}; list a folder below "
                                "the folders it uses (an arrow back up would close a loop)")


def folder_of(path):
    folder = os.path.dirname(path)
    return folder if folder else "."


def read_includes(src):
    """Every quoted include of the project's own headers: (file, line, header) with paths
    relative to src, the header resolved as the compiler does (the file's folder, then src)."""
    found = []
    code_folders = set()
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(CODE):
                continue
            path = os.path.relpath(os.path.join(root, name), src)
            code_folders.add(folder_of(path))
            with open(os.path.join(src, path), encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    header = match.group(1)
                    beside = os.path.normpath(os.path.join(os.path.dirname(path), header))
                    if os.path.isfile(os.path.join(src, beside)):
                        found.append((path, number, beside))
                    elif os.path.isfile(os.path.join(src, header)):
                        found.append((path, number, os.path.normpath(header)))
    return found, code_folders


def loops(edges):
    """The strongly connected parts with more than one member (Tarjan), each sorted."""
    index = {}
    low = {}
    stack = []
    on_stack = set()
    parts = []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(edges.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            part = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                part.append(member)
                if member == node:
                    break
            if len(part) > 1:
                parts.append(sorted(part))

    sys.setrecursionlimit(10000)
    for node in sorted(edges):
        if node not in index:
            visit(node)
    return parts


def one_cycle(part, edges):
    """A path round the loop through its first member, for the message."""
    members = set(part)
    start = part[0]
    path = [start]
    seen = {start}
    while True:
        nxt = sorted(n for n in edges[path[-1]] if n in members)
        back = [n for n in nxt if n == start]
        if back and len(path) > 1:
            return path + [start]
        fresh = [n for n in nxt if n not in seen]
        if not fresh:
            # Every member is on a cycle through start: walk to one that closes it.
            return path + [nxt[0]]
        path.append(fresh[0])
        seen.add(fresh[0])


def report_loop(kind, part, edges, why, problems):
    cycle = one_cycle(part, edges)
    steps = []
    for a, b in zip(cycle, cycle[1:]):
        steps.append(f"  {a} -> {b}: {why[(a, b)]}")
    problems.append(f"include loop between {kind}: " + " -> ".join(cycle) + "\n"
                    + "\n".join(steps))


def unit_of(path):
    return os.path.splitext(path)[0]


def check_sources(src, folders, code_folders, problems):
    """Each folder with code listed, and building into its own layer's library."""
    lists = set(LIBRARY_LISTS.values()) - {None}
    for folder in sorted(code_folders):
        if folder not in folders:
            problems.append(f"src/{folder}: a folder with code that src/layers.txt does not list")
    for folder, (layer, _uses, _number) in folders.items():
        if folder not in code_folders:
            problems.append(f"src/layers.txt: {folder} has no code")
        cmake = os.path.join(src, folder, "sources.cmake")
        if folder == ".":
            continue
        if not os.path.isfile(cmake):
            problems.append(f"src/{folder}: no sources.cmake")
            continue
        with open(cmake, encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                for used in lists & set(re.findall(r"LARKPAGE_\w+_SOURCES", line)):
                    if used != LIBRARY_LISTS[layer]:
                        problems.append(f"src/{folder}/sources.cmake:{number}: a {layer} folder "
                                        f"adds to {used}")


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), ".."))
    src = os.path.join(root, "src")
    listing = os.path.join(src, "layers.txt")
    shown = "src/layers.txt"
    problems = []
    folders = read_layers(listing, problems)
    check_list(folders, shown, problems)
    includes, code_folders = read_includes(src)
    check_sources(src, folders, code_folders, problems)

    folder_edges = {}
    folder_why = {}
    unit_edges = {}
    unit_why = {}
    for path, number, header in includes:
        where = f"src/{path}:{number}"
        own, used = folder_of(path), folder_of(header)
        if own != used:
            folder_edges.setdefault(own, set()).add(used)
            folder_why.setdefault((own, used), f"{where} includes \"{header}\"")
            if own in folders and used not in folders[own][1]:
                allowed = " ".join(folders[own][1]) or "none"
                problems.append(f"{where}: includes \"{header}\": the arrow {own} -> {used} "
                                f"is not in {shown} ({own} may use: {allowed})")
        a, b = unit_of(path), unit_of(header)
        if a != b:
            unit_edges.setdefault(a, set()).add(b)
            unit_why.setdefault((a, b), f"{where} includes \"{header}\"")

    for part in loops(folder_edges):
        report_loop("folders", part, folder_edges, folder_why, problems)
    for part in loops(unit_edges):
        report_loop("files", part, unit_edges, unit_why, problems)

    if problems:
        for problem in problems:
            print(problem)
        print(f"check-layers: {len(problems)} problem(s); the allowed arrows are in {shown}")
        return 1
    print(f"check-layers: {len(includes)} includes of {len(folders)} folders keep to {shown}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
