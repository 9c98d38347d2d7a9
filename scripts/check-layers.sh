#!/usr/bin/env bash
# check-layers.sh BUILD_DIR: fails when a library reaches a library above it, which the one-way
# dependencies forbid. Two checks:
# - symbols: a library's archive needs no symbol that only a library above it defines (lumora_core
#   nothing of video, scene, GUI or collada, video nothing of scene or GUI, scene nothing of GUI;
#   brix and memory nothing of the engine; the online client library nothing of its hub);
# - includes: a library's sources and headers include only its own headers and those of the
#   libraries it links, as the top CMakeLists.txt declares them (so no engine library includes a
#   game header, and no lower library a header of one above it).
set -euo pipefail
build=${1:-build/normal}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# needs LIBRARY PATTERN: the symbols the archive uses, does not define itself, and names by PATTERN.
needs() {
  local archive="$build/lib$1.a"
  [[ -f "$archive" ]] || { echo "layering: $archive is missing" >&2; exit 1; }
  comm -23 <(nm -C --undefined-only "$archive" | sed -E 's/^ *U //' | sort -u) \
           <(nm -C --defined-only "$archive" | sed -E 's/^[0-9a-f]+ [A-Za-z] //' | sort -u) |
    grep -E "$2" || true
}

failed=0
check() {
  local library=$1 pattern=$2 found
  found=$(needs "$library" "$pattern")
  if [[ -n "$found" ]]; then
    echo "layering: $library needs what only a library above it has:"
    echo "$found" | head -20
    failed=1
  fi
}

# needs_of LOWER UPPER: the symbols LOWER uses and does not define that UPPER defines (for
# libraries whose classes share no namespace to match on).
needs_of() {
  local lower=$1 upper=$2 found library
  for library in "$lower" "$upper"; do
    [[ -f "$build/lib$library.a" ]] || { echo "layering: $build/lib$library.a is missing" >&2; exit 1; }
  done
  found=$(comm -12 <(needs "$lower" '.' | sort -u) \
                   <(nm -C --defined-only "$build/lib$upper.a" | sed -E 's/^[0-9a-f]+ [A-Za-z] //' | sort -u))
  if [[ -n "$found" ]]; then
    echo "layering: $lower needs what only $upper, above it, has:"
    echo "$found" | head -20
    failed=1
  fi
}

check lumora_core '^lumora::(video|scene|gui|collada)::'
check lumora_video '^lumora::(scene|gui)::'
check lumora_scene '^lumora::gui::'
check brix '^(lumora|aurix|vecta)::'
check memory '^(brix|lumora|aurix|vecta)::'
needs_of tandry_client tandry

# The include check reads the libraries from the top CMakeLists.txt: each kestrane_library's DIRS
# own the files under them, the deepest folder winning; a FILES_GLOB owns the sources it matches
# and their headers (the header-only declarations beside the device's sources, such as the event
# and key-code records, are the engine's shared declarations and belong to none). A header under an
# include/ folder belongs to the library of the same path under source/. A library may include
# what it owns and what the libraries it links (and theirs) own.
#
# Includes that still point up, each with its reason. The list only shrinks: a new include that
# points up fails, and so does an entry here that no longer occurs.
known_upward='
lumora_video lumora/IDevice.h               the drivers ask the device for its file system and creation parameters
lumora_video lumora/CBrixDevice.h           the drivers register with the device that makes them
lumora_collada lumora/IDevice.h             containers reach the file system, driver and scene manager through the device
lumora_video lumora/scene/CMeshBuffer.h     the video library builds the mesh buffer; its header keeps the scene path
lumora_video lumora/scene/CAppendMeshBuffer.h  the same for the appendable mesh buffer
lumora_video lumora/scene/IBatchSegmentLookup.h  what the process buffers ask of a batch mesh, declared beside it
lumora_scene lumora/gui/IGUIFont.h          text scene nodes draw with a GUI font
lumora_scene lumora/gui/IGUIEnvironment.h   the scene manager holds the GUI environment and hands it to new managers
lumora_gui lumora/scene/IAnimatedMesh.h     the mesh viewer element shows a scene mesh
lumora_gui lumora/scene/CMeshBuffer.h       and draws its buffers
'
KNOWN_UPWARD=$known_upward python3 - "$root" <<'EOF_PY' || failed=1
import fnmatch, os, re, sys

root = sys.argv[1]
text = open(os.path.join(root, 'CMakeLists.txt')).read()
text = re.sub(r'#[^\n]*', '', text)
keys = ('DIRS', 'FILES_GLOB', 'EXCLUDE_DIRS', 'PUBLIC_INCLUDE', 'LINK')
libraries = {}
for body in re.findall(r'kestrane_library\(([^)]*)\)', text):
    words = body.split()
    entry = {k: [] for k in keys}
    key = None
    for word in words[1:]:
        if word in keys:
            key = word
        elif key:
            entry[key].append(word)
    libraries[words[0]] = entry

def below(name, seen=None):
    seen = set() if seen is None else seen
    for link in libraries[name]['LINK']:
        if link in libraries and link not in seen:
            seen.add(link)
            below(link, seen)
    return seen

folders = [(d.rstrip('/'), name) for name, entry in libraries.items() for d in entry['DIRS']]
excluded = [x.rstrip('/') + '/' for entry in libraries.values() for x in entry['EXCLUDE_DIRS']]
globbed = {}  # file -> library, for the FILES_GLOB sources and their headers
for name, entry in libraries.items():
    for pattern in entry['FILES_GLOB']:
        folder = os.path.dirname(pattern)
        names = os.listdir(os.path.join(root, folder)) if os.path.isdir(os.path.join(root, folder)) else []
        sources = [f for f in names if fnmatch.fnmatch(os.path.join(folder, f), pattern)]
        stems = {os.path.splitext(f)[0] for f in sources}
        for f in names:
            if f in sources or (f.endswith(('.h', '.hpp')) and os.path.splitext(f)[0] in stems):
                globbed[os.path.join(folder, f)] = name

