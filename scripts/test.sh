#!/usr/bin/env bash
# Sets up, builds and runs every test, against the embedded database and a
# throwaway PostgreSQL server started for the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
# A real word processor for the document tests only (users do not need it).
if ! dpkg-query -W -f='${Status}' libreoffice-writer-nogui 2>/dev/null | grep -q "install ok installed"; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends libreoffice-writer-nogui
fi
bash "$root/scripts/build.sh"

read -r pgdir pgurl < <(bash "$root/scripts/pg-test-server.sh")
trap 'bash "$root/scripts/pg-test-server.sh" stop "$pgdir"' EXIT

export ICRA_TEST_PG="$pgurl"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
cd "${ICRA_BUILD_DIR:-$root/build}"
ctest --output-on-failure -j2 --timeout 600
