#!/usr/bin/env python3
"""Runs scripts/run-demo as a reader of the README does, offscreen, from a
scratch copy of the tree whose build/bin is this build's (the build step has
nothing left to do), and ends it the two ways the README gives: halvanex
ends, or Ctrl+C. Each time the demo must end with halvanex, say so, take the
demo host and the map server with it, and leave nothing of its own in the
temporary folder, /tmp or /dev/shm.

    run-demo-ending.py BUILD_DIR SOURCE_DIR
"""
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ENDED = "run-demo: halvanex ended; the demo is over."


def session_processes(sid):
    """{pid: command name} of the live processes of that session."""
    found = {}
    for stat in glob.glob("/proc/[0-9]*/stat"):
        try:
            text = open(stat).read()
        except OSError:
            continue
        name = text[text.index("(") + 1:text.rindex(")")]
        fields = text[text.rindex(")") + 2:].split()
        if fields[0] != "Z" and int(fields[3]) == sid:
            found[int(stat.split("/")[2])] = name
    return found


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


def scratch_tree(work, build, source):
    top = os.path.join(work, "top")
    os.makedirs(os.path.join(top, "scripts"))
    os.makedirs(os.path.join(top, "build"))
    shutil.copy2(os.path.join(source, "scripts", "run-demo"), os.path.join(top, "scripts"))
    with open(os.path.join(top, "scripts", "build"), "w") as stub:
        stub.write("#!/usr/bin/env bash\n# This tree's build/bin is built already.\n")
    os.chmod(os.path.join(top, "scripts", "build"), 0o755)
    os.symlink(os.path.join(source, "tools"), os.path.join(top, "tools"))
    os.symlink(os.path.join(build, "bin"), os.path.join(top, "build", "bin"))
    return top


def leftovers(scope, temp):
    """What the run left in its scope or its temporary folder."""
    left = glob.glob(f"/dev/shm/*.{scope}.*") + glob.glob(f"/tmp/*{scope}*")
    left += [os.path.join(temp, name) for name in os.listdir(temp)]
    return left


def run_case(name, end, build, source):
    failures = []
    scope = f"rundemo{os.getpid()}{name.replace(' ', '')}"
    work = tempfile.mkdtemp()
    try:
        top = scratch_tree(work, build, source)
        temp = os.path.join(work, "tmp")
        for d in ("home", "runtime", "tmp"):
            os.makedirs(os.path.join(work, d), mode=0o700)
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(HOME=os.path.join(work, "home"),
                   XDG_RUNTIME_DIR=os.path.join(work, "runtime"),
                   TMPDIR=temp,
                   BRINDLEPAX_SHARED_SCOPE=scope,
                   BRINDLEPAX_CONFIG_DIR=os.path.join(work, "etc"),
                   QT_QPA_PLATFORM="offscreen")
        output = open(os.path.join(work, "output.txt"), "w+b")
        demo = subprocess.Popen(["scripts/run-demo"], cwd=top, env=env, stdout=output,
                                stderr=subprocess.STDOUT, start_new_session=True)
        sent = os.path.join(top, "build", "demo", "sent.bin")
        try:
            # halvanex logged in and the host's menu is up: the client has
            # sent the login name and the password.
            logged_in = wait_for(lambda: os.path.isfile(sent) and b"demo" in open(sent, "rb").read(), 20)
            running = session_processes(demo.pid)
            if not logged_in:
                failures.append(f"{name}: halvanex did not log in")
            for program in ("halvanex", "mapserver", "python3"):
                if program not in running.values():
                    failures.append(f"{name}: {program} was not running: {running}")
            end(demo, running)
            status = demo.wait(timeout=15)
        except subprocess.TimeoutExpired:
            status = None
            failures.append(f"{name}: run-demo did not end")
        finally:
            for pid in session_processes(demo.pid):
                failures.append(f"{name}: process {pid} stayed")
                os.kill(pid, signal.SIGKILL)
            if demo.poll() is None:
                demo.kill()
                demo.wait()
        output.seek(0)
        text = output.read().decode(errors="replace")
        print(f"--- {name}: exit {status}\n{text}")
        if status is not None and status != 0:
            failures.append(f"{name}: run-demo exited {status}")
        if not text.rstrip().endswith(ENDED):
            failures.append(f"{name}: run-demo did not end with {ENDED!r}")
        left = leftovers(scope, temp)
        if left:
            failures.append(f"{name}: left behind {left}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
        for leftover in glob.glob(f"/dev/shm/*.{scope}.*") + glob.glob(f"/tmp/*{scope}*"):
            os.remove(leftover)
    return failures


def end_halvanex(demo, running):
    """The user leaves halvanex; the session manager asks it to end."""
    for pid, program in running.items():
        if program == "halvanex":
            os.kill(pid, signal.SIGTERM)


def press_ctrl_c(demo, running):
    """Ctrl+C in the terminal that runs the demo."""
    os.killpg(demo.pid, signal.SIGINT)


def main():
    build, source = sys.argv[1], sys.argv[2]
    failures = []
    for name, end in (("halvanex ends", end_halvanex), ("Ctrl+C", press_ctrl_c)):
        failures += run_case(name, end, build, source)
    if failures:
        sys.exit("FAIL: " + "; ".join(failures))


main()
