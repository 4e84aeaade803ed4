# One warning set for every target of ours, for g++ and clang alike.
add_compile_options(-Wall -Wextra)
if(VELMO_WERROR)
  add_compile_options(-Werror)
endif()
