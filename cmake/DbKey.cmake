# Splits the database key into three pieces of seven characters: piece j holds
# the characters 3i + j, so that taking one character of each piece per step,
# over seven steps, gives the key back.
set(_pieces "" "" "")
foreach(j 0 1 2)
  set(_piece "")
  foreach(i RANGE 0 6)
    math(EXPR _pos "3 * ${i} + ${j}")
    string(SUBSTRING "${TAMBERIN_DB_KEY}" ${_pos} 1 _c)
    string(HEX "${_c}" _hex)
    string(APPEND _piece "\\x${_hex}")
  endforeach()
  set(TAMBERIN_KEY_PIECE_${j} "${_piece}")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/DbKeyPieces.h.in ${TAMBERIN_GENERATED_DIR}/DbKeyPieces.h @ONLY)
