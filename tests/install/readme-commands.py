#!/usr/bin/env python3
"""Runs the README's checked code blocks (a ```sh block right after the line
"<!-- checked -->") as a reader would, each in a fresh bash from the top of a
scratch copy of the tree (whose build/bin is this build's), with the built
programs on the PATH. Every block must exit 0 and leave what it promises.
The one liberty taken: the fixed port 2004 of the examples becomes a free
port, so that the test never depends on a port being unused.

    readme-commands.py BUILD_DIR SOURCE_DIR
"""
import glob
import os
import shutil
import socket
import subprocess
import sys
import tempfile


def checked_blocks(readme):
    lines = open(readme, encoding="utf-8").read().split("\n")
    blocks = []
    for i, line in enumerate(lines):
        if line.strip() != "<!-- checked -->":
            continue
        if lines[i + 1].strip() != "```sh":
            sys.exit(f"README line {i + 2}: a checked block must be a ```sh block")
        end = lines.index("```", i + 2)
        blocks.append((i + 3, "\n".join(lines[i + 2:end])))
    return blocks


def ini_entries(text):
    """{(section, key): value} of an INI text, comments left out."""
    entries, section = {}, None
    for line in text.split("\n"):
        line = line.strip()
        if not line or line.startswith(";"):
            continue
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1]
        else:
            key, _, value = line.partition("=")
            entries[(section, key)] = value
    return entries


def ini_blocks(readme):
    """The README's ```ini blocks, as (line, text)."""
    lines = open(readme, encoding="utf-8").read().split("\n")
    return [(i + 2, "\n".join(lines[i + 1:lines.index("```", i + 1)]))
            for i, line in enumerate(lines) if line.strip() == "```ini"]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.2", 0))
        return s.getsockname()[1]


def main():
    build, source = sys.argv[1], sys.argv[2]
    blocks = checked_blocks(os.path.join(source, "README.md"))
    if not blocks:
        sys.exit("the README has no checked blocks")
    # The README's halvane.ini examples are the installed example's.
    example = ini_entries(open(os.path.join(source, "dist", "etc", "halvane.ini.example"),
                               encoding="utf-8").read())
    failures = []
    for line, text in ini_blocks(os.path.join(source, "README.md")):
        for entry, value in ini_entries(text).items():
            if example.get(entry) != value:
                failures.append(f"README line {line}: {entry} = {value!r} is not the example's")
    scope = f"readme{os.getpid()}"
    work = tempfile.mkdtemp()
    try:
        top = os.path.join(work, "top")
        os.makedirs(os.path.join(top, "build"))
        os.symlink(os.path.join(build, "bin"), os.path.join(top, "build", "bin"))
        for d in ("home", "runtime"):
            os.makedirs(os.path.join(work, d), mode=0o700)
        env = dict(os.environ,
                   PATH=os.path.join(build, "bin") + os.pathsep + os.environ["PATH"],
                   HOME=os.path.join(work, "home"),
                   XDG_RUNTIME_DIR=os.path.join(work, "runtime"),
                   TMPDIR=work,
                   BRINDLEPAX_SHARED_SCOPE=scope,
                   BRINDLEPAX_CONFIG_DIR=os.path.join(work, "etc"),
                   QT_QPA_PLATFORM="offscreen")
        for line, block in blocks:
            script = ("set -e\ntrap 'rc=$?; jobs -p | xargs -r kill; wait; exit $rc' EXIT\n"
                      + block.replace("2004", str(free_port())) + "\n")
            run = subprocess.run(["bash", "-c", script], cwd=top, env=env, timeout=120,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            output = run.stdout.decode(errors="replace")
            print(f"--- README line {line}, exit {run.returncode}\n{block}\n{output}")
            if run.returncode != 0:
                failures.append(f"README line {line}: exit {run.returncode}")
        expected = {
            "halvane.ini": "[Session Ward4B]\n",
            "build/wardmaps/out/maps/clinical/menu": None,
            "build/editdemo/halvane.ini": "EditorServer=127.0.0.2\n",
        }
        for path, text in expected.items():
            full = os.path.join(top, path)
            if not os.path.isfile(full):
                failures.append(f"{path} was not written")
            elif text and text not in open(full, encoding="latin-1").read():
                failures.append(f"{path} lacks {text!r}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
        for leftover in glob.glob(f"/dev/shm/*.{scope}.*"):
            os.remove(leftover)
    if failures:
        sys.exit("FAIL: " + "; ".join(failures))
    print(f"{len(blocks)} README blocks ran as written")


main()
