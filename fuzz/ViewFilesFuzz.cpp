// libFuzzer target for the two view-file readers. The first byte of an input
// chooses what the rest is read as:
//   0 a bookmarks file, text encoding     1 bookmarks, binary encoding
//   2 a custom-view file, text encoding   3 a custom view, binary encoding
// Custom views are read against the small test atlas (TAMBERIN_FUZZ_ATLAS,
// else the build's one) into a view manager without a worker, as loading
// does; names are measured in an offscreen OpenGL context of their own.
// Whatever the input, the readers must neither crash nor add a damaged record.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "AtlasSession.h"
#include "core/Diagnostics.h"
#include "core/Paths.h"
#include "core/Texts.h"
#include "render/OffscreenContext.h"
#include "render/StyleTables.h"
#include "views/BinaryOrvantisReader.h"
#include "views/CustomSites.h"
#include "views/OrvantisIO.h"
#include "views/OverlayViewManager.h"
#include "views/TextOrvantisReader.h"

namespace {

// The readers' error lines are expected here; printing them would drown the
// fuzzer's own output.
class SilentSink : public DiagnosticSink {
public:
    void write(DiagnosticLevel, std::string const&) override {}
};

struct Fixture {
    SilentSink silent;
    std::unique_ptr<ScopedDiagnosticSink> installed;
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<AtlasSession> session;
};

Fixture* fixture = nullptr;

char const* fromEnvironment(char const* name, char const* fallback) {
    char const* value = std::getenv(name);
    return value != nullptr ? value : fallback;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fixture = new Fixture();
    fixture->installed = std::make_unique<ScopedDiagnosticSink>(fixture->silent);
    readStyleFile("../style.csv");
    setResourcesDirectory(fromEnvironment("TAMBERIN_RESOURCES_DIR", FUZZ_RESOURCES));
    initTexts();
    fixture->context = OffscreenContext::create(nullptr);
    fixture->session = std::make_unique<AtlasSession>(fromEnvironment("TAMBERIN_FUZZ_ATLAS", FUZZ_ATLAS));
    fixture->session->loadBaseData();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    if (size == 0) return 0;
    int mode = data[0] & 3;
    bool text = mode % 2 == 0;
    std::istringstream in(std::string(reinterpret_cast<char const*>(data) + 1, size - 1));
    std::unique_ptr<OrvantisReader> reader;
    if (text) {
        reader = std::make_unique<TextOrvantisReader>(in);
    } else {
        reader = std::make_unique<BinaryOrvantisReader>(in);
    }
    OrvantisIO io(text ? 2 : 1);
    CustomSites sites;
    if (mode < 2) {
        io.readGeneralCustomSites(*reader, sites);
        return 0;
    }
    if (!fixture->context->isCurrent() || !fixture->session->hasEntities()) return 0;
    OverlayViewManager manager(fixture->session->getPhysicalData(), fixture->session->getPoliticalData(), sites,
                               nullptr, false);
    // Several views in one input: each one read as loading would.
    while (reader->canRead()) {
        io.readGenericView(manager, fixture->session->getPhysicalData(), fixture->session->getPoliticalData(), sites,
                           *reader);
    }
    return 0;
}
