#!/usr/bin/env bash
# Sets up, builds and starts the main program on the embedded database. On a
# machine that was never configured, it first makes it a single-workstation
# server. Without a display it starts the program on a virtual one, saves a
# picture of the main window and says so.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
bin="${ICRA_BUILD_DIR:-$root/build}/bin"

"$bin/SunucuTanimla" --tek-istasyon

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin/Icra"
fi

shot="${ICRA_SCREENSHOT:-$PWD/icra-ana-pencere.png}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-screen 0 1440x900x24" "$bin/Icra" --ekran-goruntusu "$shot" >/dev/null
echo "Bu makinede ekran yok: Icra sanal bir ekranda başlatıldı, ana pencerenin resmi: $shot"
echo "Programla çalışmak için bir masaüstü oturumunda yeniden çalıştırın."
