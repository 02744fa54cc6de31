#!/usr/bin/env python3
"""Installs Polykurv's MSI under Wine with msiexec, silently as a school's IT
does, and checks what it leaves, for CTest (tests/package/CMakeLists.txt):

  check-msi.py install MSI PREFIX ARCH     installs it into a fresh prefix, checks the
                                           files, the shortcut and the uninstall entry;
                                           installing it again changes nothing
  check-msi.py uninstall MSI PREFIX ARCH   uninstalls it: nothing is left behind
  check-msi.py upgrade PREFIX ARCH OLDER CURRENT NEWER
                                           a newer release replaces an older one, an
                                           older one does not replace a newer one

The prefix is scripts/wine.py's, with its server started by the fixture.
"""
import hashlib
import re
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
import wine  # noqa: E402

UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
PRODUCTS = r"HKLM\Software\Classes\Installer\Products"
PUBLISHER = "The Polykurv developers"
HOMEPAGE = "https://github.com/polykurv/polykurv"
FILES = ["LICENSE.txt", "LIESMICH.txt", "Polykurv.exe"]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print(f"FAIL: {message}", file=sys.stderr)
    return condition


class Installer:
    def __init__(self, prefix, arch):
        self.prefix = wine.Prefix(prefix, arch)
        self.drive = self.prefix.path / "drive_c"
        self.logs = self.prefix.path.parent

    def msiexec(self, action, msi, log_name):
        """Runs msiexec silently with a verbose log; returns its exit status and the log."""
        log = self.logs / f"{log_name}.log"
        log.unlink(missing_ok=True)
        result = self.prefix.wine("msiexec", action, str(Path(msi).absolute()), "/qn", "/l*v", str(log),
                                  capture_output=True, text=True, timeout=600)
        # msiexec writes its log in UTF-16 where it can.
        raw = log.read_bytes() if log.exists() else b""
        text = raw.decode("utf-16") if raw[:2] == b"\xff\xfe" else raw.decode("utf-8", "replace")
        print(f"msiexec {action} {Path(msi).name}: exit status {result.returncode}, log {log}")
        return result.returncode, text

    def reg(self, *args):
        return self.prefix.wine("reg", *args, capture_output=True, text=True, timeout=300)

    def unix_path(self, windows_path):
        """The prefix's file for C:\\... as Wine's installer names it."""
        drive, rest = windows_path.split(":", 1)
        assert drive.upper() == "C", windows_path
        return self.drive.joinpath(*[part for part in rest.split("\\") if part])

    def entries(self):
        """The uninstall list's entries of Polykurv: {key: {value: data}}.  A
        64-bit Windows lists 32-bit packages in the registry's 32-bit view."""
        views = [("/reg:64",), ("/reg:32",)] if self.prefix.arch == "win64" else [()]
        output = "".join(self.reg("query", UNINSTALL, "/s", *view).stdout for view in views)
        keys, key = {}, None
        for line in output.splitlines():
            if line.startswith("HKEY_"):
                key = line.strip()
                keys[key] = {}
            elif key and line.strip():
                parts = re.split(r"\s{4}", line.strip(), maxsplit=2)
                keys[key][parts[0]] = parts[2] if len(parts) == 3 else ""
        return {k: v for k, v in keys.items() if v.get("DisplayName") == "Polykurv"}

    def program_files(self, arch):
        """The Program Files folder that a package of the architecture installs into."""
        if self.prefix.arch == "win64" and arch == "x86":
            return self.drive / "Program Files (x86)"
        return self.drive / "Program Files"

    def shortcut_places(self):
        """Every Start menu's programs folder, the common one and the users'."""
        common = self.drive / "ProgramData/Microsoft/Windows/Start Menu/Programs"
        users = self.drive.glob("users/*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs")
        return [common, *users]

    def snapshot(self, arch):
        """What an installation consists of: the installed files and their
        contents, the shortcuts, and the uninstall entries."""
        folder = self.program_files(arch) / "Polykurv"
        files = {p.name: hashlib.sha256(p.read_bytes()).hexdigest() for p in sorted(folder.glob("*"))} \
            if folder.is_dir() else {}
        shortcuts = sorted(str(p) for place in self.shortcut_places() for p in place.glob("Polykurv*"))
        return {"files": files, "shortcuts": shortcuts, "entries": self.entries()}


