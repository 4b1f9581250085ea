# One place for the warnings and options every Quorvel target is built with.
function(quorvel_set_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
