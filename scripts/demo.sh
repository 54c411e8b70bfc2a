#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job on the embedded
# database: creates a company database under demo/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
mkdir -p demo
rm -f demo/company.db demo/company.db-wal demo/company.db-shm demo/zephsystem.db demo/zephsystem.db-wal demo/zephsystem.db-shm
./build/scmunload init-db --db demo/company.db
printf 'select count(*) as tempjz_rows from tempjz\nGO\n' | ./build/scmunload sql --db demo/company.db
