# brennix_add_runtime_files(<target>)
#
# Copies what the library reads at run time beside the client's executable
# after each build of <target>: the resource bundle "vudoroz.xdll" and the
# catalogues "Languages/" (read from the application folder) and the style
# sheets "res/" (read from the working folder, which a client starts in its
# application folder). Works from the installed package and from a build
# that added the library with add_subdirectory.
function(brennix_add_runtime_files target)
    get_property(runtime GLOBAL PROPERTY BRENNIX_RUNTIME_DIR)
    get_property(producer GLOBAL PROPERTY BRENNIX_RUNTIME_TARGET)
    if(NOT runtime)
        message(FATAL_ERROR "brennix_add_runtime_files: the Brennix runtime folder is not known")
    endif()
    if(producer AND TARGET ${producer})
        add_dependencies(${target} ${producer})
    endif()
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${runtime}/vudoroz.xdll $<TARGET_FILE_DIR:${target}>
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${runtime}/Languages $<TARGET_FILE_DIR:${target}>/Languages
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${runtime}/res $<TARGET_FILE_DIR:${target}>/res
        VERBATIM)
endfunction()
