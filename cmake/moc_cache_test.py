#!/usr/bin/env python3
"""moc_cache_test.py <moc>: checks cmake/moc_cache.py against the real moc.

Each case builds a small header tree in a folder of its own (without Qt's
headers: moc does not need them, and the suite stays quick) and runs moc
through the cache the way AUTOMOC does. moc runs behind a script that counts
its runs, so a case can tell a served entry from a fresh run.
"""

import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CACHE_SCRIPT = os.path.join(HERE, "moc_cache.py")
REAL_MOC = None

MACROS_H = """#pragma once
#define ZV_COUNT_PROPERTY Q_PROPERTY(int count READ count CONSTANT)
"""

WIDGET_H = """#pragma once
#include "macros.h"
class Widget : public QObject {
    Q_OBJECT
    ZV_COUNT_PROPERTY
    Q_PROPERTY(QString title READ title CONSTANT)
public:
    int count() const { return 0; }
    QString title() const { return {}; }
};
"""


class MocCacheTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="zv-moc-cache-")
        self.addCleanup(shutil.rmtree, self.dir, ignore_errors=True)
        self.src = os.path.join(self.dir, "src")
        self.out_dir = os.path.join(self.dir, "build", "autogen")
        self.cache = os.path.join(self.dir, "cache")
        os.makedirs(self.src)
        os.makedirs(self.out_dir)
        self.count_file = os.path.join(self.dir, "moc-runs")
        self.moc = os.path.join(self.dir, "moc")
        with open(self.moc, "w") as f:
            f.write('#!/bin/sh\n'
                    'echo run >> "%s"\n'
                    '"%s" "$@"; status=$?\n'
                    'if [ -n "$EDIT_AFTER_MOC" ]; then echo "// edited" >> "$EDIT_AFTER_MOC"; fi\n'
                    'exit $status\n' % (self.count_file, REAL_MOC))
        os.chmod(self.moc, 0o755)
        self.write("macros.h", MACROS_H)
        self.write("widget.h", WIDGET_H)
        self.output = os.path.join(self.out_dir, "moc_widget.cpp")
        self.env = dict(os.environ, ZOLVANI_MOC_CACHE_DIR=self.cache)
        self.env.pop("ZOLVANI_CCACHE", None)

    def write(self, name, text):
        path = os.path.join(self.src, name)
        with open(path, "w") as f:
            f.write(text)
        # Keep files older than the run that reads them: a file changed while
        # moc runs is never stored.
        os.utime(path, (1_000_000_000, 1_000_000_000))
        return path

    def args(self):
        return ["-DQT_CORE_LIB", "-I" + self.src, "--output-json", "--output-dep-file",
                "-o", self.output, os.path.join(self.src, "widget.h")]

    def run_cached(self, args=None, env=None):
        return subprocess.run([sys.executable, "-S", "-E", CACHE_SCRIPT, self.moc] + (args or self.args()),
                              env=env or self.env, cwd=self.dir, capture_output=True)

    def moc_runs(self):
        try:
            with open(self.count_file) as f:
                return len(f.read().split())
        except FileNotFoundError:
            return 0

    def outputs(self):
        result = {}
        for suffix in ("", ".d", ".json"):
            with open(self.output + suffix, "rb") as f:
                result[suffix] = f.read()
        return result

    def remove_outputs(self):
        for suffix in ("", ".d", ".json"):
            os.unlink(self.output + suffix)

    def plain_moc_outputs(self):
        """What moc alone writes for the current sources."""
        subprocess.run([REAL_MOC] + self.args(), check=True, cwd=self.dir, capture_output=True)
        expected = self.outputs()
        self.remove_outputs()
        return expected

    def test_second_run_is_served_byte_for_byte(self):
        expected = self.plain_moc_outputs()
        for runs in (1, 1, 1):
            result = self.run_cached()
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(self.moc_runs(), runs)
            self.assertEqual(self.outputs(), expected)
            self.remove_outputs()

    def test_changes_to_what_moc_reads_run_moc_again(self):
        cases = [
            ("a property of the header itself", "widget.h",
             WIDGET_H.replace("QString title", "QString heading"), b"heading"),
            ("a macro in an included header", "macros.h",
             MACROS_H.replace("int count READ", "int amount READ"), b"amount"),
        ]
        for what, name, changed, marker in cases:
            with self.subTest(what):
                self.write("widget.h", WIDGET_H)
                self.write("macros.h", MACROS_H)
                self.assertEqual(self.run_cached().returncode, 0)
                runs = self.moc_runs()
                self.assertEqual(self.run_cached().returncode, 0)
                self.assertEqual(self.moc_runs(), runs, "unchanged sources are served")

                self.write(name, changed)
                expected = self.plain_moc_outputs()
                self.assertIn(marker, expected[""])
                runs = self.moc_runs()
                self.assertEqual(self.run_cached().returncode, 0)
                self.assertEqual(self.moc_runs(), runs + 1, "a changed source runs moc")
                self.assertEqual(self.outputs(), expected)

    def test_switching_back_to_an_earlier_include_is_served(self):
        self.run_cached()
        first = self.outputs()
        self.write("macros.h", MACROS_H.replace("CONSTANT", "FINAL CONSTANT"))
        self.run_cached()
        self.write("macros.h", MACROS_H)
        runs = self.moc_runs()
        self.run_cached()
        self.assertEqual(self.moc_runs(), runs)
        self.assertEqual(self.outputs(), first)

    def test_a_header_edited_while_moc_runs_is_not_stored(self):
        edited = os.path.join(self.src, "macros.h")
        self.run_cached(env=dict(self.env, EDIT_AFTER_MOC=edited))
        self.assertEqual(self.moc_runs(), 1)
        # moc read the header before the edit; the next build must not take
        # that output for the edited header's.
        self.run_cached()
        self.assertEqual(self.moc_runs(), 2)
        self.run_cached()
        self.assertEqual(self.moc_runs(), 2)

    def test_a_damaged_entry_runs_moc(self):
        expected = self.plain_moc_outputs()
        self.run_cached()
        entries = [os.path.join(d, f) for d, _, files in os.walk(self.cache) for f in files
                   if f != "last-prune" and not f.endswith(".lock")]
        self.assertEqual(len(entries), 1)
        with open(entries[0], "rb") as f:
            data = f.read()
        for damaged in (b"", data[: len(data) // 2], data[:-40] + b"\0" * 40, b"garbage"):
            with self.subTest(size=len(damaged)):
                with open(entries[0], "wb") as f:
                    f.write(damaged)
                self.remove_outputs()
                runs = self.moc_runs()
                result = self.run_cached()
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(self.moc_runs(), runs + 1)
                self.assertEqual(self.outputs(), expected)

    def test_a_cache_that_cannot_be_written_still_builds(self):
        expected = self.plain_moc_outputs()
        blocker = os.path.join(self.dir, "not-a-folder")
        with open(blocker, "w"):
            pass
        env = dict(self.env, ZOLVANI_MOC_CACHE_DIR=os.path.join(blocker, "cache"))
        for runs in (1, 2):
            result = self.run_cached(env=env)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(self.moc_runs(), runs)
            self.assertEqual(self.outputs(), expected)

    def test_turned_off_with_the_compiler_cache(self):
        env = dict(self.env, ZOLVANI_CCACHE="0")
        for runs in (1, 2):
            self.assertEqual(self.run_cached(env=env).returncode, 0)
            self.assertEqual(self.moc_runs(), runs)
        self.assertFalse(os.path.exists(self.cache))

    def test_a_failing_moc_fails_and_is_not_stored(self):
        self.write("widget.h", WIDGET_H.replace("Q_PROPERTY(QString title READ title CONSTANT)",
                                                "Q_PROPERTY(int)"))
        for runs in (1, 2):
            result = self.run_cached()
            self.assertNotEqual(result.returncode, 0)
            self.assertIn(b"widget.h", result.stderr)
            self.assertEqual(self.moc_runs(), runs)

    def test_parallel_runs_of_one_header(self):
        expected = self.plain_moc_outputs()
        results = [None] * 6

        def run(i):
            results[i] = self.run_cached()

        for _ in range(2):
            runs = self.moc_runs()
            threads = [threading.Thread(target=run, args=(i,)) for i in range(len(results))]
            for t in threads:
                t.start()
            for t in threads:
                t.join()
            for result in results:
                self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(self.outputs(), expected)
        self.assertEqual(self.moc_runs(), runs, "the second round is served")

    def test_pruning_removes_the_least_recently_used(self):
        spec = importlib.util.spec_from_file_location("moc_cache", CACHE_SCRIPT)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        module.MAX_BYTES = 10_000
        os.makedirs(os.path.join(self.cache, "ab"))
        for i in range(6):
            path = os.path.join(self.cache, "ab", "entry%d" % i)
            with open(path, "wb") as f:
                f.write(b"x" * 3_000)
            os.utime(path, (1_000_000 + i, 1_000_000 + i))
        module.prune(self.cache)
        self.assertEqual(sorted(os.listdir(os.path.join(self.cache, "ab"))), ["entry4", "entry5"])
        # Not again until a while has passed.
        with open(os.path.join(self.cache, "ab", "entry9"), "wb") as f:
            f.write(b"x" * 30_000)
        module.prune(self.cache)
        self.assertIn("entry9", os.listdir(os.path.join(self.cache, "ab")))


if __name__ == "__main__":
    sys.dont_write_bytecode = True
    REAL_MOC = sys.argv.pop(1)
    unittest.main(verbosity=2)
