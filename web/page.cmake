# The web page, built with emscripten into the folder web/ of the build: the
# programs of the list, each compiled from its own source into one script that
# holds its WebAssembly, beside the page's own files and nothing else. The page runs
# a program's `main` and shows what it prints; through the page's entry
# (entry.cpp, linked into every program here) it runs the same program's
# matcher on a learner's own text and pattern, and through the program's page
# file it asks that program's helpers and slips.
if(CMAKE_VERSION VERSION_LESS 3.21)
  message(FATAL_ERROR "The web page needs CMake 3.21 or newer (for its link launcher)")
endif()

# The page's scripts are bundled by esbuild (below).
find_program(ESBUILD esbuild)
if(NOT ESBUILD)
  message(FATAL_ERROR "The web page is bundled by esbuild, which is missing: "
    "install Debian's package esbuild (sudo apt install esbuild)")
endif()

# Debian's emcc runs its JavaScript optimizer with the first node on PATH,
# which finds Debian's acorn module only when told where it is.
if(EXISTS /usr/share/nodejs/acorn)
  set(node_path "/usr/share/nodejs")
  if(DEFINED ENV{NODE_PATH})
    string(APPEND node_path ":$ENV{NODE_PATH}")
  endif()
  set(launcher ${CMAKE_COMMAND} -E env "NODE_PATH=${node_path}")
endif()

# Every source of the modules, the programs' own included, finds the page's
# <iostream> (stream/iostream) before the standard one: they print as the
# console programs do, without the C++ stream library in the module.
set(page_dir ${PROJECT_BINARY_DIR}/web)
foreach(target IN ITEMS demos_harness demos_kmp ${DEMO_PROGRAMS})
  target_compile_options(${target} PRIVATE -Oz)
  target_include_directories(${target} BEFORE PRIVATE ${CMAKE_CURRENT_LIST_DIR}/stream)
endforeach()

# One program's module: its own sources and the page's entry (entry.cpp),
# which runs its matcher on a learner's input, after the list's function that
# prepares a run, if it names one, and with its move after an occurrence, with
# its page file, if any
# (programs/NAME.cpp: the helpers the page asks of that program alone, which
# it exports itself, and its slips), and the runtime's methods the page reads
# beyond those every module has.
function(demo_page_program program matcher)
  cmake_parse_arguments(PARSE_ARGV 2 page "" "FILE;PREPARE;RESUME" "RUNTIME")
  target_sources(${program} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/entry.cpp ${page_FILE})
  target_include_directories(${program} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  target_compile_definitions(${program} PRIVATE DEMO_MATCHER=${matcher})
  if(page_PREPARE)
    target_compile_definitions(${program} PRIVATE DEMO_PREPARE=${page_PREPARE})
  endif()
  if(page_RESUME)
    target_compile_definitions(${program} PRIVATE DEMO_RESUME=${page_RESUME})
  endif()
  # The page finds each program's module factory under this name. sbrk tells
  # its test where the heap ends, to see that runs give back what they take.
  string(REPLACE "-" "_" factory "demo_${program}")
  list(JOIN page_RUNTIME "," runtime)
  if(runtime)
    string(PREPEND runtime ",")
  endif()
  # Smaller at no cost to the programs: the small allocator, only the
  # options the page passes to the module.
  target_link_options(${program} PRIVATE -Oz -sMODULARIZE -sEXPORT_NAME=${factory}
    -sSINGLE_FILE -sENVIRONMENT=web -sFILESYSTEM=0 -sINVOKE_RUN=0
    -sEXPORTED_FUNCTIONS=_main,_runOn,_handOverOutput,_sbrk
    -sEXPORTED_RUNTIME_METHODS=callMain,ccall${runtime} -sMALLOC=emmalloc
    -sINCOMING_MODULE_JS_API=print,printErr)
  set_target_properties(${program} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY $<1:${page_dir}>
    CXX_LINKER_LAUNCHER "${launcher}")
endfunction()

# Each program of the list, by its matcher, its function that prepares a
# run and its page file; the memo's table is read straight from its module's
# memory.
foreach(program IN LISTS DEMO_PROGRAMS)
  set(page_file "")
  if(demo_${program}_pageFile)
    set(page_file FILE ${PROJECT_SOURCE_DIR}/${demo_${program}_pageFile})
  endif()
  demo_page_program(${program} ${demo_${program}_matcher} ${page_file} PREPARE ${demo_${program}_prepare}
    RESUME ${demo_${program}_resume} RUNTIME ${demo_${program}_runtime})
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/favicon.svg ${page_dir}/favicon.svg COPYONLY)

