#!/usr/bin/env bash
# Checks the README's two commands on a fresh, minimal Debian 12: a debootstrap minbase chroot with
# nothing but the committed project (and ../shared/peers, when present) copied in runs
# scripts/test.sh to the end, then scripts/run-demo.sh, whose program must still be up after a
# minute. Run as root; the chroot goes to the folder given (by default /var/tmp/valdrix-fresca) and
# is made anew each time. The mirror is the one this machine's apt already uses.
set -euo pipefail
cd "$(dirname "$0")/.."
raiz=${1:-/var/tmp/valdrix-fresca}

espejo=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
[ -n "$espejo" ] || espejo=$(awk '$1 == "deb" {print $2; exit}' /etc/apt/sources.list)
command -v debootstrap >/dev/null || { apt-get update -qq && apt-get install -y -qq debootstrap; }

desmontar() {
  for m in dev/pts dev proc sys; do
    mountpoint -q "$raiz/$m" && umount -l "$raiz/$m"
  done
  mountpoint -q "$raiz" && umount -l "$raiz"
  return 0
}
trap desmontar EXIT
desmontar
rm -rf "$raiz"
debootstrap --variant=minbase bookworm "$raiz" "$espejo"

mkdir -p "$raiz/root/valdrix"
git archive HEAD | tar -x -C "$raiz/root/valdrix"
[ -d ../shared/peers ] && mkdir -p "$raiz/root/shared" && cp -r ../shared/peers "$raiz/root/shared/"
cp /etc/resolv.conf "$raiz/etc/resolv.conf"
# The chroot's root is a mount point of its own, as a machine's is, so a test may make a mount
# namespace there (unshare changes the propagation of /).
mount --bind "$raiz" "$raiz"
mount -t proc proc "$raiz/proc"
mount -t sysfs sys "$raiz/sys"
mount --bind /dev "$raiz/dev"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$raiz/dev/pts"

dentro() {
  chroot "$raiz" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin bash -c "cd /root/valdrix && $1"
}
inicio=$(date +%s)
dentro scripts/test.sh
echo "scripts/test.sh en Debian 12 mínimo: $(( $(date +%s) - inicio )) s"
# Every package name must be one dpkg reports as installed, or each run would install again.
if dentro scripts/setup.sh | grep -q '^Installing:'; then
  echo "scripts/setup.sh quiere instalar de nuevo lo que ya instaló" >&2
  exit 1
fi
rc=0
dentro "timeout -k 10 60 scripts/run-demo.sh" || rc=$?
if [ "$rc" -ne 124 ]; then
  echo "scripts/run-demo.sh terminó antes de tiempo (código $rc)" >&2
  exit 1
fi
echo "scripts/run-demo.sh: el programa seguía abierto al minuto."
