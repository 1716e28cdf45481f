#!/usr/bin/env bash
# Builds and signs an update package for OmbrelaIcraGuncelle.
#
#   bash scripts/guncelleme-paketi.sh PAKET TARIH ANAHTAR [NOTLAR] [BETIK]
#
# PAKET   the package file to write (its signature goes to PAKET.imza)
# TARIH   the release date, YYYYMMDD
# ANAHTAR the maker's Ed25519 private key (PEM), e.g. made with
#           openssl genpkey -algorithm ed25519 -out imza.key
#           openssl pkey -in imza.key -pubout -out guncelleme.pub
#         guncelleme.pub is installed beside the programs.
# NOTLAR  optional release notes, one line each ("dd/MM/yyyy   text")
# BETIK   optional release script (ICRA_GUNCEL.SQL)
set -euo pipefail
[ $# -ge 3 ] || { sed -n '3,15p' "$0" >&2; exit 2; }
out=$1 date=$2 key=$3 notes=${4:-} script=${5:-}
[[ "$date" =~ ^[0-9]{8}$ ]] || { echo "Tarih YYYYMMDD olmalı: $date" >&2; exit 2; }

entry() {  # entry NAME FILE
  printf 'DOSYA %s %d\n' "$1" "$(stat -c %s "$2")"
  cat "$2"
  printf '\n'
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '%s\n' "$date" > "$tmp/surum.txt"
{
  printf 'TAVROLIN-GUNCELLEME 1\n'
  entry surum.txt "$tmp/surum.txt"
  [ -n "$notes" ] && entry notlar.txt "$notes"
  [ -n "$script" ] && entry ICRA_GUNCEL.SQL "$script"
  true
} > "$out"
openssl pkeyutl -sign -rawin -inkey "$key" -in "$out" -out "$out.imza"
echo "$out ($out.imza)"
