# The web build's outside libraries, as the same imported targets the
# desktop finds (cmake/Dependencies.cmake): zlib, libpng, FreeType and
# pugixml compiled to WebAssembly from Debian's source packages, once, into
# the build tree; GLES2 is WebGL 1 from emscripten; no threads (the browser's
# main thread carries everything), no libcurl (fetch), no SDL.
set(velmo_web_third_party ${CMAKE_BINARY_DIR}/third_party)
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/cmake/web/build-third-party.sh ${velmo_web_third_party}
  RESULT_VARIABLE velmo_web_third_party_result)
if(NOT velmo_web_third_party_result EQUAL 0)
  message(FATAL_ERROR "The web build's libraries did not build (see above)")
endif()
set(velmo_web_prefix ${velmo_web_third_party}/prefix)

function(velmo_web_library target file include)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${velmo_web_prefix}/lib/${file}
    INTERFACE_INCLUDE_DIRECTORIES ${include})
endfunction()
velmo_web_library(ZLIB::ZLIB libz.a ${velmo_web_prefix}/include)
velmo_web_library(PNG::PNG libpng.a ${velmo_web_prefix}/include)
set_target_properties(PNG::PNG PROPERTIES INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
velmo_web_library(Freetype::Freetype libfreetype.a ${velmo_web_prefix}/include/freetype2)
velmo_web_library(pugixml::pugixml libpugixml.a ${velmo_web_prefix}/include)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED GLOBAL)

# The bridges compile against the JNI headers and find no Java VM at run time.
find_path(VELMO_JNI_INCLUDE_DIR jni.h PATHS /usr/lib/jvm/java-17-openjdk-amd64/include NO_CMAKE_FIND_ROOT_PATH
  REQUIRED)
set(VELMO_JNI_INCLUDE_DIRS ${VELMO_JNI_INCLUDE_DIR} ${VELMO_JNI_INCLUDE_DIR}/linux)