# Two modules made from the list, for both bundles: page-programs.js, which
# imports each program's page module and hands them to programs.js in the
# list's order, before any other module of the page runs; and the programs'
# source files, which the page shows beside each step, as the module
# "sources", each file's text by its path, imported by esbuild's text loader.
set(programs_module "// Made by web/page.cmake from programs.json.\n")
set(sources_module "// Made by web/page.cmake from programs.json.\n")
set(described "")
set(texts "")
set(source_files "")
foreach(program IN LISTS DEMO_PROGRAMS)
  string(MAKE_C_IDENTIFIER ${program} id)
  file(RELATIVE_PATH module ${CMAKE_CURRENT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/${demo_${program}_module})
  string(APPEND programs_module "import ${id} from \"./${module}\";\n")
  string(APPEND described "  \"${program}\": ${id},\n")
  set(files ${demo_${program}_source})
  if(demo_${program}_kmp)
    list(APPEND files overlap/kmp.cpp)
  endif()
  foreach(file IN LISTS files)
    set(source_file ${PROJECT_SOURCE_DIR}/${file})
    if(NOT source_file IN_LIST source_files)
      string(MAKE_C_IDENTIFIER ${file} text)
      file(RELATIVE_PATH path ${CMAKE_CURRENT_BINARY_DIR} ${source_file})
      string(APPEND sources_module "import ${text} from \"./${path}\";\n")
      string(APPEND texts "  \"${file}\": ${text},\n")
      list(APPEND source_files ${source_file})
    endif()
  endforeach()
endforeach()
file(RELATIVE_PATH programs_js ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_CURRENT_LIST_DIR}/src/programs/programs.js)
string(APPEND programs_module "import { usePrograms } from \"./${programs_js}\";\n\nusePrograms({\n${described}});\n")
string(APPEND sources_module "\nexport default {\n${texts}};\n")
set(programs_module_file ${CMAKE_CURRENT_BINARY_DIR}/page-programs.js)
set(sources_module_file ${CMAKE_CURRENT_BINARY_DIR}/page-sources.js)
file(CONFIGURE OUTPUT ${programs_module_file} CONTENT "${programs_module}" @ONLY)
file(CONFIGURE OUTPUT ${sources_module_file} CONTENT "${sources_module}" @ONLY)

# The page's build tools, installed here from their lock file by npm the
# first time (web/messages/package.json): @messageformat/core, linkedom
# for the page's HTML (below), and fflate and blueimp-md5 for the course
# package builder's bundle.
#
# The page's words: one catalog a language in web/messages (LANG.json, ICU
# MessageFormat), compiled into plain functions by @messageformat/core, so
# that no message parser reaches the browser.
find_program(NPM npm)
find_program(NODE NAMES node nodejs)
if(NOT NPM OR NOT NODE)
  message(FATAL_ERROR "The web page's messages are compiled with Node's npm, which is missing: "
    "install Debian's package npm (sudo apt install npm)")
endif()
set(messages_src ${CMAKE_CURRENT_LIST_DIR}/messages)
set(page_tools ${CMAKE_CURRENT_BINARY_DIR}/page-tools)
foreach(file IN ITEMS package.json package-lock.json compile.mjs)
  configure_file(${messages_src}/${file} ${page_tools}/${file} COPYONLY)
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/first-steps.mjs ${page_tools}/first-steps.mjs COPYONLY)
if(NOT EXISTS ${page_tools}/node_modules/@messageformat/core/package.json
    OR NOT EXISTS ${page_tools}/node_modules/linkedom/package.json
    OR NOT EXISTS ${page_tools}/node_modules/fflate/package.json
    OR NOT EXISTS ${page_tools}/node_modules/blueimp-md5/package.json)
  execute_process(COMMAND ${NPM} ci --no-audit --no-fund --loglevel=error WORKING_DIRECTORY ${page_tools}
    RESULT_VARIABLE npm_failed)
  if(npm_failed)
    message(FATAL_ERROR "npm could not install the page's build tools into ${page_tools}")
  endif()
