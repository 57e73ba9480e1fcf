#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the whole suite under the users' locale
# (es_AR.UTF-8), then the tests of numbers, formats, reports and documents under C and en_US.UTF-8.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# LANG alone says the desktop's locale: nothing in the environment may override it.
unset LC_ALL LANGUAGE LC_CTYPE LC_NUMERIC LC_TIME LC_COLLATE LC_MONETARY LC_MESSAGES LC_PAPER \
  LC_NAME LC_ADDRESS LC_TELEPHONE LC_MEASUREMENT LC_IDENTIFICATION
# The users' pass opens with the check that it really runs under es_AR; it stops here if not.
LANG=es_AR.UTF-8 ctest --preset default -R '^LocaleDelUsuario\.' --no-tests=error
LANG=es_AR.UTF-8 ctest --preset default
for otro in C en_US.UTF-8; do
  echo "== LANG=$otro"
  LANG=$otro ctest --preset default -L '^regional$' --no-tests=error
done
