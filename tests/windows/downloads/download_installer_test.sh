#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer that the reproducibility test built, run silently (/S) in a fresh Wine prefix
# over an earlier version of itself (made here from the same build, with a file the current
# version lacks), as a player upgrading would: afterwards exactly the game's files are in the
# user's programs folder, each covered by a notice, the earlier version's file is gone, the
# Start-menu shortcut starts the game to its start window, and the installed apps hold one
# entry, the current version's. The uninstaller, run silently, then leaves the prefix's files
# and registry keys as they were before the first install.
# usage: download_installer_test.sh PACKAGE_DIR VERSION FOLDER WINE_RUN WINDOW_STYLES RUNTIME_NAMES
#   RUNTIME_NAMES  the run time's files beside the game, a line each (cmake/WindowsRuntime.cmake)
set -euo pipefail
package_dir=$(realpath -m "$1") version=$2 folder=$(realpath -m "$3") runtime_names=$6
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../support/require_tools.sh
. "$here/../../support/require_tools.sh"
tools_from=windows
require_tools cpack winepath wineboot strings python3
setup=$package_dir/tumblet-$version-win64-setup.exe
# shellcheck source=download_start.sh
. "$here/download_start.sh" "$setup" "$folder" "$4" "$5"

# The earlier version: the same files, one more, and another version number.
earlier_version=0.9.0
mkdir -p "$folder/earlier-only"
echo "a file of the earlier version alone" >"$folder/earlier-only/earlier-only.txt"
cat >"$folder/earlier.cmake" <<END
include("$package_dir/CPackConfig.cmake")
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_VERSION $earlier_version)
set(CPACK_TUMBLET_VERSION_QUAD $earlier_version.0)
set(CPACK_PACKAGE_FILE_NAME tumblet-$earlier_version-win64)
set(CPACK_INSTALLED_DIRECTORIES "$folder/earlier-only;.")
END
cpack --config "$folder/earlier.cmake" -B "$folder/earlier" >"$work/earlier-cpack.log" 2>&1 ||
    fail "the earlier version's installer was not built"
earlier_setup=$folder/earlier/tumblet-$earlier_version-win64-setup.exe

make_prefix ""
unset WINEPATH

# The Unix path of a folder that Windows names, as %LOCALAPPDATA%.
windows_folder() { # %NAME%
    winepath -u "$(wine cmd /c echo "$1" | tr -d '\r')"
}

# What the prefix holds: every file and folder, and the names of the registry's keys.
snapshot() { # name
    (cd "$WINEPREFIX/drive_c" && find . -printf '%y %p\n' | sort) >"$folder/$1.files"
    local hive
    for hive in user system; do
        sed -n 's/^\(\[[^]]*\]\).*/\1/p' "$WINEPREFIX/$hive.reg" | sort >"$folder/$1.$hive-keys"
    done
}
install_dir=$(windows_folder %LOCALAPPDATA%)/Programs/Mire-Knights\ -Tumblet-
shortcut=$(windows_folder %APPDATA%)/Microsoft/Windows/Start\ Menu/Programs/Mire-Knights\ -Tumblet-.lnk
# After the first programs have run: Wine completes a fresh prefix then.
wineserver --wait
snapshot before
entry='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\org.mireknights.Tumblet'

# Prints the value of the installed apps' entry named, as reg shows it.
entry_value() { # name
    wine reg query "$entry" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *REG_[A-Z]* *//p"
}

install_silently() { # installer, what
    wine "$1" /S >"$work/install.log" 2>&1 || fail "$2: the installer ended with an error"
    wineserver --wait
}

install_silently "$earlier_setup" "the earlier version"
[ "$(entry_value DisplayVersion)" = "$earlier_version" ] ||
    fail "the earlier version's entry shows version '$(entry_value DisplayVersion)'"
[ -f "$install_dir/earlier-only.txt" ] || fail "the earlier version's own file is not installed"

