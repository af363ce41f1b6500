# Box2D 2.4.1, compiled here from the source Debian ships (scripts/setup unpacks it into
# third_party/box2d) rather than linked prebuilt: a distribution's library is built with its own
# float flags, and Debian's arm64 one fuses multiply-adds, so the same game drifted apart between
# x86-64 and aarch64 in the last bit. Built as our code is, with no contraction, both agree.
set(SB_BOX2D_DIR "${CMAKE_SOURCE_DIR}/third_party/box2d")
if(NOT EXISTS "${SB_BOX2D_DIR}/include/box2d/box2d.h")
  message(FATAL_ERROR "Box2D's source is missing from ${SB_BOX2D_DIR}: run bash scripts/setup")
endif()
file(GLOB_RECURSE SB_BOX2D_SOURCES "${SB_BOX2D_DIR}/src/*.cpp")
list(FILTER SB_BOX2D_SOURCES EXCLUDE REGEX "/b2_timer\\.cpp$")
add_library(box2d STATIC ${SB_BOX2D_SOURCES} "${CMAKE_SOURCE_DIR}/cmake/box2d/timer_off.cpp"
                          "${CMAKE_SOURCE_DIR}/cmake/box2d/pair_hook.cpp")
add_library(box2d::box2d ALIAS box2d)
# Every shot is a trigger that moves each step, and the pair search queried the tree for each one
# only for our contact filter to refuse every pair it found (our own pass finds trigger pairs). The
# build therefore uses a copy of Box2D's headers with one hook added: the filter may rule a fixture
# out of pairing altogether, and then its proxy makes no query. The tree and the order of the pairs
# that do form stay the same, so results do not change.
set(SB_BOX2D_INCLUDE "${CMAKE_BINARY_DIR}/box2d-include")
# Copies one header, with `before` replaced by `after` when given; written only when it changes, so
# a reconfigure does not rebuild everything that uses Box2D.
function(sb_box2d_header name before after)
  file(READ "${SB_BOX2D_DIR}/include/box2d/${name}" text)
  if(NOT before STREQUAL "")
    string(FIND "${text}" "${before}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "Box2D's ${name} is not the one the pair hook was written for")
    endif()
    string(REPLACE "${before}" "${after}" text "${text}")
  endif()
  set(out "${SB_BOX2D_INCLUDE}/box2d/${name}")
  set(old "")
  if(EXISTS "${out}")
    file(READ "${out}" old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE "${out}" "${text}")
  endif()
endfunction()
file(GLOB SB_BOX2D_HEADERS "${SB_BOX2D_DIR}/include/box2d/*.h")
foreach(header ${SB_BOX2D_HEADERS})
  get_filename_component(name "${header}" NAME)
  if(name STREQUAL "b2_world_callbacks.h")
    sb_box2d_header(${name} "\tvirtual bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB);\n"
      "\tvirtual bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB);\n\n\t/// False when no pair with this fixture can ever pass ShouldCollide.\n\tvirtual bool MayPair(b2Fixture* fixture) { (void)fixture; return true; }\n")
  elseif(name STREQUAL "b2_contact_manager.h")
    sb_box2d_header(${name} "\tvoid FindNewContacts();\n"
      "\tvoid FindNewContacts();\n\tbool SkipsPairsOf(void* proxyUserData) const;\n")
  elseif(name STREQUAL "b2_broad_phase.h")
    sb_box2d_header(${name} "\t\t// We have to query the tree with the fat AABB so that\n"
      "\t\tif (callback->SkipsPairsOf(m_tree.GetUserData(m_queryProxyId)))\n\t\t{\n\t\t\tcontinue;\n\t\t}\n\n\t\t// We have to query the tree with the fat AABB so that\n")
  else()
    sb_box2d_header(${name} "" "")
  endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SB_BOX2D_HEADERS})
target_include_directories(box2d SYSTEM PUBLIC "${SB_BOX2D_INCLUDE}")
target_include_directories(box2d PRIVATE "${SB_BOX2D_DIR}/src")
# Optimised in every build: the physics runs in every test, and without fast-math the optimiser
# gives the same results bit for bit. Optimised code is stepped by line at best, so line tables
# are all the debug information it gets.
target_compile_options(box2d PRIVATE -ffp-contract=off "$<$<CONFIG:Debug>:-O2;-g1>")
