# WIRU_SANITIZE: the whole tree with AddressSanitizer and UndefinedBehaviorSanitizer.
# Any finding ends the program with a failure (scripts/test --sanitize sets the run-time options).
# Line tables only (-g1): reports keep their file and line, and the build needs a third of the disk.
add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all -g1)
add_link_options(-fsanitize=address,undefined)
