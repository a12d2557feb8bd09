// Arbitrary key-byte streams through the whole program on the headless host,
// with the screen, the band registers, the counters and the cursor checked
// against the editor model at every key wait.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "pc/graphics.h"
#include "hosts/headless/headless_host.h"
#include "editor_model.h"
#include "scene_model.h"
#include "shell/main_routine.h"

namespace {

std::uint64_t keysChecked = 0;

// libFuzzer ends the process with exit(): the count goes out then.
const int kReportAtExit = std::atexit([] { std::fprintf(stderr, "key bytes checked: %llu\n", static_cast<unsigned long long>(keysChecked)); });

[[noreturn]] void Broken(const std::string& what, std::size_t keysRead)
{
    std::fprintf(stderr, "invariant broken after %zu key bytes: %s\n", keysRead, what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    HeadlessHost host(std::vector<std::uint8_t>(data, data + size));
    host.keepFrames = false;
    host.keepLastPresented = false;
    EditorModel model;
    std::size_t taken = 0;
    host.onKeyWait = [&](std::size_t keysRead) {
        ++keysChecked;
        // Once the stream runs out the host gives Esc.
        for (; taken < keysRead; ++taken) model.Take(taken < size ? data[taken] : 27);
        const Framebuffer& frame = ScreenFramebuffer();
        if (keysRead == 0) LearnStaticScene(frame);
        if (std::string problem = RegistersProblem(model); !problem.empty()) Broken(problem, keysRead);
        if (std::string problem = SceneProblem(frame, model); !problem.empty()) Broken(problem, keysRead);
    };
    if (RunProgram(host) != 0) Broken("exit status not 0", host.keysRead);
    // Once the stream runs out every byte is Esc: the boxes still open take
    // one each (four at most) and the editor one more.
    if (host.keysRead > size + 5) Broken("kept reading after the stream ran out", host.keysRead);
    return 0;
}
