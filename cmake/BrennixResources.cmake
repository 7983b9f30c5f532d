# The resource bundle "vudoroz.xdll", the language catalogues and the style
# sheets, all made at build time and laid out as in an installation:
#   bin/vudoroz.xdll              images and the icon font (":res/...")
#   bin/Languages/<name>.qm       catalogues, read from the application folder
#   bin/res/<skin>/qss/*.qss      style sheets, read from the working folder
# The images are drawn by brennix_resgen from icon-font glyphs; the font
# itself comes from Debian's fonts-font-awesome and is not kept in the tree.

set(BRENNIX_ICON_FONT /usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf
    CACHE FILEPATH "Icon font packed into the resource bundle")
if(NOT EXISTS ${BRENNIX_ICON_FONT})
    message(FATAL_ERROR "Icon font not found at ${BRENNIX_ICON_FONT}: install fonts-font-awesome")
endif()

file(GLOB BRENNIX_RESGEN_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/resgen/*.cpp)
add_executable(brennix_resgen ${BRENNIX_RESGEN_SOURCES})
target_link_libraries(brennix_resgen PRIVATE Qt5::Gui)
set_target_properties(brennix_resgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)

set(BRENNIX_RES_STAGE ${PROJECT_BINARY_DIR}/resources)
set(BRENNIX_BUNDLE ${BRENNIX_APP_DIR}/vudoroz.xdll)
add_custom_command(
    OUTPUT ${BRENNIX_BUNDLE}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${BRENNIX_RES_STAGE}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:brennix_resgen> ${BRENNIX_ICON_FONT} ${BRENNIX_RES_STAGE}
    COMMAND Qt5::rcc -binary ${BRENNIX_RES_STAGE}/vudoroz.qrc -o ${BRENNIX_BUNDLE}
    DEPENDS brennix_resgen ${BRENNIX_ICON_FONT}
    COMMENT "Drawing the images and packing vudoroz.xdll"
    VERBATIM)

file(GLOB BRENNIX_TS_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/languages/*.ts)
set(BRENNIX_QM_FILES)
foreach(ts ${BRENNIX_TS_FILES})
    get_filename_component(language ${ts} NAME_WE)
    set(qm ${BRENNIX_APP_DIR}/Languages/${language}.qm)
    add_custom_command(
        OUTPUT ${qm}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${BRENNIX_APP_DIR}/Languages
        COMMAND Qt5::lrelease -silent ${ts} -qm ${qm}
        DEPENDS ${ts}
        VERBATIM)
    list(APPEND BRENNIX_QM_FILES ${qm})
endforeach()

# The list of languages the login dialog offers, beside the catalogues.
set(BRENNIX_LANGUAGE_LIST ${BRENNIX_APP_DIR}/Languages/languages.ini)
add_custom_command(OUTPUT ${BRENNIX_LANGUAGE_LIST}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/languages/languages.ini ${BRENNIX_LANGUAGE_LIST}
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/languages/languages.ini VERBATIM)
list(APPEND BRENNIX_QM_FILES ${BRENNIX_LANGUAGE_LIST})

file(GLOB_RECURSE BRENNIX_QSS_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/qss/*.qss)
set(BRENNIX_QSS_OUTPUTS)
foreach(qss ${BRENNIX_QSS_FILES})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/resources/qss ${qss})
    set(out ${BRENNIX_APP_DIR}/res/default/qss/${relative})
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E copy ${qss} ${out}
        DEPENDS ${qss} VERBATIM)
    list(APPEND BRENNIX_QSS_OUTPUTS ${out})
endforeach()

add_custom_target(brennix_resources ALL
    DEPENDS ${BRENNIX_BUNDLE} ${BRENNIX_QM_FILES} ${BRENNIX_QSS_OUTPUTS})
