# Writes a header holding each .sql script as a raw string literal.
# Called with -DOUT=<header> -DINPUTS=<name=file;name=file...>
set(text "#pragma once\n// Generated from the schema scripts; do not edit.\n\nnamespace sqlschema::scripts {\n\n")
foreach(pair IN LISTS INPUTS)
  string(REPLACE "=" ";" parts "${pair}")
  list(GET parts 0 name)
  list(GET parts 1 file)
  file(READ "${file}" body)
  string(APPEND text "inline constexpr const char *${name} = R\"SQL(${body})SQL\";\n\n")
endforeach()
string(APPEND text "} // namespace sqlschema::scripts\n")
file(WRITE "${OUT}.tmp" "${text}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
