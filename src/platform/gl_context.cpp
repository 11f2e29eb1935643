/*
 * Keeps one current-context record and a serial counter in file-scope state. GLContextDestroyed
 * runs every registered hook before it clears the record, so hooks still find the dying context
 * current.
 */
#include "platform/gl_context.h"

#include <utility>
#include <vector>

namespace {
GLContextInfo g_current;
std::uint64_t g_lastSerial = 0;
std::vector<std::function<void(std::uint64_t)>>& DestroyHooks() {
    static std::vector<std::function<void(std::uint64_t)>> hooks;
    return hooks;
}
}  // namespace

// Pre-increment, so the first serial is 1 and 0 stays free to mean no context.
std::uint64_t NewGLContextSerial() { return ++g_lastSerial; }

void SetCurrentGLContext(GLContextInfo info) { g_current = std::move(info); }

const GLContextInfo& CurrentGLContext() { return g_current; }

void GLContextDestroyed(std::uint64_t serial) {
    for (auto& hook : DestroyHooks()) hook(serial);
    if (g_current.serial == serial) g_current = GLContextInfo{};
}

void OnGLContextDestroyed(std::function<void(std::uint64_t serial)> hook) {
    DestroyHooks().push_back(std::move(hook));
}