def owner(path):
    for candidate in (path, path.replace('/include/', '/source/', 1)):
        if candidate in globbed:
            return globbed[candidate]
        best = None
        for folder, name in folders:
            if candidate.startswith(folder + '/') and (best is None or len(folder) > len(best[0])):
                best = (folder, name)
        if best and not any(candidate.startswith(x) for x in excluded):
            return best[1]
    return None

include_roots = []
for entry in libraries.values():
    for d in entry['PUBLIC_INCLUDE']:
        if d not in include_roots:
            include_roots.append(d)

def resolve(including, included, quoted):
    first = [os.path.dirname(including)] if quoted else []
    for folder in first + include_roots:
        candidate = os.path.normpath(os.path.join(folder, included))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None  # a system header, or one the build generates

known = {}
for line in os.environ.get('KNOWN_UPWARD', '').splitlines():
    words = line.split()
    if len(words) >= 2:
        known[(words[0], words[1])] = 0

include_line = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
suffixes = ('.h', '.hpp', '.inl', '.c', '.cpp', '.cc')
tops = sorted({folder for folder, _ in folders} | {os.path.dirname(f) for f in globbed} | set(include_roots))
found = []
seen = set()
for top in tops:
    for folder, _, files in os.walk(os.path.join(root, top)):
        for f in files:
            path = os.path.relpath(os.path.join(folder, f), root)
            if not f.endswith(suffixes) or path in seen:
                continue
            seen.add(path)
            library = owner(path)
            if library is None:
                continue
            allowed = below(library) | {library}
            with open(os.path.join(root, path), errors='replace') as source:
                for number, line in enumerate(source, 1):
                    m = include_line.match(line)
                    if not m:
                        continue
                    target = resolve(path, m.group(2), m.group(1) == '"')
                    target_library = owner(target) if target else None
                    if target_library is None or target_library in allowed:
                        continue
                    if (library, m.group(2)) in known:
                        known[(library, m.group(2))] += 1
                        continue
                    found.append(f'{path}:{number}: {library} includes {m.group(2)} of {target_library}')
stale = [f'{library} {header}' for (library, header), count in known.items() if count == 0]
if found:
    print('layering: a library includes a header of a library it does not build on:')
    print('\n'.join(found))
if stale:
    print('layering: these upward includes are gone; take them off the known list in check-layers.sh:')
    print('\n'.join(stale))
sys.exit(1 if found or stale else 0)
EOF_PY

# The game's folders keep an order of their own (scripts/game-layers.txt, lowest first): a folder
# of sources/ includes only the game headers of its own layer and the layers below. The includes
# that still point up are listed in scripts/game-upward-includes.txt, each under its reason; that
# list only shrinks: a new upward include fails, and so does an entry that no longer occurs.
python3 - "$root" <<'EOF_GAME' || failed=1
import os, re, sys

root = sys.argv[1]
layers_file = os.path.join(root, 'scripts/game-layers.txt')
known_file = os.path.join(root, 'scripts/game-upward-includes.txt')
level = {}
layer = 0
for line in open(layers_file):
    folders = line.split('#', 1)[0].split()
    for folder in folders:
        level[folder] = layer
    layer += 1 if folders else 0
known = {}
reason = None
problems = []
for number, line in enumerate(open(known_file), 1):
    line = line.strip()
    if not line or line.startswith('#'):
        continue
    if line.startswith('['):
        reason = line
        continue
    words = line.split()
    if len(words) != 2 or reason is None:
        problems.append(f'{known_file}:{number}: an entry is "FOLDER HEADER" under a [reason] line')
        continue
    known[(words[0], words[1])] = 0

def folder_of(path):
    best = None
    for folder in level:
        if path.startswith('sources/' + folder + '/') and (best is None or len(folder) > len(best)):
            best = folder
    return best

include_line = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
found = []
for top, _, files in os.walk(os.path.join(root, 'sources')):
    for name in sorted(files):
        if not name.endswith(('.h', '.hpp', '.inl', '.c', '.cpp', '.cc')):
            continue
        path = os.path.relpath(os.path.join(top, name), root)
        folder = folder_of(path)
        if folder is None:
            problems.append(f'{path}: its folder has no layer in scripts/game-layers.txt')
            continue
        with open(os.path.join(root, path), errors='replace') as source:
            for number, line in enumerate(source, 1):
                m = include_line.match(line)
                if not m:
                    continue
                header = m.group(1)
                if not os.path.isfile(os.path.join(root, 'sources', header)):
                    continue  # a library's header, or one beside the includer
                target = folder_of('sources/' + header)
                if target is None or level[target] <= level[folder]:
                    continue
                if (folder, header) in known:
                    known[(folder, header)] += 1
                    continue
                found.append(f'{path}:{number}: {folder} includes {header} of {target}, a layer above it\n'
                             f'  (entry: {folder} {header})')
stale = [f'{folder} {header}' for (folder, header), count in known.items() if count == 0]
if problems:
    print('layering: ' + '\n'.join(problems))
if found:
    print('layering: a game folder includes a header of a folder above it:')
    print('\n'.join(found))
if stale:
    print('layering: these upward includes of the game are gone; take them off scripts/game-upward-includes.txt:')
    print('\n'.join(stale))
sys.exit(1 if problems or found or stale else 0)
EOF_GAME

[[ $failed -eq 0 ]] && echo "layering: every library needs and includes only the ones below it, and so does every game folder"
exit $failed
