# ASan + UBSan for the whole tree. With fuzzing on, every target carries
# libFuzzer's coverage hooks so the fuzzers see into the engine and game;
# only the fuzz targets link libFuzzer's main (tests/fuzz/).
if(VELMO_SANITIZE)
  set(velmo_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${velmo_sanitize_flags})
  add_link_options(${velmo_sanitize_flags})
endif()
if(VELMO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELMO_FUZZ needs clang (libFuzzer)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
