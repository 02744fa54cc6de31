#!/usr/bin/env python3
"""Runs Polykurv's Windows programs under Wine, for CTest, run.sh and the benchmarks.

  wine.py run PROGRAM.exe [ARGS...]   runs a program (CTest's cross-compiling emulator)
  wine.py prefix PREFIX win32|win64   makes the prefix if it is not there
  wine.py start PREFIX win32|win64    makes the prefix if needed and starts its server
  wine.py stop PREFIX                 ends the prefix's server and every program in it
  wine.py mode win32|win64            prints how programs run: native, emulated or slow

`run` uses $POLYKURV_WINEPREFIX, else the folder "wineprefix" of the build
folder that holds the program, and the architecture of the program's PE
header.  Every prefix is a copy of one base prefix per architecture
($POLYKURV_WINE_BASE/ARCH, else build/wine-base/ARCH), booted once, which
makes copies quick where booting takes many minutes.  With
POLYKURV_WINE_MANAGED=N Wine draws the windows' frames itself.

Wine's 64-bit loader runs natively.  The 32-bit one runs natively where the
kernel runs 32-bit programs, and otherwise (or with POLYKURV_WINE_EMULATE=1,
so that any machine can test that path) in a user namespace whose own
binfmt_misc hands 32-bit programs to qemu-i386 (Linux 6.7 or later); the
prefix's server holds that namespace and every later program joins it.
"""
import fcntl
import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
# Emulated Wine has been seen to stall while booting a prefix, writing
# nothing for half an hour; a normal boot writes something every two minutes
# or so.  After this long without a write a boot begins again.
STALL_SECONDS = int(os.environ.get("POLYKURV_WINE_STALL_SECONDS", "480"))
ATTEMPTS = 3
# The prefix records this file's time, and Wine updates a prefix whose
# record differs.
WINE_INF = Path("/usr/share/wine/wine.inf")
SHARED_SUFFIXES = {".dll", ".exe", ".drv", ".nls", ".ocx", ".sys", ".acm", ".msstyles", ".cpl", ".tlb", ".ax"}
FONTS_REG = r"""REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Courier New"="Liberation Mono"
"MS Sans Serif"="Liberation Sans"
"""
# For whatever may start a server or services that outlive the call: they
# must hold no caller's pipe open (CTest waits for a test's pipes to close).
QUIET = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
UNMANAGED_REG = 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\n"Managed"="N"\n'
QEMU_RULE = (r":polykurv-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00"
             r":\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:{qemu}:POCF")
# Makes the outer namespace (root there) hand i386 programs to qemu-i386, then
# gives the user back its own ids in an inner one: Wine insists on owning its
# prefix and its server's folder.
NAMESPACE_SCRIPT = """
if ! mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null ||
   ! printf '%s' "$1" >/proc/sys/fs/binfmt_misc/register; then
  echo "wine: no user namespace may hand 32-bit programs to qemu-i386 here (Linux 6.7 or later)" >&2
  exit 1
fi
uid=$2 gid=$3
shift 3
exec unshare --user --map-user="$uid" --map-group="$gid" -- "$@"
"""


def fail(message):
    sys.exit(f"wine: {message}")


