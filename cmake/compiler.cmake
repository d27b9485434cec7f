# How every source of the project is compiled.

set(CMAKE_C_STANDARD 99)
set(CMAKE_C_EXTENSIONS OFF)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

add_compile_options(-Wall -Wextra -Wshadow -Wno-missing-field-initializers)
# Results are defined to the bit, so no multiplication may fuse with an addition unasked.
add_compile_options(-ffp-contract=off)

if(MINGW)
    # g++ may spill 32-byte vectors to a stack that Windows aligns to 16 bytes only.
    add_compile_options(-Wa,-muse-unaligned-vector-move)
    add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN)
    add_link_options(-static)
endif()

if(MP2VDEC_SANITIZERS)
    add_compile_options(-fsanitize=${MP2VDEC_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${MP2VDEC_SANITIZERS})
endif()

# Lists the sources below a folder. A file's name says which system it is for (_win32, _posix) and which
# instruction sets it may use (_sse41, _avx2, _fma).
function(mp2vdec_find_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(WIN32)
        list(FILTER sources EXCLUDE REGEX "_posix(_test)?\\.cpp$")
    else()
        list(FILTER sources EXCLUDE REGEX "_win32(_test)?\\.cpp$")
    endif()

    set(sse41_flags -msse4.1)
    set(avx2_flags -mavx2)
    set(fma_flags -mavx2 -mfma)
    # Lower tiers come first: of a standard-library function that several files inline, the linker keeps the first.
    foreach(tier sse41 avx2 fma)
        set(of_tier ${sources})
        list(FILTER of_tier INCLUDE REGEX "_${tier}\\.cpp$")
        list(FILTER sources EXCLUDE REGEX "_${tier}\\.cpp$")
        list(APPEND sources ${of_tier})
        set_source_files_properties(${of_tier} PROPERTIES COMPILE_OPTIONS "${${tier}_flags}")
    endforeach()

    # The line kernels fold down from small local arrays and constant tables. Checks on every reference to those would
    # keep them in memory and make the build fifteen times slower; lines, indexes and arithmetic are still checked.
    if(MP2VDEC_SANITIZERS MATCHES address)
        set(kernels ${sources})
        list(FILTER kernels INCLUDE REGEX "src/colour/(kernels/|stages/.*_(sse41|avx2|fma)\\.cpp$)")
        set_property(SOURCE ${kernels} APPEND PROPERTY COMPILE_OPTIONS -fno-sanitize-address-use-after-scope
                     -fno-sanitize=null,alignment,pointer-overflow,object-size)
    endif()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()
