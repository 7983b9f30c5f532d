# Install rules and the CMake and pkg-config packages.
#
#   lib/                       libbrennix and the four layer libraries
#   include/brennix/<folder>/  the public headers, in the folders the sources
#                              use ("foundation/VADEvuzore.h", "sdk/dodazid/...")
#   share/brennix/             what a client ships beside its executable:
#                              vudoroz.xdll, Languages/, res/<skin>/qss/
#   lib/cmake/Brennix/         find_package(Brennix): Brennix::brennix
#   lib/pkgconfig/brennix.pc
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(BRENNIX_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/brennix)
set(BRENNIX_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/brennix)
set(BRENNIX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Brennix)

# The libraries find each other where they are installed.
set_target_properties(brennix ${BRENNIX_SDK_LIBRARIES} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS brennix ${BRENNIX_SDK_LIBRARIES}
    EXPORT BrennixTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    INCLUDES DESTINATION ${BRENNIX_INSTALL_INCLUDEDIR})

# Public headers: every header of the library's folders, of each layer and of
# the platform layer the public headers name; headers ending in "_p.h" are
# private. Globbed, so headers added later install too.
set(BRENNIX_HEADER_FOLDERS ${BRENNIX_FOLDERS} platform)
foreach(layer ${BRENNIX_SDK_LIBRARIES})
    list(APPEND BRENNIX_HEADER_FOLDERS sdk/${layer})
endforeach()
set(BRENNIX_GENERATED_HEADERS)
foreach(folder ${BRENNIX_HEADER_FOLDERS})
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    list(FILTER headers EXCLUDE REGEX "_p\\.h$")
    if(headers)
        install(FILES ${headers} DESTINATION ${BRENNIX_INSTALL_INCLUDEDIR}/${folder})
    endif()
    # A public header that includes a form's generated header needs it too.
    foreach(header ${headers})
        file(STRINGS ${header} includes REGEX "^#include \"([^\"]*/)?ui_[A-Za-z0-9_]+\\.h\"")
        foreach(line ${includes})
            string(REGEX REPLACE "^#include \"(.*)\".*$" "\\1" generated "${line}")
            list(APPEND BRENNIX_GENERATED_HEADERS ${generated})
        endforeach()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES BRENNIX_GENERATED_HEADERS)
foreach(generated ${BRENNIX_GENERATED_HEADERS})
    get_filename_component(folder ${generated} DIRECTORY)
    install(FILES ${PROJECT_BINARY_DIR}/brennix_autogen/include/${generated}
        DESTINATION ${BRENNIX_INSTALL_INCLUDEDIR}/${folder})
endforeach()

# Runtime files, as the build lays them out.
install(FILES ${BRENNIX_BUNDLE} DESTINATION ${BRENNIX_INSTALL_DATADIR})
install(DIRECTORY ${BRENNIX_APP_DIR}/Languages ${BRENNIX_APP_DIR}/res
    DESTINATION ${BRENNIX_INSTALL_DATADIR})

install(EXPORT BrennixTargets
    NAMESPACE Brennix::
    FILE BrennixTargets.cmake
    DESTINATION ${BRENNIX_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/BrennixConfig.cmake.in
    ${PROJECT_BINARY_DIR}/cmake/BrennixConfig.cmake
    INSTALL_DESTINATION ${BRENNIX_INSTALL_CMAKEDIR}
    PATH_VARS BRENNIX_INSTALL_INCLUDEDIR BRENNIX_INSTALL_DATADIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/cmake/BrennixConfigVersion.cmake
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMinorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/cmake/BrennixConfig.cmake
    ${PROJECT_BINARY_DIR}/cmake/BrennixConfigVersion.cmake
    ${PROJECT_SOURCE_DIR}/cmake/BrennixRuntime.cmake
    DESTINATION ${BRENNIX_INSTALL_CMAKEDIR})

# pkg-config: the libraries in link order, the layers after the library.
set(BRENNIX_PC_LIBS "-lbrennix")
foreach(layer varevover durodo dodazid deruvi)
    if(layer IN_LIST BRENNIX_SDK_LIBRARIES)
        string(APPEND BRENNIX_PC_LIBS " -l${layer}")
    endif()
endforeach()
# Relocatable: the prefix is found from where the file lies.
file(RELATIVE_PATH BRENNIX_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" BRENNIX_PC_TO_PREFIX "${BRENNIX_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/brennix.pc.in ${PROJECT_BINARY_DIR}/cmake/brennix.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/cmake/brennix.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
