# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged package, before it is packed. It adds the files that are the
# package's alone (the copyright file and the changelog of packaging/debian/), strips the
# program as Debian strips its own packages, of its symbols and of the compilers' .comment and
# .note sections, and gives every folder 0755 and every file 0644, the program 0755, whatever
# the umask of the build was.
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
set(staged_prefix ${staged}${CPACK_PACKAGING_INSTALL_PREFIX})
set(program ${staged_prefix}/${CPACK_TUMBLET_PROGRAM})
set(doc_dir ${staged_prefix}/${CPACK_TUMBLET_DOCDIR})

file(MAKE_DIRECTORY ${doc_dir})
file(COPY_FILE ${CPACK_TUMBLET_DEBIAN_DIR}/copyright ${doc_dir}/copyright)
# -n: no name or time in the gzip header.
execute_process(COMMAND gzip -9 -n -c ${CPACK_TUMBLET_DEBIAN_DIR}/changelog
                OUTPUT_FILE ${doc_dir}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)

execute_process(
    COMMAND "${CPACK_TUMBLET_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
    COMMAND_ERROR_IS_FATAL ANY)

file(CHMOD_RECURSE ${staged}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
     DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                           WORLD_READ WORLD_EXECUTE)
file(CHMOD ${program}
     PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                 WORLD_READ WORLD_EXECUTE)

