# -DNUDAX_SANITIZE=ON builds everything under AddressSanitizer (with its leak checker) and
# UndefinedBehaviorSanitizer, with the standard library checking its indexes; undefined behaviour
# stops the program like a memory fault does.
option(NUDAX_SANITIZE "Build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer" OFF)
if(NUDAX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
                      -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
endif()
