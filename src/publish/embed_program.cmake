# quilkit_embed_program(<library> PROGRAM <executable target> | FILE <built file>
#                       HEADER <header> FUNCTION <name>)
#
# Makes the static library <library> whose one function, declared in <header>
# (relative to the calling folder) as `std::string_view <name>()`, returns the
# file of <executable target> as it was last built, or the file <built file>
# (the output of a custom command of the same folder). The file is copied
# beside the object and pulled in with .incbin, and the copy depends on its
# origin, so a rebuilt program or file is embedded again. Nothing is looked
# for at run time.

function(quilkit_embed_program library)
    cmake_parse_arguments(ARG "" "PROGRAM;FILE;HEADER;FUNCTION" "" ${ARGN})
    foreach(argument HEADER FUNCTION)
        if(NOT ARG_${argument})
            message(FATAL_ERROR "quilkit_embed_program(${library}): ${argument} is missing")
        endif()
    endforeach()
    if(ARG_PROGRAM)
        set(origin $<TARGET_FILE:${ARG_PROGRAM}>)
        set(dependency ${ARG_PROGRAM})
    elseif(ARG_FILE)
        set(origin ${ARG_FILE})
        set(dependency ${ARG_FILE})
    else()
        message(FATAL_ERROR "quilkit_embed_program(${library}): PROGRAM or FILE is missing")
    endif()
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/${library}.program)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${library}.cpp)
    add_custom_command(OUTPUT ${copy}
        COMMAND ${CMAKE_COMMAND} -E copy ${origin} ${copy}
        DEPENDS ${dependency}
        COMMENT "Embedding ${dependency} into ${library}"
        VERBATIM)
    string(MAKE_C_IDENTIFIER "quilkit_embedded_${library}" SYMBOL)
    set(PROGRAM_COPY ${copy})
    get_filename_component(HEADER ${ARG_HEADER} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set(FUNCTION ${ARG_FUNCTION})
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/embedded_program.cpp.in ${source} @ONLY)
    # The object has to be assembled again whenever the copy changes; the
    # compiler's own dependency scan does not see files that .incbin reads.
    set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS ${copy})
    add_library(${library} STATIC ${source} ${copy})
endfunction()
