# Desktop integration and packaging: the launcher entry, icons, AppStream metainfo and
# the backup file type go to their freedesktop.org places under the install prefix;
# CPack makes a Debian package of the whole install tree (scripts/package.sh).
# The program folder itself (<prefix>/lib/postvane and the bin link) is installed by
# the top-level list.

set(POSTVANE_APP_ID org.postvane.PostVane)
set(postvane_desktop_dir ${PROJECT_SOURCE_DIR}/res/desktop)

install(FILES ${postvane_desktop_dir}/${POSTVANE_APP_ID}.desktop
        DESTINATION share/applications)
install(FILES ${postvane_desktop_dir}/${POSTVANE_APP_ID}.metainfo.xml
        DESTINATION share/metainfo)
install(FILES ${postvane_desktop_dir}/postvane-backup.xml
        DESTINATION share/mime/packages RENAME postvane.xml)
foreach(size 16 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/res/images/postvane_${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME postvane.png)
endforeach()
install(FILES ${postvane_desktop_dir}/postvane.svg
        DESTINATION share/icons/hicolor/scalable/apps)

# Debian's documentation files (the copyright notice, the compressed changelog) and
# the compressed manual page.
find_program(POSTVANE_GZIP gzip)
if(POSTVANE_GZIP)
    function(postvane_gzipped source output destination)
        add_custom_command(OUTPUT ${output}
            COMMAND ${POSTVANE_GZIP} -n -9 -c ${source} > ${output}
            DEPENDS ${source})
        install(FILES ${output} DESTINATION ${destination})
    endfunction()
    postvane_gzipped(${PROJECT_SOURCE_DIR}/cmake/debian/changelog
                     ${PROJECT_BINARY_DIR}/changelog.gz share/doc/postvane)
    postvane_gzipped(${postvane_desktop_dir}/postvane.1
                     ${PROJECT_BINARY_DIR}/postvane.1.gz share/man/man1)
    add_custom_target(postvane_gzipped_docs ALL DEPENDS
        ${PROJECT_BINARY_DIR}/changelog.gz ${PROJECT_BINARY_DIR}/postvane.1.gz)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright DESTINATION share/doc/postvane)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME postvane)
set(CPACK_PACKAGE_VENDOR "PostVane developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop mass mailer for one message to many recipients")
set(CPACK_PACKAGE_DESCRIPTION
"PostVane keeps mailing accounts, each with its outgoing mail server, sender,
address list and messages, and sends the chosen message to every address, one
delivery per recipient, over plain, STARTTLS or SSL/TLS connections. Address
lists are pasted, imported and exported; messages carry attachments, character
sets and custom header lines. Mailouts also run unattended from a script file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "PostVane developers <maintainers@postvane.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION mail)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries come from dpkg-shlibdeps; Qt's display plugins and the opener of the
# manual are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
