# cmake -DINPUT=<file> -DSTAMP=<file> -P ContentStamp.cmake
# Writes INPUT's SHA-256 into STAMP, leaving STAMP untouched (its time too)
# when it already holds that hash: what depends on the stamp then reruns only
# when INPUT's bytes changed, not each time INPUT was rewritten.
file(SHA256 ${INPUT} hash)
if(EXISTS ${STAMP})
  file(READ ${STAMP} previous)
  if(previous STREQUAL hash)
    return()
  endif()
endif()
file(WRITE ${STAMP} ${hash})
