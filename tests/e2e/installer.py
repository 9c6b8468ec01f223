"""Usage: installer.py SETUP.exe ZIP

The Windows installer under Wine on Xvfb, as a player meets it, in a Wine prefix of its own made
afresh: a silent install (/S) puts every file of the zip's folder, the Start menu shortcut and
the entry among the installed programs in place, and no desktop shortcut; the installed game
starts, titled "Brixotal" with its designed client area, and "Вихід" ends it with 0; the silent
uninstall then leaves no file, shortcut or key behind that was not there before, once Windows
has started again.
"""

import glob
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

from helpers.game_window import CLIENT_SIZE, EXIT
from helpers.waiting import WAIT
from wine import UnderWine

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Brixotal"
# A .lnk file's flags (MS-SHLLINK 2.1.1): it names an icon.
HAS_ICON_LOCATION = 0x40


class RoundTrip(UnderWine):
    SETUP = None
    ZIP = None

    @classmethod
    def setUpClass(cls):
        # Wine's menu builder would copy the shortcuts into this machine's own menus.
        os.environ.update(WINEPREFIX=tempfile.mkdtemp(prefix="brixotal-wine-"), WINEDEBUG="-all",
                          WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        cls.prefix = os.environ["WINEPREFIX"]
        subprocess.run(["wineboot", "--init"], check=True, timeout=300,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        subprocess.run(["wineserver", "-k"], check=False)
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def wine(self, *command):
        """Runs a Windows program to its end, and every program it started too."""
        done = subprocess.run(["wine", *command], env=self.display.env, capture_output=True,
                              text=True, timeout=WAIT * 4)
        subprocess.run(["wineserver", "-w"], env=self.display.env, check=True, timeout=WAIT * 4)
        return done

    def user_folder(self):
        users = [u for u in glob.glob(os.path.join(self.prefix, "drive_c", "users", "*"))
                 if os.path.basename(u) != "Public"]
        self.assertEqual(len(users), 1, users)
        return users[0]

    def files(self):
        """Every file under the user's folder."""
        root = self.user_folder()
        return {os.path.relpath(os.path.join(folder, name), root)
                for folder, _, names in os.walk(root) for name in names}

    def uninstall_entry(self):
        """The values of the game's entry among the installed programs; None when it has none."""
        done = self.wine("reg", "query", UNINSTALL_KEY)
        if done.returncode != 0:
            return None
        values = {}
        for line in done.stdout.splitlines():
            parts = line.strip().split(None, 2)
            if len(parts) == 3 and parts[1].startswith("REG_"):
                values[parts[0]] = parts[2]
        return values

    def test_install_play_uninstall(self):
        before = self.files()
        self.assertIsNone(self.uninstall_entry())

        done = self.wine(self.SETUP, "/S")
        self.assertEqual(done.returncode, 0, done.stderr)

        # Every file of the zip's folder, with the same bytes, and the uninstaller.
        user = self.user_folder()
        installed = os.path.join(user, "AppData", "Local", "Programs", "Brixotal")
        with zipfile.ZipFile(self.ZIP) as archive:
            members = {m.filename.split("/", 1)[1]: archive.read(m)
                       for m in archive.infolist() if not m.is_dir()}
        found = {os.path.relpath(os.path.join(folder, name), installed)
                 for folder, _, names in os.walk(installed) for name in names}
        self.assertEqual(found, set(members) | {"uninstall.exe"})
        for name, data in members.items():
            with open(os.path.join(installed, name), "rb") as file:
                self.assertEqual(file.read(), data, name)

        # The Start menu shortcut starts the game and shows its icon; no desktop shortcut.
        shortcut = os.path.join(user, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu",
                                "Programs", "Brixotal.lnk")
        with open(shortcut, "rb") as file:
            link = file.read()
        flags, = struct.unpack_from("<I", link, 0x14)
        self.assertTrue(flags & HAS_ICON_LOCATION, "the shortcut names no icon")
        self.assertIn("brixotal.exe".encode("utf-16-le"), link)
        added = self.files() - before
        self.assertEqual({f for f in added if f.endswith(".lnk")},
                         {os.path.relpath(shortcut, user)})

        entry = self.uninstall_entry()
        self.assertIsNotNone(entry, "no entry among the installed programs")
        windows_folder = entry.get("InstallLocation", "")
        self.assertEqual(windows_folder.lower().replace("\\", "/").split("/users/", 1)[-1],
                         os.path.relpath(installed, os.path.dirname(user)).lower())
        self.assertEqual(entry.get("DisplayName"), "Brixotal")
        self.assertEqual(entry.get("DisplayVersion"), os.path.basename(self.ZIP).split("-")[1])
        self.assertEqual(entry.get("Publisher"), "Brixotal developers")
        self.assertEqual(entry.get("DisplayIcon"), windows_folder + r"\brixotal.exe,0")
        self.assertIn("uninstall.exe", entry.get("UninstallString", ""))
        size = sum(len(data) for data in members.values())
        self.assertEqual(int(entry.get("EstimatedSize", "0"), 16), (size + 1023) // 1024)

        # The installed game plays.
        self.PROGRAM = os.path.join(installed, "brixotal.exe")
        game = self.start_game()
        self.assertEqual(self.display.xdotool("getwindowname", game.window).strip(), "Brixotal")
        self.assertEqual(game.client_size(), CLIENT_SIZE)
        self.assertExitsWithZero(game, EXIT)

        # The uninstaller runs from a copy in the temporary folder, which Windows removes when
        # it next starts, as wineboot -r does.
        done = self.wine(os.path.join(installed, "uninstall.exe"), "/S")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(self.wine("wineboot", "-r").returncode, 0)
        self.assertFalse(os.path.exists(installed), "the game's folder is left")
        self.assertEqual(self.files() - before, set())
        self.assertIsNone(self.uninstall_entry())


if __name__ == "__main__":
    RoundTrip.SETUP, RoundTrip.ZIP = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()
