# Writes the standard charts of accounts (data/chart_*.txt) into a C++ source as raw string
# literals, so that `quorvel init` needs nothing beside the executable.
# Run as: cmake -DDATA_DIR=... -DOUTPUT=... -P embed_charts.cmake
set(content "// Generated from data/chart_*.txt by cmake/embed_charts.cmake. Do not edit.\n")
string(APPEND content "#include <string_view>\n\nnamespace qrv {\n")
foreach(pair "Agriculture;chart_agriculture.txt" "Business;chart_business.txt"
             "Family;chart_family.txt")
  list(GET pair 0 name)
  list(GET pair 1 file)
  file(READ "${DATA_DIR}/${file}" text)
  string(APPEND content "extern const std::string_view kChart${name};\n")
  string(APPEND content "const std::string_view kChart${name} = R\"QRVCHART(${text})QRVCHART\";\n")
endforeach()
string(APPEND content "}  // namespace qrv\n")
file(WRITE "${OUTPUT}.tmp" "${content}")
configure_file("${OUTPUT}.tmp" "${OUTPUT}" COPYONLY)
