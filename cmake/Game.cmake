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
