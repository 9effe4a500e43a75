#!/usr/bin/env python3
"""Fails when the engine's include graph has a cycle, an include points up the game's layers, or a
library's declared links and its includes differ.

From the quoted includes ("engine/gfx/Font.h") of the sources:
  - files under engine/: no header reaches itself through its includes;
  - engine parts (one library a folder): they point one way, down to base;
  - the game's layers, from the bottom: the engine and the server (which know nothing of the
    game), data/ (tables, records, inventories, formulas: it includes only data/ and the low
    engine parts base, text, platform, core and assets), the six game folders (core, backend,
    battle, pets, equipment, content), then the programs in apps/. The six game folders are one
    layer by design: the windows reach the hub and the hub opens the windows, so they may include
    each other; none of them, nor data/, includes apps/, and neither the engine nor the server
    includes a game header;
  - every library (engine_<part>, server, game_data, game_<folder>) declares in CMakeLists.txt
    exactly the libraries of ours whose headers it includes: none missing, none unused.
Usage: scripts/check_includes.py [source-root]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc")


def read_graph(root, top):
    """Maps each file under root/top (relative path) to the files under top that it includes."""
    graph = {}
    for folder, _, names in os.walk(os.path.join(root, top)):
        for name in sorted(names):
            if not name.endswith(SOURCE_EXTENSIONS):
                continue
            path = os.path.relpath(os.path.join(folder, name), root)
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                includes = INCLUDE.findall(f.read())
            graph[path] = sorted({i for i in includes if i.startswith(top + "/")})
    return graph


def cycles(graph):
    """The strongly connected components with more than one node, or a node that includes itself."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = [0]

    def visit(start):
        # Iterative Tarjan: deep include chains must not hit Python's recursion limit.
        work = [(start, iter(graph.get(start, ())))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, edges = work[-1]
            advanced = False
            for nxt in edges:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter[0]
                    counter[0] += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(graph.get(nxt, ()))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1 or node in graph.get(node, ()):
                    found.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def part_of(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 else parts[0]


def part_graph(files):
    """engine/<part>/... -> the other parts it includes, with one example include per edge."""
    graph, example = {}, {}
    for path, includes in files.items():
        a = part_of(path)
        graph.setdefault(a, set())
        for inc in includes:
            b = part_of(inc)
            if a != b:
                graph[a].add(b)
                example.setdefault((a, b), f"{path} includes {inc}")
    return {k: sorted(v) for k, v in graph.items()}, example


GAME_FOLDERS = ("core", "backend", "battle", "pets", "equipment", "content")
DATA_FOLDER = "data"


def library_of(path):
    """The library a source file belongs to (engine_gfx, server, game_pets), or None."""
    parts = path.split("/")
    if parts[0] == "engine" and len(parts) > 2:
        return "engine_" + parts[1]
    if parts[0] == "server" and len(parts) > 1:
        return "server"
    if parts[0] in GAME_FOLDERS + (DATA_FOLDER,) and len(parts) > 1:
        return "game_" + parts[0]
    return None


LOW_ENGINE_PARTS = ("base", "text", "platform", "core", "assets")


def all_includes(root, top):
    """Maps each source under root/top (relative path) to every quoted include it has."""
    found = {}
    for folder, _, names in os.walk(os.path.join(root, top)):
        for name in sorted(names):
            if name.endswith(SOURCE_EXTENSIONS):
                path = os.path.relpath(os.path.join(folder, name), root)
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    found[path] = INCLUDE.findall(f.read())
    return found


def upward(path, inc):
    """Why including inc from path points up the game's layers, or None when it does not."""
    src, dst = path.split("/")[0], inc.split("/")[0]
    game = GAME_FOLDERS + (DATA_FOLDER,)
    if src in ("engine", "server") and dst in game + ("apps",):
        return f"{src}/ knows nothing of the game"
    if src in game and dst == "apps":
        return "the game's folders never include the programs in apps/"
    if src == DATA_FOLDER and dst in game + ("engine", "server", "apps") and dst != DATA_FOLDER:
        parts = inc.split("/")
        if not (dst == "engine" and len(parts) > 2 and parts[1] in LOW_ENGINE_PARTS):
            return ("data/ includes only data/ and the low engine parts ("
                    + ", ".join("engine/" + p for p in LOW_ENGINE_PARTS) + ")")
    return None


def check_layers(root):
    """Includes that point up the game's layers."""
    problems = []
    for top in ("engine", "server", DATA_FOLDER) + GAME_FOLDERS:
        for path, includes in sorted(all_includes(root, top).items()):
            for inc in includes:
                why = upward(path, inc)
                if why:
                    problems.append(f"{path} includes {inc}: {why}")
    return problems


def declared_links(root):
    """target -> the libraries of ours it names in target_link_libraries."""
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        text = re.sub(r"#[^\n]*", "", f.read())
    links = {}
    for target, body in re.findall(r"target_link_libraries\(\s*([\w-]+)\s+([^)]*)\)", text):
        names = [w for w in body.split() if re.fullmatch(r"(engine_\w+|game_\w+|server)", w)]
        links.setdefault(target, set()).update(names)
    return links


def check_links(root):
    """Problems where a library's includes and its declared links differ."""
    used = {}
    for top in ("engine", "server", DATA_FOLDER) + GAME_FOLDERS:
        for path, _ in read_graph(root, top).items():
            lib = library_of(path)
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                includes = INCLUDE.findall(f.read())
            used.setdefault(lib, set())
            for inc in includes:
                other = library_of(inc)
                if other and other != lib and os.path.exists(os.path.join(root, inc)):
                    used[lib].add(other)
    declared = declared_links(root)
    problems = []
    for lib in sorted(used):
        have = declared.get(lib, set()) - {lib}
        for missing in sorted(used[lib] - have):
            problems.append(f"{lib} includes headers of {missing} but does not link it (CMakeLists.txt)")
        for unused in sorted(have - used[lib]):
            problems.append(f"{lib} links {unused} but includes none of its headers")
    return problems


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    files = read_graph(root, "engine")
    if not files:
        print(f"check_includes: no sources under {root}/engine", file=sys.stderr)
        return 2
    missing = sorted({i for inc in files.values() for i in inc if i not in files})
    failed = False
    for inc in missing:
        print(f"check_includes: included but missing: {inc}")
        failed = True
    for component in cycles(files):
        print("check_includes: include cycle among files: " + " -> ".join(component))
        failed = True
    parts, example = part_graph(files)
    for component in cycles(parts):
        print("check_includes: engine parts include each other: " + ", ".join(component))
        members = set(component)
        for (a, b), why in sorted(example.items()):
            if a in members and b in members:
                print(f"    {a} -> {b}: {why}")
        failed = True
    for problem in check_layers(root):
        print("check_includes: upward include: " + problem)
        failed = True
    for problem in check_links(root):
        print("check_includes: " + problem)
        failed = True
    if failed:
        return 1
    print(f"check_includes: {len(files)} files, {len(parts)} engine parts, no cycle, no upward include; "
          "links match includes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
