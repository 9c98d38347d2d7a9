#!/usr/bin/env python3
"""check-headers.py BUILD_DIR [JOBS]: compiles every header of the tree on its own (syntax only),
with the flags of the target whose sources sit nearest to it, so a header that leans on what its
includer happened to include first fails here even though the unity batches hide it. Prints each
header that does not compile with the compiler's first lines and exits non-zero."""

import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = ["lib", "platform", "sources", "apps", "tools", "tests", "bench"]
# Compiler runs that only check syntax need neither outputs nor dependency files.
DROP_WITH_VALUE = {"-o", "-MT", "-MF", "-c", "-include"}
DROP = {"-MD", "-MMD", "-Winvalid-pch"}


def target_of(command):
    match = re.search(r" -o \S*CMakeFiles/([^/ ]+)\.dir/", command)
    return match.group(1) if match else None


def sources_of(entry):
    """The sources one compile command builds: a unity batch names its sources as includes."""
    path = entry["file"]
    if "/Unity/unity_" not in path:
        return [path]
    with open(path, encoding="utf-8") as batch:
        return re.findall(r'^#include "([^"]+)"', batch.read(), re.M)


def check_flags(command):
    words = shlex.split(command)
    flags = [words[0] if not words[0].endswith("ccache") else words[1]]
    skip = False
    for word in words[1 if flags[0] == words[0] else 2:]:
        if skip:
            skip = False
            continue
        if word in DROP_WITH_VALUE:
            skip = True
            continue
        if word in DROP or word.endswith((".cpp", ".cxx", ".c")):
            continue
        flags.append(word)
    return flags


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/normal")
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count()
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        commands = json.load(f)

    flags_of = {}   # target -> compiler and flags of one of its C++ sources
    beneath = {}    # folder -> {target: how many of its sources lie in or below the folder}
    for entry in commands:
        target = target_of(entry["command"])
        if target is None or entry["file"].endswith(".c"):
            continue
        flags_of.setdefault(target, check_flags(entry["command"]))
        for source in sources_of(entry):
            folder = os.path.dirname(os.path.abspath(source))
            while folder.startswith(ROOT):
                counts = beneath.setdefault(folder, {})
                counts[target] = counts.get(target, 0) + 1
                folder = os.path.dirname(folder)

    compiled_by = {}  # source path without its ending -> targets that compile it
    for entry in commands:
        target = target_of(entry["command"])
        if target is None:
            continue
        for source in sources_of(entry):
            stem = os.path.splitext(os.path.abspath(source))[0]
            compiled_by.setdefault(stem, set()).add(target)

    def candidates(header):
        """The targets to try, best first: those compiling the header's own source, then the targets
        of the nearest folder above it that has sources, most sources first. A folder shared by
        several targets (the test fixtures and the writers) holds headers of each."""
        first = sorted(compiled_by.get(os.path.splitext(header)[0], ()))
        folder = os.path.dirname(header)
        while folder.startswith(ROOT + "/"):
            if folder in beneath:
                counts = beneath[folder]
                rest = [t for t in sorted(counts, key=lambda t: (-counts[t], t)) if t not in first]
                return first + rest
            folder = os.path.dirname(folder)
        return first

    headers = []
    for top in FOLDERS:
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            headers += [os.path.join(folder, f) for f in files if f.endswith((".h", ".hpp"))]
    headers.sort()

    def compile_alone(header, target):
        # Included from a one-line source, as a user of the header would.
        command = flags_of[target] + ["-fsyntax-only", "-x", "c++", "-"]
        run = subprocess.run(command, cwd=build, input='#include "%s"\n' % header, capture_output=True, text=True)
        return run.stderr if run.returncode != 0 or run.stderr else None

    def check(header):
        targets = [t for t in candidates(header) if t in flags_of]
        if not targets:
            return header, "no target of this build compiles its folder"
        problem = None
        for target in targets:
            problem = compile_alone(header, target)
            if problem is None:
                return header, None
            if target in compiled_by.get(os.path.splitext(header)[0], ()):
                break  # its own source's flags are the ones that count
        return header, problem

    failed = 0
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for header, problem in pool.map(check, headers):
            if problem:
                failed += 1
                print("headers: %s does not compile on its own:" % os.path.relpath(header, ROOT))
                print("\n".join(problem.splitlines()[:8]))
    if failed:
        print("headers: %d of %d headers do not compile on their own" % (failed, len(headers)))
        return 1
    print("headers: all %d headers compile on their own" % len(headers))
    return 0


if __name__ == "__main__":
    sys.exit(main())
