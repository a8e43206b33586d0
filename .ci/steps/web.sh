# the web page: the README's emscripten build and SCORM package, at most 1.5 MB and nothing from the network, ESLint, TypeScript and Prettier clean, tested in headless Chromium from disk
install_missing emscripten esbuild chromium poppler-utils # pdftotext reads the printed worksheet
install_missing fonts-noto-core fonts-noto-cjk # Chinese and Arabic drawn in a reader's glyphs
command -v npm >/dev/null || install_missing npm # the page's messages are compiled with npm's packages
web_command=$(readme_command build-web)
echo "+ $web_command"
bash -c "$web_command" >/dev/null
scorm_command=$(readme_command "target scorm")
echo "+ $scorm_command"
bash -c "$scorm_command" >/dev/null
echo "the SCORM package holds $(cmake -E tar tf build-web/scorm.zip | wc -l) entries, $(wc -c <build-web/scorm.zip) bytes"
size=$(du -sb build-web/web | cut -f1)
[ "$size" -le 1500000 ] || fail "the page's folder holds $size bytes, more than 1.5 MB"
echo "the page's folder holds $size bytes: $(ls build-web/web | tr '\n' ' ')"
# SVG's namespace and the SCORM manifest's, which the course package builder
# writes, are names, never fetched.
namespaces='s#http://www\.w3\.org/2000/svg##g; s#http://www\.(imsproject|adlnet)\.org/xsd/[a-z0-9_]+##g'
for file in build-web/web/*; do
  sed -E "$namespaces" "$file" | grep -E '(https?:)?//[a-z0-9.-]+\.[a-z]{2,}/' >/dev/null &&
    fail "$file names an address on the network"
done
cd tests/web
npm ci --no-audit --no-fund >/dev/null
(cd ../.. && tests/web/node_modules/.bin/eslint --config tests/web/eslint.config.js --max-warnings 0 web/src)
echo "ESLint finds nothing in web/src"
(cd ../.. && tests/web/node_modules/.bin/tsc -p web/jsconfig.json)
echo "TypeScript finds no type fault in web/src"
(cd ../.. && tests/web/node_modules/.bin/prettier --check $(git ls-files '*.js' '*.mjs') >/dev/null)
echo "Prettier lays out every script as .prettierrc.json says"
PAGE=build-web/web node --test
# The package's manifest, as a system reads it: well-formed XML, and with a
# mastery score set, that score in each of its items; a title's
# percent-encoded ";" kept in it, and the items counted in the package's title.
cd ../..
install_missing libxml2-utils
xmllint --noout build-web/scorm/imsmanifest.xml
cmake -DDEMOS_SCORM_MASTERY=80 "-DDEMOS_SCORM_START=good-suffix/1?mode=predict&title=X;naive-rtl/1?mode=predict&title=A%3BB" \
  build-web >/dev/null && cmake --build build-web --target scorm >/dev/null
xpath() { xmllint --xpath "$1" build-web/scorm/imsmanifest.xml; }
[ "$(xpath "count(//*[local-name()='item'])")" = "$(xpath "count(//*[local-name()='item']/*[local-name()='masteryscore'][.='80'])")" ] ||
  fail "an item of the package has no mastery score 80"
titles=$(xpath "//*[local-name()='title']/text()" | tr '\n' '|')
[ "$titles" = "String-matching demonstrations: 2 exercises|X|A;B|" ] || fail "the package's titles are $titles"
cmake -DDEMOS_SCORM_MASTERY= -UDEMOS_SCORM_START build-web >/dev/null && cmake --build build-web --target scorm >/dev/null
echo "the manifest is well-formed, holds a mastery score set for each item, and titles its items as given"
cd tests/web
# the page on a slow phone: its figures printed, never asserted (the machine is shared)
PAGE=build-web/web node bench.mjs