install_silently "$setup" "the current version"
installed=$(cd "$install_dir" && find . -mindepth 1 -printf '%y %P\n' | sort)
# The game's files, the run time's and their folders, and the uninstaller.
expected=$({
    printf 'f %s\n' LICENSE.txt LICENSE.LGPL.txt NOTICES.txt README.txt tumblet.exe Uninstall.exe
    sed 's/^/f /' "$runtime_names"
    sed -n 's|^\(.*\)/[^/]*$|d \1|p' "$runtime_names" | sort -u
} | sort)
[ "$installed" = "$expected" ] || fail "installed over the earlier version:"$'\n'"$installed"
"$here/notices_check.py" cover "$install_dir" >"$work/notices.log" ||
    fail "a file of the installed game is covered by no notice (above)"

# The entry in the installed apps, the current version's alone.
install_dir_windows=$(winepath -w "$install_dir")
entries=$(wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' |
    tr -d '\r' | grep -c 'Uninstall[\]' || true)
[ "$entries" -eq 1 ] || fail "$entries entries in the installed apps, not 1"
check_value() { # name, value
    local got
    got=$(entry_value "$1")
    [ "$got" = "$2" ] || fail "the entry's $1 is '$got', not '$2'"
}
check_value DisplayName "Mire-Knights -Tumblet-"
check_value DisplayVersion "$version"
check_value Publisher "Mire-Knights"
check_value DisplayIcon "$install_dir_windows\\tumblet.exe,0"
check_value InstallLocation "$install_dir_windows"
check_value UninstallString "\"$install_dir_windows\\Uninstall.exe\""
check_value QuietUninstallString "\"$install_dir_windows\\Uninstall.exe\" /S"
# The size in KiB, as Windows shows it: that of the files installed, to a KiB each.
size=$(( $(entry_value EstimatedSize) ))
files=$(find "$install_dir" -type f | wc -l)
bytes=$(find "$install_dir" -type f -printf '%s\n' | awk '{ sum += $1 } END { print sum }')
if [ "$size" -lt $((bytes / 1024 - files)) ] || [ "$size" -gt $((bytes / 1024 + files)) ]; then
    fail "the entry gives a size of $size KiB for $bytes bytes in $files files"
fi

# The shortcut, started as the Start menu starts it, runs the installed game.
[ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
shortcuts=$(find "$WINEPREFIX/drive_c" -name '*.lnk' | wc -l)
[ "$shortcuts" -eq 1 ] || fail "$shortcuts shortcuts, not 1"
strings -a "$shortcut" | grep -qxF "$install_dir_windows\\tumblet.exe" ||
    fail "the shortcut does not point at $install_dir_windows\\tumblet.exe"
# Opened by window_styles.exe, which ends with the game's own exit status: `start /wait` waits
# on nothing where the shell opens a shortcut through its own handler, as Wine 10's does.
shortcut_windows=$(winepath -w "$shortcut")
game_from_shortcut() { wine "$styles_exe" start "$shortcut_windows" tumblet.exe; }
# shellcheck disable=SC2034 # start_program (xserver.sh) runs it
program=game_from_shortcut
expect_start_window_and_quit shortcut "the game started from the shortcut"
wineserver --wait

wine "$install_dir/Uninstall.exe" /S >"$work/uninstall.log" 2>&1 ||
    fail "the uninstaller ended with an error"
wineserver --wait
snapshot uninstalled
# Windows deletes the uninstaller's temporary copy at its next start, and Wine at its restart,
# which also remakes keys of the machine's own: the files are compared after it, the keys before.
wineboot --restart >>"$work/wineboot.log" 2>&1
wineserver --wait
snapshot restarted
compare() { # snapshot, part
    local left
    left=$(diff "$folder/before.$2" "$folder/$1.$2" || true)
    [ -z "$left" ] || fail "after uninstalling, the prefix's $2 differ:"$'\n'"$left"
}
compare uninstalled user-keys
compare uninstalled system-keys
compare restarted files
echo "passed: installed over $earlier_version, $files files ($size KiB), started from the" \
    "shortcut, and uninstalled without a trace"
