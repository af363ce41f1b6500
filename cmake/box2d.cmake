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
add_library(box2d STATIC ${SB_BOX2D_SOURCES} "${CMAKE_SOURCE_DIR}/cmake/box2d/timer_off.cpp")
add_library(box2d::box2d ALIAS box2d)
target_include_directories(box2d SYSTEM PUBLIC "${SB_BOX2D_DIR}/include")
target_include_directories(box2d PRIVATE "${SB_BOX2D_DIR}/src")
# Optimised in every build: the physics runs in every test, and without fast-math the optimiser
# gives the same results bit for bit. Optimised code is stepped by line at best, so line tables
# are all the debug information it gets.
target_compile_options(box2d PRIVATE -ffp-contract=off "$<$<CONFIG:Debug>:-O2;-g1>")
