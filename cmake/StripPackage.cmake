# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged package, before it is packed: strips the program as Debian strips
# its own packages, of its symbols and of the compilers' .comment and .note sections.
set(staged_prefix ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(program ${staged_prefix}/${CPACK_TUMBLET_PROGRAM})
execute_process(
    COMMAND "${CPACK_TUMBLET_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
    COMMAND_ERROR_IS_FATAL ANY)
