#!/bin/sh
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# The X server of a test or a measurement, as every one of ours starts: Xvfb on a free display of
# its own choosing, which it writes to the file descriptor given, with a screen of the size
# given (WxH). Without -noreset the server would reset whenever its last client disconnects, and
# a program started during that reset could not connect. Started by start_xvfb in xvfb.sh (for
# the shell scripts) and by xserver.py (for the Python tests).
#
# usage: xvfb_server.sh DISPLAY_FD WxH
exec Xvfb -displayfd "$1" -screen 0 "${2}x24" -nolisten tcp -noreset
