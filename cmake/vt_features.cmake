# A feature is one library under src/features/<name>/ that names the features it uses.
#
# vt_feature(NAME [NEEDS feature...] [DEPS target...] [PRIVATE_DEPS target...])
# Builds the folder into vt_NAME on the shared services (tier 4 and everything below) and on the
# libraries of the features it NEEDS. A feature includes the headers of the features it lists and
# of no other; the needs form no cycle. tools/checks/check_tiers.py reads NEEDS from this call and
# fails on an include of a feature left out and on a cycle, so keep the call's NEEDS on words of
# their own (no variables).
set(VT_FEATURE_SERVICES vt_app vt_net vt_resources vt_actors vt_ui_framework vt_state vt_startup)

function(vt_feature name)
  cmake_parse_arguments(arg "" "" "NEEDS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(needed "")
  foreach(feature IN LISTS arg_NEEDS)
    if(feature STREQUAL name)
      message(FATAL_ERROR "feature ${name} names itself among the features it needs")
    endif()
    if(NOT EXISTS "${CMAKE_SOURCE_DIR}/src/features/${feature}/CMakeLists.txt")
      message(FATAL_ERROR "feature ${name} needs ${feature}, which is no feature folder")
    endif()
    list(APPEND needed vt_${feature})
  endforeach()
  vt_library(${name} DEPS ${needed} ${arg_DEPS} ${VT_FEATURE_SERVICES}
             PRIVATE_DEPS ${arg_PRIVATE_DEPS})
endfunction()

# vt_feature_tests(NAME), the whole build file of tests/features/NAME/: the feature's test
# programs (vt_tests) on the feature fixture (tests/support/feature_test.h), linked with the
# feature, with the packed built-in content made first and its folder in VT_BUILTIN_DIR. A
# journey/ folder plays the whole client against the scripted peer.
function(vt_feature_tests name)
  vt_tests(${name} DEPS vt_${name} vt_feature_test)
  set(builtin "${VT_BUILTIN_DIR}")
  if(NOT builtin)
    set(builtin "${CMAKE_BINARY_DIR}/data")
  endif()
  foreach(label "" ${VT_TEST_LABELS})
    set(target vt_${name}_tests)
    if(label)
      set(target vt_${name}_${label}_tests)
    endif()
    if(NOT TARGET ${target})
      continue()
    endif()
    target_compile_definitions(${target} PRIVATE VT_BUILTIN_DIR="${builtin}")
    if(TARGET vt_content)
      vt_uses_content(${target})
    endif()
    if(label STREQUAL "journey")
      target_link_libraries(${target} PRIVATE vt_journey vt_main_client)
    endif()
  endforeach()
endfunction()
