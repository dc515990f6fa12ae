#pragma once

#include "render/OffscreenContext.h"

// A context on Mesa's surfaceless EGL display: needs no window and no X server.
class EglOffscreenContext : public OffscreenContext {
public:
    EglOffscreenContext();
    ~EglOffscreenContext() override;

private:
    void* display = nullptr;
    void* context = nullptr;
};
