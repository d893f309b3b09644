#!/usr/bin/env python3
"""moc_cache.py <moc> <moc arguments...>: runs moc, or serves what it wrote before.

A fresh clone in a folder where an earlier clone was built gets its compiles
from ccache, but moc would run again over every header: a quarter of a CPU
second each. This keeps moc's output (the source, the dependency file and
the JSON description) outside the clone and copies it back when nothing moc
read has changed.

An entry is found by moc itself (path, size, time), this script, every
argument (including the output paths: moc's output includes the header by
its path relative to the output folder) and the working folder, plus the
header's content. moc also reads whatever the header includes, to learn the
macros in force; the dependency file moc writes names those files, and an
entry keeps each one's content hash. It is served only when every one of
them still hashes the same, as ccache's direct mode does. A key holds a few
such variants, so switching between two states of an included header does
not keep throwing one away.

The cache only ever saves time: anything unexpected (arguments it does not
understand, a damaged or missing entry, a folder it cannot write) runs moc
as if the cache were not there.
"""

import marshal
import os
import sys
import time
import zlib

# The cache is there to save time: the modules this imports on a hit are
# built in or small (hashlib loads OpenSSL and json loads re, a tenth of a
# second on a busy machine). marshal only builds plain data; a damaged
# entry raises and counts as a miss.
try:
    from _blake2 import blake2b
except ImportError:
    from hashlib import blake2b

MAGIC = b"zolvani-moc-cache 2\n"
VARIANTS_PER_KEY = 4
MAX_BYTES = 200 * 1024 * 1024
# Pruning walks the whole cache, so it runs at most this often, after a store.
PRUNE_INTERVAL_SECONDS = 600

# moc options whose value may follow as the next argument.
OPTIONS_WITH_VALUE = {
    "-o", "-I", "-F", "-D", "-U", "-M", "-p", "-b", "--include",
    "--dep-file-path", "--dep-file-rule-name", "--collect-json",
}


def cache_dir():
    if os.environ.get("ZOLVANI_CCACHE", "1") == "0":
        return None
    explicit = os.environ.get("ZOLVANI_MOC_CACHE_DIR")
    if explicit:
        return explicit
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "zolvani-moc")


class Plan:
    """What one moc call reads and writes, or None when it cannot be cached."""

    def __init__(self, args):
        self.output = None
        self.dep_file = None
        self.json_file = None
        inputs = []
        dep_file_path = None
        wants_dep_file = wants_json = False
        i = 0
        while i < len(args):
            arg = args[i]
            value = None
            if arg in OPTIONS_WITH_VALUE:
                if i + 1 >= len(args):
                    raise ValueError("option without value")
                value = args[i + 1]
                i += 1
            elif arg.startswith("--") and "=" in arg:
                arg, value = arg.split("=", 1)
            if arg.startswith("@") or arg == "-" or arg == "--collect-json":
                # Response files and standard input are not hashed; a JSON
                # collection reads files we do not know.
                raise ValueError("unsupported argument")
            if arg == "-o":
                self.output = value
            elif arg.startswith("-o") and value is None:
                self.output = arg[2:]
            elif arg == "--dep-file-path":
                dep_file_path = value
            elif arg == "--output-dep-file":
                wants_dep_file = True
            elif arg == "--output-json":
                wants_json = True
            elif not arg.startswith("-"):
                inputs.append(arg)
            i += 1
        if not self.output or len(inputs) != 1 or not os.path.isfile(inputs[0]):
            raise ValueError("not one input file and one output file")
        self.input = inputs[0]
        if wants_dep_file:
            self.dep_file = dep_file_path or self.output + ".d"
        if wants_json:
            self.json_file = self.output + ".json"

    def outputs(self):
        return [("output", self.output), ("dep", self.dep_file), ("json", self.json_file)]


def file_hash(path, memo):
    digest = memo.get(path)
    if digest is None:
        with open(path, "rb") as f:
            digest = blake2b(f.read(), digest_size=20).digest()
        memo[path] = digest
    return digest


def entry_key(moc, args, plan, memo):
    h = blake2b(MAGIC, digest_size=20)
    st = os.stat(moc)
    h.update(("%s\0%d\0%d\0" % (os.path.realpath(moc), st.st_size, st.st_mtime_ns)).encode())
    h.update(file_hash(os.path.abspath(__file__), memo))
    h.update(os.getcwd().encode(errors="surrogateescape") + b"\0")
    for arg in args:
        h.update(arg.encode(errors="surrogateescape") + b"\0")
    h.update(file_hash(plan.input, memo))
    return h.hexdigest()


def load_variants(path):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return []
    try:
        if not data.startswith(MAGIC):
            return []
        variants = marshal.loads(zlib.decompress(data[len(MAGIC):]))
        return [v for v in variants if isinstance(v, dict) and isinstance(v.get("deps"), list)]
    except Exception:  # damaged: counts as a miss
        return []


def variant_matches(variant, memo):
    try:
        for path, digest in variant["deps"]:
            if file_hash(path, memo) != digest:
                return False
    except (OSError, ValueError, TypeError):
        return False
    return True


