#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gl_context.h"

// The serials of the contexts destroyed while it lives. A destroy hook stays
// registered for the rest of the program, so it holds the record weakly: the
// displays and canvases later tests close find no record to write to.
class DestroyedContexts {
  public:
    DestroyedContexts() {
        OnGLContextDestroyed([heard = std::weak_ptr(serials_)](std::uint64_t serial) {
            if (const auto serials = heard.lock()) serials->push_back(serial);
        });
    }
    DestroyedContexts(const DestroyedContexts&) = delete;
    DestroyedContexts& operator=(const DestroyedContexts&) = delete;

    const std::vector<std::uint64_t>& Serials() const { return *serials_; }

  private:
    std::shared_ptr<std::vector<std::uint64_t>> serials_ =
        std::make_shared<std::vector<std::uint64_t>>();
};
