#!/usr/bin/env bash
# Installs every Debian package the suite needs to build, run and test.
# Safe to run again: packages already present are left as they are.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql
  postgresql libsqlite3-dev libpq-dev
  libcurl4-openssl-dev libxlsxwriter-dev libssl-dev
  xvfb xauth fonts-dejavu-core poppler-utils
  qt6-translations-l10n
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Eksik paketler var (${missing[*]}); kurulum için root olarak çalıştırın." >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