def properties(log):
    """The installer's properties at the end of a verbose log."""
    return dict(re.findall(r"^Property\(S\): (\w+) = (.*?)\r?$", log, re.MULTILINE))


def packed_guid(guid):
    """The form Windows Installer's registry keys give a product code."""
    g = guid.strip("{}").split("-")
    swap = lambda s: "".join(s[i:i + 2][::-1] for i in range(0, len(s), 2))  # noqa: E731
    return g[0][::-1] + g[1][::-1] + g[2][::-1] + swap(g[3]) + swap(g[4])


def msi_arch(msi):
    return "x64" if msi.name.endswith("-x64.msi") else "x86"


def version_of(msi):
    return re.search(r"-(\d+(?:\.\d+)+)-x(?:86|64)\.msi$", msi.name).group(1)


def install(msi, installer):
    arch, version = msi_arch(msi), version_of(msi)
    status, log = installer.msiexec("/i", msi, "install")
    if not check(status == 0, f"msiexec /i {msi.name} /qn ended with status {status}"):
        return
    props = properties(log)
    check(props.get("ALLUSERS") == "1", f"installed per user, not per machine (ALLUSERS={props.get('ALLUSERS')})")

    folder = installer.program_files(arch) / "Polykurv"
    check(folder.is_dir() and sorted(p.name for p in folder.iterdir()) == FILES,
          f"{folder} holds {sorted(p.name for p in folder.iterdir()) if folder.is_dir() else 'nothing'}, not {FILES}")
    exe = folder / "Polykurv.exe"
    if exe.exists():
        check(wine.program_arch(exe) == ("win64" if arch == "x64" else "win32"), f"{exe} is not an {arch} program")
    if installer.prefix.arch == "win64" and arch == "x86":
        check(not (installer.drive / "Program Files/Polykurv").exists(),
              "the 32-bit program went into the 64-bit Program Files")

    # Windows puts a per-machine package's shortcuts into the common Start
    # menu; Wine 8's installer resolves ProgramMenuFolder to the user's even
    # then.  The shortcut must be where the installer says that menu is.
    menu = props.get("ProgramMenuFolder", "")
    shortcut = installer.unix_path(menu) / "Polykurv.lnk" if menu else None
    if check(shortcut is not None and shortcut.exists(), f"no shortcut Polykurv.lnk in the Start menu ({menu})"):
        target = "Polykurv\\Polykurv.exe"
        data = shortcut.read_bytes()
        check(target.encode("utf-16-le") in data or target.encode() in data,
              f"{shortcut} does not start {target}")

    entries = installer.entries()
    if check(len(entries) == 1, f"the uninstall list holds {len(entries)} entries of Polykurv, not 1"):
        (key, values), = entries.items()
        product_code = key.rsplit("\\", 1)[1]
        expected = {"DisplayVersion": version, "Publisher": PUBLISHER, "URLInfoAbout": HOMEPAGE,
                    "HelpLink": HOMEPAGE, "NoModify": "0x1", "NoRepair": "0x1"}
        for name, value in expected.items():
            check(values.get(name) == value, f"uninstall entry: {name} is {values.get(name)!r}, not {value!r}")
        check(f"{HOMEPAGE}/blob/main/LICENSE" in values.get("Comments", ""),
              f"uninstall entry: no link to the licence in {values.get('Comments')!r}")
        check(product_code in values.get("UninstallString", ""), "uninstall entry: no msiexec /x of the product")
        # "Apps" and "Programme und Features" show the installer's product icon.
        icon = installer.reg("query", f"{PRODUCTS}\\{packed_guid(product_code)}", "/v", "ProductIcon").stdout
        match = re.search(r"ProductIcon\s+REG_SZ\s+(.+)", icon)
        if check(match is not None, "no product icon in the uninstall list"):
            icon_file = installer.unix_path(match.group(1).strip())
            check(icon_file.exists() and icon_file.read_bytes()[:4] == b"\0\0\1\0", f"{icon_file} is no icon")

    # The program keeps no settings, and its installer writes none.
    for root in ("HKLM", "HKCU"):
        check(installer.reg("query", f"{root}\\Software\\Polykurv").returncode != 0,
              f"{root}\\Software\\Polykurv exists")

    before = installer.snapshot(arch)
    status, _ = installer.msiexec("/i", msi, "install-again")
    check(status == 0, f"installing {msi.name} again ended with status {status}")
    after = installer.snapshot(arch)
    check(before == after, f"installing it again changed the installation:\n  {before}\n  {after}")


