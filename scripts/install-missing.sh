#!/usr/bin/env bash
# Installs those of the named Debian packages that are missing. The archive can
# fail for a moment, so the package lists and downloads are tried a few times;
# any other failure, such as a name apt does not know, ends it at once.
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

# Runs apt-get, again after a pause while it fails for a passing reason: the
# archive out of reach, or another apt holding its locks.
apt() {
  for ((i = 1; ; i++)); do
    apt-get -o DPkg::Lock::Timeout=300 "$@" 2>&1 | tee "$log" && return 0
    if ! grep -q -E "$passing" "$log"; then
      echo "install-missing: apt-get $1 failed" >&2
      exit 1
    fi
    if ((i == tries)); then
      echo "install-missing: apt-get $1 failed $tries times: the Debian archive is out of reach or apt is busy" >&2
      exit 1
    fi
    echo "install-missing: apt-get $1 failed; trying again in $((10 * i)) s"
    sleep $((10 * i))
  done
}
passing='Failed to fetch|Temporary failure resolving|Could not (connect|resolve)|Unable to connect|Connection failed|timed out|Could not get lock|Unable to lock'
apt update --error-on=any
apt install -y --no-install-recommends "${missing[@]}"
