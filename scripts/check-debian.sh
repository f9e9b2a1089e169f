#!/usr/bin/env bash
# Tries larkpage as a newcomer would, on a fresh Debian root file system made by debootstrap:
# git is the only package installed by hand, the source is cloned into ~/larkpage, then the
# README's two commands run (start.sh under a virtual display until the program's window is up,
# twice, to time a start with nothing to rebuild), then uninstall.sh, which must keep the diary.
# Prints how long each step took. Needs root and a Debian mirror; not part of the test command.
# Usage: check-debian.sh SUITE [WORK_FOLDER]   SUITE: bookworm (Debian 12) or trixie (Debian 13);
#   WORK_FOLDER defaults to /var/tmp/larkpage-SUITE, made afresh.
#   check-debian12.sh and check-debian13.sh run it for one suite.
#   LARKPAGE_DEBIAN_MIRROR   the mirror (default http://deb.debian.org/debian)
#   LARKPAGE_CHECK_CPUS      processors the build may use (default 0-5)
set -euo pipefail
source_tree=$(cd "$(dirname "$0")/.." && pwd -P)
suite=${1:-}
case "$suite" in
  bookworm | trixie) ;;
  *) echo "usage: check-debian.sh bookworm|trixie [WORK_FOLDER]" >&2; exit 2 ;;
esac
work=${2:-/var/tmp/larkpage-$suite}
mirror=${LARKPAGE_DEBIAN_MIRROR:-http://deb.debian.org/debian}
cpus=${LARKPAGE_CHECK_CPUS:-0-5}
commit=$(git -C "$source_tree" rev-parse HEAD)
repository=$(git -C "$source_tree" rev-parse --path-format=absolute --git-common-dir)
rootfs=$work/rootfs

[ "$(id -u)" -eq 0 ] || { echo "check-debian.sh: run it as root (debootstrap, chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || apt-get install -y -q debootstrap

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
bind() { # bind SOURCE TARGET_IN_ROOTFS [ro]
  mkdir -p "$rootfs$2"
  mount --bind "$1" "$rootfs$2"
  mounted+=("$rootfs$2")
  [ "${3:-}" = ro ] && mount -o remount,bind,ro "$rootfs$2"
  return 0
}

timings=()
step() { # step NAME COMMAND...
  local name=$1 start=$SECONDS
  shift
  echo "== $name"
  "$@"
  timings+=("$(printf '%-44s %5ss' "$name" $((SECONDS - start)))")
}
# A command inside the new system, as its root user in a login shell with a clean environment.
inside() {
  chroot "$rootfs" /usr/bin/env -i HOME=/root PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
    LANG=C.UTF-8 TERM=dumb taskset -c "$cpus" bash -lc "$1"
}

rm -rf "$work"
mkdir -p "$work"
step "debootstrap $suite" debootstrap --variant=minbase "$suite" "$rootfs" "$mirror" >"$work/debootstrap.log"
bind /proc /proc
bind /sys /sys
bind /dev /dev
bind /dev/pts /dev/pts
bind "$repository" /mnt/source.git ro
cp /etc/resolv.conf "$rootfs/etc/resolv.conf"

step "apt-get install git (by hand)" inside \
  "apt-get update -q >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -q git >/dev/null"
step "git clone into ~/larkpage" inside \
  "git config --global --add safe.directory '*' && git clone -q --no-checkout /mnt/source.git ~/larkpage && cd ~/larkpage && git checkout -q $commit"
step "bash scripts/test.sh" inside "cd ~/larkpage && bash scripts/test.sh >/root/test.log 2>&1 || { tail -50 /root/test.log; exit 1; }"

# start.sh under a virtual display; done when the program holds its folder's lock, which it
# takes on start-up before any window. A picture of the screen shows the first-start dialog.
start_once() { # start_once PICTURE
  inside "cd ~/larkpage && timeout 900 xvfb-run -a -s '-screen 0 1024x768x24' bash -c '
    rm -f ~/.local/share/larkpage/larkpage.lock
    begin=\$(date +%s%N)
    bash scripts/start.sh >>/root/start.log 2>&1 & started=\$!
    until [ -s ~/.local/share/larkpage/larkpage.lock ]; do
      kill -0 \$started 2>/dev/null || { cat /root/start.log; exit 1; }
      sleep 0.02
    done
    echo \"program running \$(( (\$(date +%s%N) - begin) / 1000000 )) ms after start.sh began\"
    sleep 2
    import -window root /root/$1
    kill \$(head -n 1 ~/.local/share/larkpage/larkpage.lock)
    wait \$started || true'"
}
step "bash scripts/start.sh (first)" start_once start-first.png
step "bash scripts/start.sh (nothing changed)" start_once start-again.png
cp "$rootfs/root/start-first.png" "$rootfs/root/start.log" "$work/"

# A diary to keep: a month file and a settings file as the program would leave them.
inside "cd ~/.local/share/larkpage && mkdir -p nikki && printf x >nikki/202612.mdb && printf '[poruka]\r\n' >larkpage.ini"
step "bash scripts/uninstall.sh" inside "cd ~/larkpage && bash scripts/uninstall.sh"
inside "cd ~/.local/share/larkpage && test -f nikki/202612.mdb && test -f larkpage.ini && test -f html.txt && test ! -e larkpage && test ! -e ~/.local/bin/larkpage && test ! -e ~/.local/share/applications/larkpage.desktop" \
  && echo "uninstall kept the diary and removed the program"

echo
echo "Debian $suite check of $commit ($(inside 'cat /etc/debian_version')):"
printf '  %s\n' "${timings[@]}"
echo "pictures and logs in $work"