def uninstall(msi, installer):
    status, _ = installer.msiexec("/x", msi, "uninstall")
    check(status == 0, f"msiexec /x {msi.name} /qn ended with status {status}")
    check_nothing_left(installer, msi_arch(msi))


def check_nothing_left(installer, arch):
    left = installer.snapshot(arch)
    check(not (installer.program_files(arch) / "Polykurv").exists(), "Program Files\\Polykurv is still there")
    check(not left["shortcuts"], f"shortcuts left in the Start menu: {left['shortcuts']}")
    check(not left["entries"], f"entries left in the uninstall list: {list(left['entries'])}")


def upgrade(installer, older, current, newer):
    arch = msi_arch(current)

    def installed(msi, expected_status, what):
        status, _ = installer.msiexec("/i", msi, f"upgrade-{version_of(msi)}")
        # Wine hands on only the low byte of a Windows program's exit status.
        check(status == expected_status & 0xFF, f"{what}: msiexec ended with status {status}, not {expected_status}")

    def only(msi, what):
        versions = sorted(v.get("DisplayVersion") for v in installer.entries().values())
        check(versions == [version_of(msi)], f"{what}: the uninstall list holds Polykurv {versions}, "
                                             f"not only {version_of(msi)}")
        folder = installer.program_files(arch) / "Polykurv"
        check(folder.is_dir() and sorted(p.name for p in folder.iterdir()) == FILES, f"{what}: {folder} is not whole")

    installed(older, 0, f"{older.name} into an empty prefix")
    only(older, f"{older.name} installed")
    installed(current, 0, f"{current.name} over {older.name}")
    only(current, f"{current.name} over {older.name}")
    # A launch condition refuses: ERROR_INSTALL_FAILURE.
    installed(older, 1603, f"{older.name} over the newer {current.name}")
    only(current, f"{older.name} refused")
    installed(newer, 0, f"{newer.name} over {current.name}")
    only(newer, f"{newer.name} over {current.name}")
    status, _ = installer.msiexec("/x", newer, "upgrade-uninstall")
    check(status == 0, f"msiexec /x {newer.name} /qn ended with status {status}")
    check_nothing_left(installer, arch)


def main(argv):
    if len(argv) == 4 and argv[0] in ("install", "uninstall"):
        msi = Path(argv[1])
        (install if argv[0] == "install" else uninstall)(msi, Installer(argv[2], argv[3]))
    elif len(argv) == 6 and argv[0] == "upgrade":
        upgrade(Installer(argv[1], argv[2]), *(Path(a) for a in argv[3:]))
    else:
        sys.exit(__doc__)
    if failures:
        sys.exit(f"{len(failures)} checks failed")
    print("all checks passed")


if __name__ == "__main__":
    main(sys.argv[1:])
