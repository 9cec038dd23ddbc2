# The static Qt for WebAssembly that tools/web builds the page against: built once from Debian's
# qt6-base source into the cache by tools/lib/qt_build.sh, keyed by the Qt version and a hash of
# the configure options, the emscripten toolchain file and `emcc --version`.
# shellcheck shell=bash

# shellcheck source=qt_build.sh
source "$(dirname "${BASH_SOURCE[0]}")/qt_build.sh"

# Debian's emscripten is older than the one Qt 6.4 names, and its toolchain file is not where
# Qt looks for an SDK's; both are given here.
web_qt_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# Only what the window uses: its menus by keyboard, its message boxes, its table, its paste, its
# touch panning (the scroller and gestures) and its text for screen readers stay; the build fails
# when a feature kept needs one left out, and the page tests judge what is left (tools/web_look
# compares the screens with another Qt's). In Qt 6.4.2 these cannot be left out without patching
# Qt: regularexpression, toolbar and filesystemmodel (Qt's own sources use them without asking),
# mimetype (the wasm plugin's drag code includes QMimeDatabase; only the database goes),
# imageformat_xpm (drag and drop requires it) and groupbox (QButtonGroup goes with it, and
# qabstractbutton.cpp then lacks an include). HarfBuzz stays: without it the menu titles move by
# a pixel or more.
web_qt_options=(-xplatform wasm-emscripten -static -release -optimize-size -no-feature-thread
    -qt-host-path /usr -nomake examples -nomake tests -no-dbus
    -no-feature-network                 # the page is one program, loaded once
    -no-feature-sql                     # no database
    -no-feature-xml                     # nothing read or written as XML
    -no-feature-printsupport            # nothing printed
    -no-feature-concurrent              # no threads in the browser
    -no-feature-mimetype-database       # no file types guessed; the largest single saving
    -no-feature-settings                # no settings saved
    -no-feature-translation             # the texts are the program's own, in one language
    -no-feature-commandlineparser       # a page has no command line
    -no-feature-jalalicalendar          # no dates shown: Gregorian only
    -no-feature-hijricalendar           # no dates shown
    -no-feature-islamiccivilcalendar    # no dates shown
    -no-feature-proxymodel              # the table is a plain table widget, with no proxy model
    -no-feature-style-stylesheet        # no style sheets
    -no-feature-cssparser               # only the style sheets and rich text's CSS read it
    -no-feature-textmarkdownreader      # no Markdown shown
    -no-feature-textmarkdownwriter      # nor written
    -no-feature-textodfwriter           # no documents written
    -no-feature-pdf                     # no PDF written
    -no-feature-movie                   # no animations played
    -no-feature-picture                 # no QPicture recorded
    -no-feature-imageformat_bmp         # the page reads PNG only
    -no-feature-imageformat_ppm         # the page reads PNG only
    -no-feature-imageformat_xbm         # the page reads PNG only
    -no-feature-jpeg                    # the page reads PNG only
    -no-feature-gif                     # the page reads PNG only
    -no-feature-ico                     # the page reads PNG only
    -no-feature-undocommand             # no undo history beyond the line edit's own
    -no-feature-whatsthis               # no hints
    -no-feature-tooltip                 # no hints
    -no-feature-statustip               # no hints
    -no-feature-sessionmanager          # a page has no session
    -no-feature-systemtrayicon          # a page has no tray
    -no-feature-style-windows           # the page's style is Fusion
    -no-feature-colordialog             # no colour chosen
    -no-feature-filedialog              # no file opened or saved
    -no-feature-fontdialog              # no face chosen
    -no-feature-inputdialog             # the answers are typed in the window
    -no-feature-progressdialog          # nothing long to wait for
    -no-feature-errormessage            # errors are message boxes
    -no-feature-wizard                  # one window
    -no-feature-mdiarea                 # one window
    -no-feature-dockwidget              # one window, nothing docked
    -no-feature-toolbox                 # not in the window
    -no-feature-calendarwidget          # no dates
    -no-feature-datetimeedit            # no dates
    -no-feature-dial                    # not in the window
    -no-feature-lcdnumber               # not in the window
    -no-feature-splashscreen            # the page draws its own loading screen
    -no-feature-textbrowser             # the About box is a message box
    -no-feature-textedit                # the fields are line edits
    -no-feature-syntaxhighlighter       # no text edit
    -no-feature-undoview                # no undo history
    -no-feature-completer               # no hints
    -no-feature-graphicsview            # the figure is painted on a widget
    -no-feature-graphicseffect          # no effects
    -no-feature-splitter                # the window's layout is fixed
    -no-feature-statusbar               # the window has none
    -no-feature-sizegrip                # the page sizes the window
    -no-feature-tabwidget               # no tabs
    -no-feature-keysequenceedit         # no shortcuts
    -no-feature-fontcombobox            # no face chosen
    -no-feature-commandlinkbutton       # not in the window
    -no-feature-columnview              # not in the window
    -no-feature-datawidgetmapper        # no model mapped to fields
    -no-feature-combobox                # not in the window
    -no-feature-spinbox                 # not in the window
    -no-feature-listview                # the one view is the table (and the list and tree widgets go with it)
    -no-feature-treeview                # the one view is the table
    -no-feature-stringlistmodel         # the one model is the table's
    -no-feature-standarditemmodel       # the one model is the table's
    -no-feature-radiobutton             # not in the window
    -no-feature-progressbar             # the page draws its own progress bar
    -no-feature-stackedwidget           # not in the window
    -no-feature-tabbar                  # no tabs
    -no-feature-formlayout              # the window's layout is its own
    -no-feature-effects                 # the menus open without animation here
    -no-feature-datetimeparser          # no dates read
    -no-feature-image_heuristic_mask    # no masks made from pictures
    -no-feature-image_text              # no text kept in pictures
    -no-feature-imageio-text-loading    # no text read from pictures
    -no-feature-raster-fp               # no pictures of floating-point pixels
    -no-feature-sha3-fast               # SHA-3 built for size: nothing here hashes with it
    -no-feature-texthtmlparser          # every text shown is plain
    -no-feature-library                 # the program is linked whole; no library loaded
)
web_emsdk="$cache_root/emsdk"

