# The game library: everything under shell/, levels/, finish/ and promo/.
# It is written against the engine API only (no SDL, GL or OS headers).
file(GLOB_RECURSE CUPCAKE_GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/shell/*.cpp
  ${CMAKE_SOURCE_DIR}/levels/*.cpp
  ${CMAKE_SOURCE_DIR}/finish/*.cpp
  ${CMAKE_SOURCE_DIR}/promo/*.cpp)
add_library(cupcake_game STATIC ${CUPCAKE_GAME_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_include_directories(cupcake_game PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(cupcake_game PUBLIC engine)
target_compile_options(cupcake_game PRIVATE ${CUPCAKE_WARNINGS})

# The game as the Java layer loads it: libcupcake.so, the whole game and the engine parts it uses.
# Every object of both is built with hidden symbols, and the version script leaves only the JVM's
# load hook and the Java natives in the dynamic symbol table. The desktop program and the tests
# keep linking the static libraries.
set_target_properties(engine cupcake_game PROPERTIES
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON POSITION_INDEPENDENT_CODE ON)
if(JNI_FOUND)
  set(CUPCAKE_EXPORT_MAP ${CMAKE_SOURCE_DIR}/shell/LibraryEntry.map)
  add_library(libcupcake SHARED ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  set_target_properties(libcupcake PROPERTIES OUTPUT_NAME cupcake
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} LINK_DEPENDS ${CUPCAKE_EXPORT_MAP})
  target_link_libraries(libcupcake PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,cupcake_game>" engine)
  target_link_options(libcupcake PRIVATE -Wl,--version-script=${CUPCAKE_EXPORT_MAP} -Wl,--no-undefined)
endif()
