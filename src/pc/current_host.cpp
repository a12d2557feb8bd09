/*
 * Holds a borrowed host pointer, which must be set before CurrentHost.
 */
#include "pc/host.h"

namespace {
Host* currentHost = nullptr;
}  // namespace

Host& CurrentHost() { return *currentHost; }
void SetCurrentHost(Host* host) { currentHost = host; }
