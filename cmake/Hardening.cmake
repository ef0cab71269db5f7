# The hardening Debian builds its packages with (dpkg-buildflags): checked buffer functions, stack
# protection, and relocations made read-only at start. Left out of the sanitizer and fuzz builds,
# whose own checks these would get in the way of.
if(NOT NUDAX_SANITIZE AND NOT NUDAX_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # _FORTIFY_SOURCE needs the optimiser.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_compile_options(-fstack-protector-strong)
  # ELF's read-only relocations; the Windows linker knows no -z (its images have no such table).
  if(NOT WIN32)
    add_link_options(-Wl,-z,relro -Wl,-z,now)
  else()
    # mingw's checks live in libssp, which the driver links only when told at the link too.
    add_link_options(-fstack-protector-strong)
  endif()
endif()
