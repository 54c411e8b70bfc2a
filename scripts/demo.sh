#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job on the embedded
# database: writes the sample company database under demo/, runs a whole
# unload on it (check, prepare, before-delete, the sample's delete script,
# after-delete) and shows the documents that stayed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
mkdir -p demo
rm -f demo/company.db demo/company.db-wal demo/company.db-shm demo/zephsystem.db demo/zephsystem.db-wal \
  demo/zephsystem.db-shm demo/company-delete.sql
./build/scmunload sample --db demo/company.db
./build/scmunload run --db demo/company.db --cutoff 2020-12-31 --delete-script demo/company-delete.sql
