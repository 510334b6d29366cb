# Every target of the project is built with the same strict warning set.
add_compile_options(-Wall -Wextra -Werror)