endif()
file(GLOB catalogs CONFIGURE_DEPENDS ${messages_src}/*.json)
list(FILTER catalogs EXCLUDE REGEX "package")
set(languages)
foreach(catalog IN LISTS catalogs)
  get_filename_component(language ${catalog} NAME_WE)
  list(APPEND languages ${language})
endforeach()
list(TRANSFORM languages PREPEND ${page_tools}/out/ OUTPUT_VARIABLE compiled)
list(TRANSFORM compiled APPEND .js)
add_custom_command(OUTPUT ${compiled} ${page_tools}/out/pseudo.js
  COMMAND ${NODE} ${page_tools}/compile.mjs ${messages_src} ${page_tools}/out
  DEPENDS ${catalogs} ${page_tools}/compile.mjs VERBATIM)

# The page's scripts are ES modules in web/src, bundled by esbuild into two
# classic scripts, since a page opened from disk refuses module scripts:
# page.js, with everything the first comparison needs and the English words,
# whose exports the later scripts reach as `demos`, and later.js, run after
# that comparison (each bundle's modules listed in its metafile,
# BUNDLE.meta.json, which ESLint's config reads). Both are written into
# index.html (below), so they are made outside the page's folder, in
# bundles/, beside it, and only their source maps go into the folder. Each
# other language's catalog, messages-LANG.js, which the page takes into use,
# stays a file of its own. The pseudo-language, for the page's test, stays
# outside the page's folder.
file(GLOB_RECURSE modules CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/src/*.js)
set(bundle_options --bundle --format=iife --minify --charset=utf8 --sourcemap --sources-content=false --log-level=warning)
set(bundles_dir ${PROJECT_BINARY_DIR}/bundles)
add_custom_command(OUTPUT ${bundles_dir}/page.js ${page_dir}/page.js.map ${CMAKE_CURRENT_BINARY_DIR}/page.meta.json
  COMMAND ${ESBUILD} ${CMAKE_CURRENT_LIST_DIR}/src/main.js ${bundle_options} --global-name=demos
    --alias:page-catalog=${page_tools}/out/en.js --alias:page-programs=${programs_module_file}
    --metafile=${CMAKE_CURRENT_BINARY_DIR}/page.meta.json --outfile=${bundles_dir}/page.js
  COMMAND ${CMAKE_COMMAND} -E copy ${bundles_dir}/page.js.map ${page_dir}/page.js.map
  DEPENDS ${modules} ${page_tools}/out/en.js ${programs_module_file} VERBATIM)
set(catalog_scripts)
foreach(language IN LISTS languages ITEMS pseudo)
  if(language STREQUAL "en")
    continue()
  endif()
  set(script ${page_dir}/messages-${language}.js)
  if(language STREQUAL "pseudo")
    set(script ${CMAKE_CURRENT_BINARY_DIR}/messages-pseudo.js)
  endif()
  add_custom_command(OUTPUT ${script}
    COMMAND ${ESBUILD} ${page_tools}/out/${language}.js --bundle --format=iife --minify --charset=utf8
      --log-level=warning --global-name=demosCatalog --outfile=${script}
    DEPENDS ${page_tools}/out/${language}.js VERBATIM)
  list(APPEND catalog_scripts ${script})
endforeach()
add_custom_command(OUTPUT ${bundles_dir}/later.js ${page_dir}/later.js.map ${CMAKE_CURRENT_BINARY_DIR}/later.meta.json
  COMMAND ${ESBUILD} ${CMAKE_CURRENT_LIST_DIR}/src/later.js ${bundle_options}
    --alias:page-programs=${programs_module_file} --alias:sources=${sources_module_file} --loader:.cpp=text
    --metafile=${CMAKE_CURRENT_BINARY_DIR}/later.meta.json --outfile=${bundles_dir}/later.js
  COMMAND ${CMAKE_COMMAND} -E copy ${bundles_dir}/later.js.map ${page_dir}/later.js.map
  DEPENDS ${modules} ${programs_module_file} ${sources_module_file} ${source_files} VERBATIM)
# builder.js, loaded when the course package builder opens (#package): the
# builder, its own copy of the programs of the list, the zip library and
# MD5, found in the build tools' node_modules; and page-files.js, the list of
# the files of the page's folder, which the builder fetches and packs.
set(page_files favicon.svg index.html page.js.map later.js.map builder.js builder.js.map)
foreach(program IN LISTS DEMO_PROGRAMS)
  list(APPEND page_files ${program}.js)
endforeach()
foreach(language IN LISTS languages)
  if(NOT language STREQUAL "en")
    list(APPEND page_files messages-${language}.js)
  endif()
endforeach()
list(JOIN page_files "\", \"" page_files_joined)
set(page_files_module_file ${CMAKE_CURRENT_BINARY_DIR}/page-files.js)
file(CONFIGURE OUTPUT ${page_files_module_file}
  CONTENT "// Made by web/page.cmake: the files of the page's folder.\nexport default [\"${page_files_joined}\"];\n" @ONLY)
add_custom_command(OUTPUT ${page_dir}/builder.js ${page_dir}/builder.js.map ${CMAKE_CURRENT_BINARY_DIR}/builder.meta.json
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${page_tools}/node_modules
    ${ESBUILD} ${CMAKE_CURRENT_LIST_DIR}/src/builder.js ${bundle_options} --global-name=demosBuilder
    --alias:page-programs=${programs_module_file} --alias:page-files=${page_files_module_file}
    --metafile=${CMAKE_CURRENT_BINARY_DIR}/builder.meta.json --outfile=${page_dir}/builder.js
  DEPENDS ${modules} ${programs_module_file} ${page_files_module_file} VERBATIM)
# The stylesheet goes in minified by esbuild, without its comments and
# spaces: half its bytes, which every first paint waits for.
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/page.min.css
  COMMAND ${ESBUILD} ${CMAKE_CURRENT_LIST_DIR}/page.css --minify --charset=utf8 --log-level=warning
    --outfile=${CMAKE_CURRENT_BINARY_DIR}/page.min.css
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/page.css VERBATIM)
# index.html: web/index.html with the stylesheet inline, so that nothing
# stands between the HTML and its first paint, and with each program's first
# comparison, viewed and predicted, in each language, written in by
# first-steps.mjs, which runs the built modules and the page's own modules
# under Node: the page shows the one its address names from its first paint
# on; after the stage and at its end, the page's own words in each other
# language, which the page puts in place before its scripts arrive; at its
# end the first comparisons of each demonstration viewed, which the HTML
# steps through until the page's scripts take over, and last both bundles,
# page.js run as it is parsed and later.js kept as text until the page asks
# for it: they arrive with the HTML, while a request of their own would still
# be waiting for its answer. For the page's test, index-pseudo.html has the
# pseudo-language's in Spanish's place.
add_custom_command(OUTPUT ${page_dir}/index.html ${CMAKE_CURRENT_BINARY_DIR}/index-pseudo.html
  COMMAND ${NODE} ${page_tools}/first-steps.mjs ${CMAKE_CURRENT_LIST_DIR} ${page_dir} ${page_tools}/out
    ${CMAKE_CURRENT_BINARY_DIR} ${bundles_dir} ${languages}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/index.html ${CMAKE_CURRENT_BINARY_DIR}/page.min.css
    ${bundles_dir}/page.js ${bundles_dir}/later.js
    ${page_tools}/first-steps.mjs
    ${modules} ${programs_module_file} ${compiled} ${page_tools}/out/pseudo.js ${DEMO_PROGRAMS} VERBATIM)
add_custom_target(demos_page ALL DEPENDS ${page_dir}/index.html ${page_dir}/builder.js ${catalog_scripts})

# The page as a SCORM 1.2 package, for a learning system to import
# (cmake --build build-web --target scorm): scorm.zip, holding imsmanifest.xml
# and the page's folder, with one SCO an address of DEMOS_SCORM_START, each
# launched by a page of its own, web/launch-ID.html; the package titled
# DEMOS_SCORM_TITLE, if set. The manifest and the launch pages are written by
# the page's own module, src/course/scorm-package.js, which the page's course
# package builder runs too, run under Node by scorm-package.mjs, which reads
# the three settings from the file written here. The page finds the system's
# API itself.
set(DEMOS_SCORM_START "naive-rtl/1?mode=tour" CACHE STRING
  "The addresses the SCORM package's exercises open at, after their #, separated by ;; by default the tour")
set(DEMOS_SCORM_MASTERY "" CACHE STRING
  "The score (0 to 100) at which a SCORM package's exercise is passed; none: completed, never passed or failed")
set(DEMOS_SCORM_TITLE "" CACHE STRING
  "The SCORM package's title; none: its one exercise's, or its count of exercises")
set(package_dir ${PROJECT_BINARY_DIR}/scorm)
set(package_settings ${CMAKE_CURRENT_BINARY_DIR}/scorm-settings.txt)
file(WRITE ${package_settings} "${DEMOS_SCORM_START}\n${DEMOS_SCORM_MASTERY}\n${DEMOS_SCORM_TITLE}\n")
file(MAKE_DIRECTORY ${package_dir})
add_custom_target(scorm
  COMMAND ${CMAKE_COMMAND} -E rm -rf web
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${page_dir} web
  COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/scorm-package.mjs ${package_settings} ${PROJECT_SOURCE_DIR}/programs.json
    ${messages_src}/en.json ${package_dir}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${PROJECT_BINARY_DIR}/scorm.zip --format=zip imsmanifest.xml web
  WORKING_DIRECTORY ${package_dir} VERBATIM)
add_dependencies(scorm demos_page ${DEMO_PROGRAMS})
