#!/usr/bin/env bash
# Installs the Debian 12 packages the game builds and runs with; does nothing when they are all there.
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config
      libbullet-dev libsdl2-dev libgl-dev libepoxy-dev libimgui-dev libstb-dev libtweeny-dev
      nlohmann-json3-dev libcurl4-openssl-dev libsqlite3-dev libgtest-dev libbenchmark-dev
      libcli11-dev libglm-dev libgl1-mesa-dri xvfb xauth fonts-wqy-microhei
      python3-pil fonts-dejavu-core clang libfuzzer-14-dev)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
