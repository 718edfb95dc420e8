# Cross-build for Windows x64 with Microsoft's C++ ABI: Debian's clang 16 targeting
# x86_64-pc-windows-msvc, lld-link and the LLVM tools, over Microsoft's STL, the Universal C
# runtime's interface as Wine's headers declare it, and our own stand-ins for what only Visual
# Studio ships (cmake/msvc/). Programs run under Debian's Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(CMAKE_C_COMPILER /usr/bin/clang-16)
set(CMAKE_CXX_COMPILER /usr/bin/clang++-16)
set(CMAKE_C_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_CXX_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_RC_COMPILER /usr/bin/llvm-rc-16)
set(CMAKE_AR /usr/bin/llvm-ar-16)
set(CMAKE_RANLIB /usr/bin/llvm-ranlib-16)
set(CMAKE_MT /usr/bin/llvm-mt-16)
set(QUILLMERE_MSVC_ABI ON)

# The compiler checks link nothing: the runtime they would need is built by the project.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Microsoft's compiler as the STL expects it (version 19.38, Visual Studio 2022 17.8), with C++
# exceptions and the buffer-security check of its Release builds (/GS: -fstack-protector-strong
# is its form for this target); the vector algorithms live in the STL's separately compiled
# assembly, not built.
set(msvc_flags "-fms-compatibility -fms-extensions -fms-compatibility-version=19.38 -fexceptions -fcxx-exceptions -fstack-protector-strong -D_UCRT -D_USE_STD_VECTOR_ALGORITHMS=0 -DNOMINMAX -DWINE_UNICODE_NATIVE -D_InterlockedCompareExchange128=_InterlockedCompareExchange128_declared_by_wine")
set(CMAKE_C_FLAGS_INIT "${msvc_flags}")
set(CMAKE_CXX_FLAGS_INIT "${msvc_flags}")
# No default library: each module names what it imports. (The driver runs the lld-link of its
# own release, from its own folder.)
set(msvc_link_flags "-Xlinker /nodefaultlib")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${msvc_link_flags}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${msvc_link_flags}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${msvc_link_flags}")
set(CMAKE_C_STANDARD_LIBRARIES "" CACHE STRING "Libraries every C target links" FORCE)
set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "Libraries every C++ target links" FORCE)
# The static runtime's form: no _DLL, so the STL's compiled part is built into each module.
set(CMAKE_MSVC_RUNTIME_LIBRARY MultiThreaded)

find_program(WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(WINESERVER NAMES wineserver PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE64})
