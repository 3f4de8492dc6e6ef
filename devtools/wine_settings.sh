# shellcheck shell=bash
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Wine's settings for the programs of the Windows build, in one place: sourced by wine_run.sh
# beside this file, which runs them, and by the Wine tests and the Windows benchmark, which also
# call Wine themselves. Sourcing it exports the environment every Wine call of ours runs in.

# No Mono or Gecko installer, no Wine menu entries on this machine, no Wine debugging output
# (unless TUMBLET_WINEDEBUG asks for some).
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
export WINEDEBUG=${TUMBLET_WINEDEBUG:--all}

# Debian's Wine 10 ends at its first start (SIGABRT) wherever TMPDIR is set, even to /tmp, as
# it is for every test: for it, TMPDIR is unset, and its server folders go to /tmp.
if [[ $(wine --version 2>/dev/null) =~ ^wine-([0-9]+) ]] && [ "${BASH_REMATCH[1]}" -ge 10 ]; then
    unset TMPDIR
fi

# Writes the settings named into the registry of the prefix $WINEPREFIX, through the file given:
#   unmanaged     Wine draws and focuses its windows itself, as Windows does, rather than leave
#                 them to a window manager, which our X servers do not have;
#   qt_stderr     Qt writes its messages to the standard error, where a Windows program with no
#                 console would send them to a debugger (Wine passes no QT_ variable of this
#                 machine on to a Windows program, so the setting goes into the prefix);
#   desktop=WxH   a virtual desktop of that size, Wine's own, which draws Windows' frames.
wine_settings() { # file, setting...
    local file=$1 setting
    shift
    {
        printf 'REGEDIT4\n'
        for setting; do
            case $setting in
            unmanaged)
                printf '\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\n"Managed"="N"\n' ;;
            qt_stderr)
                printf '\n[HKEY_CURRENT_USER\\Environment]\n"QT_FORCE_STDERR_LOGGING"="1"\n' ;;
            desktop=*)
                printf '\n[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\n"Desktop"="Default"\n'
                printf '\n[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\n'
                printf '"Default"="%s"\n' "${setting#desktop=}" ;;
            *)
                echo "wine_settings: no setting $setting" >&2
                return 2 ;;
            esac
        done
    } >"$file" || return
    wine regedit /S "$file"
}
