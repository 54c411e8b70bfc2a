#include "platform/db/probe.h"

#include <atomic>

namespace scm::db {
namespace {
std::atomic<Probe*> gProbe{nullptr};
}  // namespace

void InstallProbe(Probe* probe) { gProbe.store(probe, std::memory_order_release); }
Probe* InstalledProbe() { return gProbe.load(std::memory_order_acquire); }

}  // namespace scm::db
