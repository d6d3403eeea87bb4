# Writes a C++ source holding files as byte arrays, for the data tool's
# `shipped`, which writes the files the build ships without needing the
# source folder.
#   cmake -DOUT=file.cpp -DFILES="a|b|c" -P embed-files.cmake
# Each file is found by its name without folder (shippedFileBytes in
# tools/shipped_files.h).
string(REPLACE "|" ";" files "${FILES}")
set(body "// Made at build time by cmake/embed-files.cmake from the files of data/.\n")
string(APPEND body "#include \"shipped_files.h\"\n\nnamespace tiplux {\n\nnamespace {\n\n")
set(index 0)
set(table "")
foreach(f IN LISTS files)
  get_filename_component(name "${f}" NAME)
  file(READ "${f}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "const unsigned char kFile${index}[] = {${bytes}0};\n")
  string(APPEND table "    {\"${name}\", std::string_view(reinterpret_cast<const char*>(kFile${index}), ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "\nstruct Embedded {\n    std::string_view name;\n    std::string_view bytes;\n};\n\n")
string(APPEND body "const Embedded kFiles[] = {\n${table}};\n\n}  // namespace\n\n")
string(APPEND body "std::optional<std::string_view> shippedFileBytes(std::string_view name) {\n")
string(APPEND body "    for (const Embedded& e : kFiles)\n        if (e.name == name) return e.bytes;\n    return std::nullopt;\n}\n\n")
string(APPEND body "}  // namespace tiplux\n")
file(WRITE "${OUT}.tmp" "${body}")
file(RENAME "${OUT}.tmp" "${OUT}")
