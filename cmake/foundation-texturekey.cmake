# The 128-bit key of encrypted texture containers: four 32-bit words, part 0
# first. A setting of the build, handed to the engine at launch.
set(BILLIARDS_TEXTURE_KEY "0x2f6a91c3;0xd04e7b18;0x8c35e2a7;0x61b9f45d" CACHE STRING
    "Texture decryption key: four 32-bit words, part 0 first")
list(LENGTH BILLIARDS_TEXTURE_KEY _key_parts)
if(NOT _key_parts EQUAL 4)
  message(FATAL_ERROR "BILLIARDS_TEXTURE_KEY needs four words separated by ';'")
endif()
foreach(_word ${BILLIARDS_TEXTURE_KEY})
  if(NOT _word MATCHES "^0x[0-9a-fA-F]+$")
    message(FATAL_ERROR "BILLIARDS_TEXTURE_KEY: '${_word}' is not a hexadecimal word (0x...)")
  endif()
endforeach()
list(JOIN BILLIARDS_TEXTURE_KEY "," _key_joined)
target_compile_definitions(foundation PUBLIC BILLIARDS_TEXTURE_KEY_PARTS=${_key_joined})
