# WIRU_SANITIZE: the whole tree with AddressSanitizer and UndefinedBehaviorSanitizer.
# Any finding ends the program with a failure (scripts/test --sanitize sets the run-time options).
add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
add_link_options(-fsanitize=address,undefined)
