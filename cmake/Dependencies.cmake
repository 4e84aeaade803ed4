# Every outside library, found once here as an imported target.
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
find_package(CURL REQUIRED)
find_package(pugixml REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)

# Only the JNI headers: the game never links the JVM, the JVM loads the game.
find_package(Java 17 REQUIRED COMPONENTS Development)
get_filename_component(velmo_javac_dir "${Java_JAVAC_EXECUTABLE}" REALPATH)
get_filename_component(velmo_java_home "${velmo_javac_dir}/../.." ABSOLUTE)
find_path(VELMO_JNI_INCLUDE_DIR jni.h HINTS "${velmo_java_home}/include" REQUIRED)
set(VELMO_JNI_INCLUDE_DIRS ${VELMO_JNI_INCLUDE_DIR} ${VELMO_JNI_INCLUDE_DIR}/linux)