def write_atomically(path, data):
    folder = os.path.dirname(path) or "."
    temp = os.path.join(folder, ".%s.%d.tmp" % (os.path.basename(path), os.getpid()))
    try:
        with open(temp, "wb") as f:
            f.write(data)
        os.replace(temp, path)
    except BaseException:
        try:
            os.unlink(temp)
        except OSError:
            pass
        raise


def serve(variant, plan):
    files = variant["files"]
    contents = []
    for name, path in plan.outputs():
        if path is None:
            continue
        data = files.get(name)
        if not isinstance(data, bytes):
            return False
        contents.append((path, data))
    for path, data in contents:
        write_atomically(path, data)
    sys.stdout.buffer.write(variant["stdout"])
    sys.stderr.buffer.write(variant["stderr"])
    return True


def parse_dep_file(text):
    """The files a Make-style dependency file names after its rule's colon."""
    text = text.replace("\\\r\n", " ").replace("\\\n", " ")
    colon = text.find(": ")
    if colon < 0:
        raise ValueError("no rule in dependency file")
    paths, current, i, body = [], [], 0, text[colon + 2:]
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body) and body[i + 1] in " #\\":
            current.append(body[i + 1])
            i += 2
            continue
        if c == "$" and body[i + 1:i + 2] == "$":
            current.append("$")
            i += 2
            continue
        if c.isspace():
            if current:
                paths.append("".join(current))
                current = []
        else:
            current.append(c)
        i += 1
    if current:
        paths.append("".join(current))
    return paths


def store(folder, entry_path, plan, started, stdout, stderr, memo):
    files = {}
    for name, path in plan.outputs():
        if path is not None:
            with open(path, "rb") as f:
                files[name] = f.read()
    deps = [plan.input]
    if plan.dep_file is not None:
        deps += parse_dep_file(files["dep"].decode(errors="surrogateescape"))
    recorded = []
    for path in dict.fromkeys(deps):
        st = os.stat(path)
        # A file changed while moc ran may not be the one moc read.
        if max(st.st_mtime, st.st_ctime) >= started:
            return
        memo.pop(path, None)
        recorded.append([path, file_hash(path, memo)])
    variant = {"deps": recorded, "files": files, "stdout": stdout, "stderr": stderr}
    variants = [variant] + [v for v in load_variants(entry_path) if v.get("deps") != recorded]
    os.makedirs(os.path.dirname(entry_path), exist_ok=True)
    payload = MAGIC + zlib.compress(marshal.dumps(variants[:VARIANTS_PER_KEY]), 6)
    write_atomically(entry_path, payload)
    prune(folder)


def prune(folder):
    stamp = os.path.join(folder, "last-prune")
    now = time.time()
    try:
        if now - os.stat(stamp).st_mtime < PRUNE_INTERVAL_SECONDS:
            return
    except OSError:
        pass
    with open(stamp, "wb"):
        pass
    entries, total = [], 0
    for sub in os.scandir(folder):
        if not sub.is_dir(follow_symlinks=False):
            continue
        for entry in os.scandir(sub.path):
            try:
                st = entry.stat(follow_symlinks=False)
            except OSError:
                continue
            entries.append((st.st_mtime, st.st_size, entry.path))
            total += st.st_size
    if total <= MAX_BYTES:
        return
    entries.sort()
    for _, size, path in entries:
        if total <= MAX_BYTES * 0.8:
            break
        try:
            os.unlink(path)
            total -= size
        except OSError:
            pass


def take_lock(entry_path):
    """Lets one run of a key at a time through; None where it cannot.

    Two runs of one header write the same files: one's store must never read
    an output the other's moc has just truncated, and keep it as the entry.
    The lock goes with the process."""
    try:
        import fcntl
        os.makedirs(os.path.dirname(entry_path), exist_ok=True)
        fd = os.open(entry_path + ".lock", os.O_RDWR | os.O_CREAT, 0o644)
        fcntl.flock(fd, fcntl.LOCK_EX)
        return fd
    except Exception:
        return None


def main():
    moc, args = sys.argv[1], sys.argv[2:]
    folder = cache_dir()
    memo = {}
    try:
        plan = Plan(args) if folder else None
        key = entry_key(moc, args, plan, memo) if plan else None
    except Exception:
        plan = key = None
    if key is None:
        os.execv(moc, [moc] + args)

    entry_path = os.path.join(folder, key[:2], key[2:])
    lock = take_lock(entry_path)  # noqa: F841 (held until the process ends)
    for variant in load_variants(entry_path):
        try:
            if variant_matches(variant, memo) and serve(variant, plan):
                try:
                    os.utime(entry_path)  # pruning removes the least recently used
                except OSError:
                    pass
                return 0
        except Exception:
            pass  # moc below writes every output again

    import subprocess
    started = time.time()
    result = subprocess.run([moc] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    sys.stdout.buffer.write(result.stdout)
    sys.stderr.buffer.write(result.stderr)
    if result.returncode == 0:
        try:
            store(folder, entry_path, plan, started, result.stdout, result.stderr, memo)
        except Exception:
            pass  # a cache that cannot be written never fails the build
    return result.returncode


if __name__ == "__main__":
    sys.exit(main())
