#!/bin/sh
# SPDX-FileCopyrightText: 2027 Mire-Knights
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test's command as the first process of a PID namespace of its own, whose /proc shows
# its own processes alone: once that process ends, however it ends, the kernel kills every other
# process of the namespace, those in sessions of their own and those whose parents have gone
# included. Killing this script's process (ctest's time-out is SIGKILL) kills that first process
# and so the namespace, and so does the end of the script's parent, ctest killed included. Every
# test that starts programs which could outlive it (X servers, compositors, buses, the game,
# Wine's server) runs under it: tumblet_contained_test (tests/cmake/TumbletContainedTest.cmake).
#
# usage: pid_namespace.sh COMMAND [ARGUMENT...]
#
# Root makes the namespace itself; any other user makes it inside a user namespace of its own,
# as the same uid. Where no namespace can be made (in a chroot, in a container that forbids user
# namespaces, where /proc cannot be mounted anew), the command runs all the same, after a note
# on the standard error that says why: it then ends what it starts on its own paths, and what
# it starts may outlive it if it is killed.
set -eu
namespace="--pid --fork --kill-child --mount-proc"
[ "$(id -u)" -eq 0 ] || namespace="--user --map-current-user $namespace"
# shellcheck disable=SC2086 # the options, one a word
if ! refused=$(unshare $namespace true 2>&1); then
    echo "note: no PID namespace for this test (${refused:-unshare failed}): what it starts" \
        "may outlive it if it is killed" >&2
    exec "$@"
fi
# shellcheck disable=SC2086
exec setpriv --pdeathsig KILL unshare $namespace -- "$@"
