# Record classes generated at build time from `.thrift` files (tools/record_gen).

# vt_record_sources(TARGET ROOT dir PREFIX name FUNCTION ns::Name [IDS])
# Generates one header and one source for every `.thrift` file below ROOT into the build folder,
# as "<PREFIX>/<path>.h", and the class table function FUNCTION over all of them; adds them to
# TARGET. With IDS, the `message_ids.tsv` files below ROOT also give "<PREFIX>/message_ids.h"
# and the binary id tables RequestItemList.bytes and ResponseItemList.bytes in the build folder.
function(vt_record_sources target)
  cmake_parse_arguments(arg "IDS" "ROOT;PREFIX;FUNCTION" "" ${ARGN})
  set(VT_RECORD_GEN "${CMAKE_SOURCE_DIR}/tools/record_gen/record_gen.py")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/gen")
  file(GLOB_RECURSE thrifts CONFIGURE_DEPENDS "${arg_ROOT}/*.thrift")
  list(SORT thrifts)
  set(generated "")
  foreach(thrift IN LISTS thrifts)
    file(RELATIVE_PATH rel "${arg_ROOT}" "${thrift}")
    string(REGEX REPLACE "\\.thrift$" "" stem "${rel}")
    set(header "${out}/${arg_PREFIX}/${stem}.h")
    set(source "${out}/${arg_PREFIX}/${stem}.cpp")
    string(MAKE_C_IDENTIFIER "${stem}" dep_name)
    add_custom_command(
      OUTPUT "${header}" "${source}"
      COMMAND ${CMAKE_COMMAND} -E env VT_THRIFT=${VT_THRIFT_COMPILER}
              ${VT_SYSTEM_PYTHON} "${VT_RECORD_GEN}" record --source "${thrift}"
              --root "${arg_ROOT}" --out "${out}" --prefix "${arg_PREFIX}"
              --depfile "${CMAKE_CURRENT_BINARY_DIR}/gen_deps/${dep_name}.d"
      DEPENDS "${thrift}" "${VT_RECORD_GEN}"
      DEPFILE "${CMAKE_CURRENT_BINARY_DIR}/gen_deps/${dep_name}.d"
      COMMENT "Generating records of ${rel}"
      VERBATIM)
    list(APPEND generated "${header}" "${source}")
  endforeach()

  string(MAKE_C_IDENTIFIER "${arg_FUNCTION}" table_name)
  set(table "${out}/${arg_PREFIX}/${table_name}.cpp")
  add_custom_command(
    OUTPUT "${table}"
    COMMAND ${VT_SYSTEM_PYTHON} "${VT_RECORD_GEN}" classes --root "${arg_ROOT}" --out "${table}"
            --prefix "${arg_PREFIX}" --function "${arg_FUNCTION}" ${thrifts}
    DEPENDS ${thrifts} "${VT_RECORD_GEN}"
    COMMENT "Generating the class table ${arg_FUNCTION}"
    VERBATIM)
  list(APPEND generated "${table}")

  if(arg_IDS)
    file(GLOB_RECURSE tsvs CONFIGURE_DEPENDS "${arg_ROOT}/*/message_ids.tsv")
    list(SORT tsvs)
    set(ids_header "${out}/${arg_PREFIX}/message_ids.h")
    add_custom_command(
      OUTPUT "${ids_header}" "${CMAKE_CURRENT_BINARY_DIR}/RequestItemList.bytes"
             "${CMAKE_CURRENT_BINARY_DIR}/ResponseItemList.bytes"
      COMMAND ${VT_SYSTEM_PYTHON} "${VT_RECORD_GEN}" ids --header "${ids_header}"
              --requests "${CMAKE_CURRENT_BINARY_DIR}/RequestItemList.bytes"
              --responses "${CMAKE_CURRENT_BINARY_DIR}/ResponseItemList.bytes" ${tsvs}
      DEPENDS ${tsvs} "${VT_RECORD_GEN}"
      COMMENT "Generating the message ids and id tables"
      VERBATIM)
    list(APPEND generated "${ids_header}")
  endif()

  target_sources(${target} PRIVATE ${generated})
  target_include_directories(${target} PUBLIC "${out}")
endfunction()
