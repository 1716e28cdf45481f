#!/usr/bin/env bash
# Sets up, builds and runs every test, against the embedded database and a
# throwaway PostgreSQL server started for the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
# Packages only the tests need: a real SMTP server for the mail sender and a
# real word processor for the document tests (users need neither).
test_packages=(python3-aiosmtpd libreoffice-writer-nogui)
for p in "${test_packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$p" \
      || { apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$p"; }
  fi
done
bash "$root/scripts/build.sh"

read -r pgdir pgurl < <(bash "$root/scripts/pg-test-server.sh")
trap 'bash "$root/scripts/pg-test-server.sh" stop "$pgdir"' EXIT

export ICRA_TEST_PG="$pgurl"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
cd "${ICRA_BUILD_DIR:-$root/build}"
ctest --output-on-failure -j2 --timeout 600
