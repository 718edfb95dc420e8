# The same sources at the same path build the same bytes, and no binary carries the folder it was
# built in: source paths in assertions and debug information are relative to the tree, and a
# Windows binary's header has no time stamp. The entry record's source path is the one absolute
# path, given to it on purpose (see Quillmere/CMakeLists.txt).
# The build folder itself (the compiler's working folder, in debug information) is ".", so that
# two build folders make the same objects.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
                        -ffile-prefix-map=${CMAKE_BINARY_DIR}/=
                        -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
endif()
if(QUILLMERE_MSVC_ABI)
    # The header's time stamp and the debug information's identity are hashes of the contents,
    # the debug information is named by its file name alone, holds no compiler command line, and
    # names objects from a root of its own rather than the build folder.
    add_compile_options(-gno-codeview-command-line)
    add_link_options(LINKER:/Brepro LINKER:/pdbaltpath:%_PDB% LINKER:/pdbsourcepath:/quillmere)
elseif(MSVC)
    add_compile_options(/Brepro)
    add_link_options(/Brepro)
endif()