class Prefix:
    def __init__(self, path, arch):
        self.path = Path(path).absolute()
        self.arch = arch
        self.loader = "/usr/lib/wine/wine64" if arch == "win64" else "wine"
        self.run_dir = Path(f"{self.path}.run")
        self.holder_file = self.run_dir / "namespace-holder"
        self.env = dict(os.environ, WINEPREFIX=str(self.path), WINEARCH=arch, WINEDEBUG="-all",
                        # No Mono or Gecko installer dialogs, no menu entries.
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
                        XDG_RUNTIME_DIR=str(self.run_dir))

    def prepare(self):
        # A private runtime folder: nothing meets a desktop session's sockets.
        self.run_dir.mkdir(parents=True, exist_ok=True)
        self.run_dir.chmod(0o700)

    # --- how programs run ---------------------------------------------------
    def emulated(self):
        if self.arch == "win64" or os.environ.get("POLYKURV_WINE_IN_NAMESPACE") == "1":
            return False
        if os.environ.get("POLYKURV_WINE_EMULATE") == "1":
            return True
        return subprocess.run([self.loader, "--version"], capture_output=True).returncode != 0

    def mode(self):
        if not self.emulated():
            return "native"
        # QEMU before 8.1 spends a minute or two in every Wine process's start.
        qemu = subprocess.run(["qemu-i386", "--version"], capture_output=True, text=True).stdout.split()
        version = tuple(int(n) for n in qemu[2].split(".")[:2]) if len(qemu) > 2 else (0, 0)
        return "slow" if version < (8, 1) else "emulated"

    def holder(self):
        """The pid of the server that holds the emulating namespace, if it lives."""
        try:
            pid, start = self.holder_file.read_text().split()
            if Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[19] == start:
                return int(pid)
        except (OSError, ValueError, IndexError):
            pass
        return None

    def command(self, argv, own_namespace=False):
        """`argv` as it runs for this prefix: natively, in the server's
        namespace, or in a namespace of its own (with a PID namespace, so that
        whatever it leaves ends with it)."""
        if not self.emulated():
            return argv
        holder = None if own_namespace else self.holder()
        if holder:
            return ["nsenter", f"--target={holder}", "--user", "--preserve-credentials", "--",
                    "env", "POLYKURV_WINE_IN_NAMESPACE=1", *argv]
        qemu = shutil.which("qemu-i386") or fail("no qemu-i386 for the 32-bit programs: run scripts/setup.sh windows")
        pid = ["--pid", "--fork", "--kill-child", "--mount-proc"] if own_namespace else []
        return ["unshare", "--user", "--map-root-user", "--mount", *pid, "sh", "-c", NAMESPACE_SCRIPT, "sh",
                QEMU_RULE.format(qemu=qemu), str(os.getuid()), str(os.getgid()),
                "env", "POLYKURV_WINE_IN_NAMESPACE=1", *argv]

    def wine(self, *args, **kwargs):
        return subprocess.run(self.command([self.loader, *args]), env=self.env, **kwargs)

    # --- the prefix -----------------------------------------------------------
    def ensure(self):
        """Makes the prefix once, as a copy of the base; a lock makes other
        callers wait (several boots racing on one prefix corrupt it)."""
        self.prepare()
        ready = self.path / ".polykurv-ready"
        if ready.exists() and self.current():
            return
        base = Prefix(Path(os.environ.get("POLYKURV_WINE_BASE", ROOT / "build/wine-base")) / self.arch, self.arch)
        base.prepare()
        with locked(f"{base.path}.lock"):
            if not ((base.path / ".polykurv-ready").exists() and base.current()):
                base.boot()
        with locked(f"{self.path}.lock"):
            if ready.exists() and self.current():
                return
            afresh(self.path)
            shutil.copytree(base.path, self.path, symlinks=True, dirs_exist_ok=True, copy_function=share_or_copy)
            (self.path / ".polykurv-ready").unlink()
            # Without a window manager's frame the main window opens maximised.
            if os.environ.get("POLYKURV_WINE_MANAGED") == "N":
                self.retry(lambda: self.import_reg(UNMANAGED_REG, "unmanaged", '"Managed"="N"'))
            ready.touch()

    def current(self):
        """False once Wine is newer than the prefix, which it would then
        update in place, in files that its copies share with it."""
        try:
            made = (self.path / ".update-timestamp").read_text().split()[0]
        except (OSError, IndexError):
            return True
        return not WINE_INF.exists() or made == str(int(WINE_INF.stat().st_mtime))

    def boot(self):
        def attempt():
            afresh(self.path)
            booted = self.run_quietly("wineboot.exe", "--init")
            if not (booted and (self.path / "system.reg").exists() and (self.path / "drive_c/windows/Fonts").is_dir()):
                print(f"wine: wineboot left no complete prefix in {self.path}", file=sys.stderr)
                return False
            # The program's fonts by their Windows names, as the metric-compatible
            # Liberation fonts, so that the layout matches the Linux build.
            if not self.import_reg(FONTS_REG, "fonts", '"MS Sans Serif"="Liberation Sans"'):
                return False
            # Wine draws its caption buttons' symbols with Marlett, which
            # Debian keeps where Wine does not look for fonts.
            (self.path / "drive_c/windows/Fonts/marlett.ttf").symlink_to("/usr/share/wine/fonts/marlett.ttf")
            return True
        self.retry(attempt)
        (self.path / ".polykurv-ready").touch()

    def retry(self, attempt):
        for number in range(1, ATTEMPTS + 1):
            if attempt():
                return
            print(f"wine: {self.path}: attempt {number} of {ATTEMPTS} failed", file=sys.stderr)
        fail(f"could not make {self.path}")

    def import_reg(self, text, name, line):
        reg = self.path / f"polykurv-{name}.reg"
        reg.write_text(text)
        if self.run_quietly("regedit.exe", "/S", str(reg)) and line in (self.path / "user.reg").read_text():
            return True
        print(f"wine: regedit did not import {reg}", file=sys.stderr)
        return False

    def run_quietly(self, *args):
        """Runs a Wine program without a display and waits until its server
        has ended: wineboot hands work to other processes and may return long
        before they are done.  They all run in a process group (and, emulated,
        a PID namespace) of their own, ended at once if nothing is written to
        the prefix for STALL_SECONDS.  The exit status says nothing: emulated,
        a program that did its work may still end with a signal."""
        script = '"$@" >/dev/null 2>&1; wineserver -w >/dev/null 2>&1'
        env = {k: v for k, v in self.env.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        job = subprocess.Popen(self.command(["sh", "-c", script, "sh", self.loader, *args], own_namespace=True),
                               env=env, start_new_session=True, **QUIET)
        newest, written = None, time.monotonic()
        while job.poll() is None:
            time.sleep(5)
            now = newest_write(self.path)
            if now != newest:
                newest, written = now, time.monotonic()
            elif time.monotonic() - written >= STALL_SECONDS:
                print(f"wine: nothing written to {self.path} for {STALL_SECONDS} s by {args[0]}; ending it",
                      file=sys.stderr)
                subprocess.run(["wineserver", "-k"], env=self.env, **QUIET)
                os.killpg(job.pid, 9)
                job.wait()
                return False
        return True

    # --- the server -------------------------------------------------------------
    def start(self):
        """Starts a persistent server and boots Wine's services once, so that
        each program need not (1.5 s natively, a minute emulated).  Emulated,
        the server holds the namespace.  It ends by itself ten minutes after
        its last program, should nobody stop it."""
        self.ensure()
        with locked(self.run_dir / "server.lock"):
            if not self.emulated():
                subprocess.run(["wineserver", "-p600"], env=self.env, **QUIET)
            elif self.holder():
                return
            else:
                # A session of its own: CTest may kill a test's process group.
                server = subprocess.Popen(self.command(["wineserver", "-f", "-p600"]), env=self.env,
                                          start_new_session=True, **QUIET)
                start = Path(f"/proc/{server.pid}/stat").read_text().rsplit(")", 1)[1].split()[19]
                self.holder_file.write_text(f"{server.pid} {start}\n")
                # Its socket appears in its working folder once it listens.
                socket = Path(f"/proc/{server.pid}/cwd/socket")
                for _ in range(600):
                    if socket.is_socket() or server.poll() is not None:
                        break
                    time.sleep(0.1)
                if not socket.is_socket():
                    fail(f"the wine server for {self.path} did not start")
            env = {k: v for k, v in self.env.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
            subprocess.run(self.command([self.loader, "cmd.exe", "/c", "exit"]), env=env, **QUIET)

    def stop(self):
        for option in ("-k", "-w"):
            subprocess.run(["wineserver", option], env=self.env, timeout=120, **QUIET)


class locked:
    def __init__(self, path):
        self.file = open(path, "w")

    def __enter__(self):
        fcntl.flock(self.file, fcntl.LOCK_EX)

    def __exit__(self, *exc):
        self.file.close()


def share_or_copy(source, target):
    """Wine's own programs and libraries, nearly all of a prefix's size, are
    the same in every copy and written only while a prefix is made: the
    copies share them with the base.  Whatever programs change (the
    registry, the users' and programs' folders) is copied."""
    if Path(source).suffix.lower() in SHARED_SUFFIXES and "/drive_c/windows/" in source:
        try:
            return os.link(source, target)
        except OSError:
            pass  # another file system
    shutil.copy2(source, target)


def afresh(path):
    """Empties a folder that a previous attempt began, or refuses a foreign one."""
    path.mkdir(parents=True, exist_ok=True)
    if (path / ".polykurv-started").exists():
        shutil.rmtree(path)
        path.mkdir()
    elif any(path.iterdir()):
        fail(f"{path} is not empty and not a prefix made here")
    (path / ".polykurv-started").touch()


def newest_write(folder):
    newest = 0
    for path in folder.rglob("*"):
        try:
            newest = max(newest, path.lstat().st_mtime)
        except OSError:
            pass  # gone while we looked
    return newest


def program_arch(exe):
    with open(exe, "rb") as f:
        header = f.read(4096)
    pe = int.from_bytes(header[60:64], "little")
    return "win64" if header[pe + 4:pe + 6] == b"\x64\x86" else "win32"


def main(argv):
    if len(argv) >= 2 and argv[0] == "run":
        exe = Path(argv[1]).absolute()
        prefix = os.environ.get("POLYKURV_WINEPREFIX")
        if not prefix:
            build = next((d for d in exe.parents if (d / "CMakeCache.txt").exists()), None)
            prefix = build / "wineprefix" if build else fail(f"{exe} is in no build folder; set POLYKURV_WINEPREFIX")
        p = Prefix(prefix, program_arch(exe))
        if p.emulated():
            p.start()
        else:
            p.ensure()
        command = p.command([p.loader, *argv[1:]])
        os.execvpe(command[0], command, p.env)
    elif len(argv) == 3 and argv[0] in ("prefix", "start") and argv[2] in ("win32", "win64"):
        p = Prefix(argv[1], argv[2])
        p.ensure() if argv[0] == "prefix" else p.start()
    elif len(argv) == 2 and argv[0] == "stop":
        Prefix(argv[1], "win32").stop()
    elif len(argv) == 2 and argv[0] == "mode" and argv[1] in ("win32", "win64"):
        print(Prefix(ROOT / "build/wine-base" / argv[1], argv[1]).mode())
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
