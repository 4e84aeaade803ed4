# ASan + UBSan for the whole tree; fuzz targets add -fsanitize=fuzzer themselves.
if(VELMO_SANITIZE)
  set(velmo_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${velmo_sanitize_flags})
  add_link_options(${velmo_sanitize_flags})
endif()
if(VELMO_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "VELMO_FUZZ needs clang (libFuzzer)")
endif()
