# The test build runs with AddressSanitizer and UndefinedBehaviorSanitizer; every target of the
# build (core, front end, tools, tests) is instrumented alike so that no mixed objects arise.
if(VK2L_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
