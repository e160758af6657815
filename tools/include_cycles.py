#!/usr/bin/env python3
"""Finds circles between the modules of src/: chains in which each module's
.cpp includes the next one's header and the last one's .cpp includes the
first one's header. A module is a header and the .cpp of the same name.
Prints each circle and exits 1 when there is any; exits 0 otherwise."""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)\.h"', re.M)


def edges(src):
    graph = {}
    for cpp in src.rglob("*.cpp"):
        module = cpp.relative_to(src).with_suffix("").as_posix()
        targets = {m for m in INCLUDE.findall(cpp.read_text()) if m != module}
        graph[module] = {t for t in targets if (src / (t + ".cpp")).exists()}
    return graph


def circles(graph):
    """Tarjan's strongly connected components; each with more than one module is a circle."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    found = circles(edges(src))
    for component in found:
        print("circle:", " <-> ".join(component))
    if found:
        return 1
    print(f"no circles among the modules of {src}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
