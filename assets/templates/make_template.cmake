# Makes one game template archive: the folder NAME with its project file
# 主程序.date (the readable 主程序.txt turned into the window file's own form:
# GBK, CR LF, the section marks closing each part) and its pictures under
# assets/, packed as OUTPUT.
# cmake -DSOURCE=<templates folder> -DNAME=<name> -DWORK=<scratch> -DOUTPUT=<zip> -P make_template.cmake
file(REMOVE_RECURSE "${WORK}/${NAME}")
file(MAKE_DIRECTORY "${WORK}/${NAME}/assets")
file(GLOB pictures "${SOURCE}/${NAME}/assets/*")
file(COPY ${pictures} DESTINATION "${WORK}/${NAME}/assets")

file(READ "${SOURCE}/${NAME}/主程序.txt" text)
string(REPLACE "\n.子程序\n" ".子程序" text "${text}")
string(REGEX REPLACE "\n\\.子程序\n?$" ".子程序" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${WORK}/${NAME}.utf8" "${text}")
execute_process(COMMAND iconv -f UTF-8 -t GBK "${WORK}/${NAME}.utf8"
    OUTPUT_FILE "${WORK}/${NAME}/主程序.date" RESULT_VARIABLE converted)
if(NOT converted EQUAL 0)
    message(FATAL_ERROR "${NAME}/主程序.txt holds text GBK cannot hold")
endif()
file(REMOVE "${WORK}/${NAME}.utf8")

file(REMOVE "${OUTPUT}")
# Entry names are written as UTF-8, which the studio's archive reader takes.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
    ${CMAKE_COMMAND} -E tar cf "${OUTPUT}" --format=zip "${NAME}"
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
    message(FATAL_ERROR "cannot pack ${OUTPUT}")
endif()
