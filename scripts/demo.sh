#!/usr/bin/env bash
# The main job: load the providers into the object-manager stand-in on the built-in
# simulated server and show what they serve.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
ORN_TARGET=orn_demo bash scripts/build.sh build -DORN_ONLY=
export ORN_ROOT="${ORN_ROOT:-$PWD/build/demo-root}"
rm -rf "$ORN_ROOT"; mkdir -p "$ORN_ROOT"
export ORN_LOG="$ORN_ROOT/orn.log"
# The installer: a signing key made here, a package built, signed and served over loopback,
# installed as a job by the installer alone (its own registration), the job seen done.
installer_demo() {
  echo "== the firmware package installer: a signed package installed from an http URI =="
  local kit="$ORN_ROOT/kubix" regs="$ORN_ROOT/installer-registration" port="" server
  mkdir -p "$kit/content" "$regs" "$ORN_ROOT/etc/cim/ORNKBInstaller"
  openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$kit/signing-key.pem" 2>/dev/null
  openssl pkey -in "$kit/signing-key.pem" -pubout -out "$ORN_ROOT/etc/cim/ORNKBInstaller/trusted-keys.pem"
  chmod 0755 "$ORN_ROOT/etc/cim/ORNKBInstaller"; chmod 0644 "$ORN_ROOT/etc/cim/ORNKBInstaller/trusted-keys.pem"
  cat > "$kit/content/pkg123.xml" <<'XML'
<package>
<supported_operating_systems>
<supported_operating_system platform="vmware_esx_server" major="8" minor="0"/>
</supported_operating_systems>
</package>
XML
  cp build/lib/libtestflasher.so "$kit/content/flash.so"
  printf 'status=%s\nstatusline=%s\nstatusline=%s\nresult=0\n' "$ORN_ROOT/var/nrv/Component.log" \
    "Flashing system ROM U30 v2.92" "Flash complete" > "$kit/content/flasher.steer"
  mkdir -p "$kit/served"
  # The files by name, as packages carry them: no "./" directory entry, which the installer would skip.
  tar -C "$kit/content" -czf "$kit/served/pkg123.tgz" pkg123.xml flash.so flasher.steer
  openssl dgst -sha256 -sign "$kit/signing-key.pem" -out "$kit/served/pkg123.tgz.sig" "$kit/served/pkg123.tgz"
  build/bin/ornpkgserve "$kit/served" > "$kit/port" & server=$!
  for _ in $(seq 100); do port=$(cat "$kit/port" 2>/dev/null || true); [ -n "$port" ] && break; sleep 0.05; done
  if [ -z "$port" ]; then kill "$server" 2>/dev/null || true; echo "the package server did not start"; return; fi
  cp registration/cim-classes.mof registration/providerbase.mof registration/installerprovider.mof \
     registration/installerprovider.reg "$regs/"
  local service="root/vtq:ORN_KBInstallationService.CreationClassName=\"ORN_KBInstallationService\",Name=\"VT Kubix Installer\",SystemCreationClassName=\"ORN_ComputerSystem\",SystemName=\"$(hostname)\""
  build/bin/orncim --machine sim/default.json --registration "$regs" script - <<ORN || true
echo == the installation service and its capabilities ==
ei root/vtq:ORN_KBInstallationService
ei root/vtq:ORN_KBInstallationServiceCapabilities
echo == InstallFromURI of http://127.0.0.1:$port/pkg123.tgz (option 4: install) ==
cm '$service' InstallFromURI URI="http://127.0.0.1:$port/pkg123.tgz" InstallOptions:uint16[]=4 'InstallOptionValues:string[]=""' 'Target=root/vtq:ORN_ComputerSystem.CreationClassName="ORN_ComputerSystem",Name="$(hostname)"'
echo == the job runs: download, signature check, unpack, flasher; then a worker round sees its end ==
serve --seconds 2
work
ei root/vtq:ORN_KBInstallerConcreteJob
cm 'root/vtq:ORN_KBInstallerConcreteJob.InstanceID="VTQ:0"' GetDetailedStatus
ORN
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
}
if [ -x build/bin/orncim ]; then
  # The script names paths with this host's name, as the providers give them.
  sed "s/@HOST@/$(hostname)/g" scripts/demo.orn | build/bin/orncim --machine sim/default.json script -
  echo "== traps given to the management processor =="
  cat "$ORN_ROOT/var/log/orn/traps.jsonl" 2>/dev/null || true
  installer_demo
else
  echo "orncim is not built yet"
fi
