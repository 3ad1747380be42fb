#!/usr/bin/env bash
# Installs those of the named Debian packages that are missing. The archive can
# fail for a moment, so the package lists and downloads are tried a few times;
# a name apt does not know fails at once.
set -euo pipefail
missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
((${#missing[@]})) || exit 0
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
tries=4
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Runs apt-get until it succeeds, waiting longer after each failure.
apt() {
  for ((i = 1; i <= tries; i++)); do
    apt-get -o DPkg::Lock::Timeout=300 "$@" 2>&1 | tee "$log" && return 0
    if grep -q -E 'Unable to locate package|has no installation candidate' "$log"; then
      echo "install-missing: apt does not know a package asked for" >&2
      exit 1
    fi
    if ((i < tries)); then
      echo "install-missing: apt-get $1 failed; trying again in $((10 * i)) s"
      sleep $((10 * i))
    fi
  done
  echo "install-missing: could not reach the Debian archive (apt-get $1 failed $tries times)" >&2
  exit 1
}
apt update --error-on=any
apt install -y --no-install-recommends "${missing[@]}"
