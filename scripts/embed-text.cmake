# Writes OUT, a C++ source defining the char array NAME (in namespace zintara) that
# holds the text of IN.
#   cmake -DIN=file -DOUT=file.cpp -DNAME=kSomeText -P scripts/embed-text.cmake
file(READ "${IN}" text)
string(FIND "${text}" ")embedded\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${IN} holds the raw string's closing delimiter")
endif()
file(WRITE "${OUT}.new" "// Made from ${IN} by scripts/embed-text.cmake.\nnamespace zintara {\nextern const char ${NAME}[];\nconst char ${NAME}[] = R\"embedded(${text})embedded\";\n}  // namespace zintara\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
