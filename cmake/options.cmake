# One place for the warnings and options every Quorvel target is built with.
function(quorvel_set_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 reports -Wrestrict for plain std::string assignments once they are inlined at -O2
  # (a false positive inside libstdc++'s char_traits::copy); every other warning stays an error.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# Links every program layer and the app commands whole, so that the programs and commands that
# register themselves by name are all in `target`.
function(quorvel_link_programs target)
  target_link_libraries(${target} PRIVATE
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,quorvel_app,quorvel_menu,quorvel_setup,quorvel_print,quorvel_transactions,quorvel_closing,quorvel_reports,quorvel_extra>"
    quorvel_common quorvel_platform)
endfunction()