# emcc's optimizer finds Debian's acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
export EMSDK="$web_emsdk"

# Qt looks for an SDK folder: a .emscripten file naming EMSCRIPTEN_ROOT, with emcc inside it.
# A stand-in that points at Debian's emscripten serves.
web_make_emsdk() {
    local root="$web_emsdk/upstream/emscripten"
    mkdir -p "$root"
    printf "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'\n" >"$web_emsdk/.emscripten"
    ln -sfn /usr/bin/emcc "$root/emcc"
    ln -sfn /usr/bin/em++ "$root/em++"
    ln -sfn /usr/share/emscripten/cmake "$root/cmake"
}

# Prints --fresh when the build folder $1 was configured against another Qt than $2: CMake keeps
# the Qt it found first, whatever toolchain a later configure run names.
web_fresh_against() {
    local cache="$1/CMakeCache.txt"
    [ -f "$cache" ] || return 0
    grep -qxF "Qt6_DIR:PATH=$2/lib/cmake/Qt6" "$cache" || echo --fresh
}

# The licence texts that go with the Qt for wasm, which the page carries: Qt's own and those of
# the bundled libraries built into Qt Core, Gui and Widgets and the wasm plugin (its faces: DejaVu
# and Vera). Markdown is left out, so md4c is not in it; MD4, MD5 and SHA-1 are, in the public
# domain.
web_qt_licenses() {
    qt_build_licenses "$1" blake2 double-conversion easing freetype harfbuzz-ng icc libpng md4 md5 \
        pcre2 rfc6234 sha1 sha3 tinycbor wasm zlib
}

# Builds the Qt for wasm unless it is there, with its licence texts; prints its prefix.
web_qt() {
    web_make_emsdk
    qt_build --then web_qt_licenses wasm "$web_qt_toolchain" "$(emcc --version)" "${web_qt_options[@]}"
}
