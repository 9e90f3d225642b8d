# Installs the build into a fresh prefix and checks what a desktop needs to list and start Orvanta:
# the program, its pictures, the desktop entry and the icon it names.
# cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder to install into> -P install_check.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

function(expect_file path)
    if(NOT EXISTS "${PREFIX}/${path}")
        message(SEND_ERROR "not installed: ${path}")
    endif()
endfunction()

expect_file(bin/orvanta)
# Each picture with its double-size version for high-density screens.
foreach(picture bioGraph.png kelo05.png paypal.gif calendarSmall.gif colorPalette.png arrows.png
                arrowsNext.png arrowsPrev.png arrowsUp.png arrowsDown.png)
    expect_file(share/orvanta/resources/${picture})
    string(REGEX REPLACE "\\.([a-z]+)$" "@2x.\\1" sharper "${picture}")
    expect_file(share/orvanta/resources/${sharper})
endforeach()

set(entry "${PREFIX}/share/applications/org.orvanta.Orvanta.desktop")
expect_file(share/applications/org.orvanta.Orvanta.desktop)
if(EXISTS "${entry}")
    file(STRINGS "${entry}" lines)
    foreach(line "[Desktop Entry]" "Type=Application" "Name=Orvanta" "Exec=${PREFIX}/bin/orvanta"
                 "Icon=org.orvanta.Orvanta" "Categories=Utility;")
        if(NOT line IN_LIST lines)
            message(SEND_ERROR "the desktop entry lacks the line ${line}")
        endif()
    endforeach()
    # The desktop's own checker, as a menu would read the entry.
    find_program(validate desktop-file-validate)
    if(validate)
        execute_process(COMMAND "${validate}" "${entry}" RESULT_VARIABLE invalid OUTPUT_VARIABLE report
                        ERROR_VARIABLE report)
        if(NOT invalid EQUAL 0 OR report MATCHES "error:")
            message(SEND_ERROR "desktop-file-validate rejects the entry:\n${report}")
        endif()
    endif()
endif()

# The icon the entry names, in the hicolor theme, as PNG files of the size their folder says.
foreach(size 48 64 128 256)
    set(icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/org.orvanta.Orvanta.png")
    if(NOT EXISTS "${icon}")
        message(SEND_ERROR "no ${size} x ${size} icon")
        continue()
    endif()
    file(READ "${icon}" header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 magic)
    string(SUBSTRING "${header}" 32 8 width)
    string(SUBSTRING "${header}" 40 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT magic STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
        message(SEND_ERROR "the ${size} x ${size} icon is not a PNG of that size")
    endif()
endforeach()
