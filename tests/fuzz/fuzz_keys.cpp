// Arbitrary key-byte streams through the whole program on the headless host,
// with the screen, the band registers, the counters and the cursor checked
// against the editor model at every key wait. A byte kPressMark and the two
// after it are a pointer press instead, at a point anywhere on the picture
// and a little beyond; the model follows the bytes the program read.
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

constexpr std::uint8_t kPressMark = 0xF0;

std::vector<ScriptStep> ScriptOf(const std::uint8_t* data, std::size_t size)
{
    std::vector<ScriptStep> script;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == kPressMark && i + 2 < size) {
            // x from -64 to 701, y from -20 to 490.
            script.push_back({true, 0, {data[i + 1] * 3 - 64, data[i + 2] * 2 - 20}});
            i += 2;
        } else {
            script.push_back({false, data[i], {}});
        }
    }
    return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    HeadlessHost host = HeadlessHost::WithScript(ScriptOf(data, size));
    host.keepFrames = false;
    host.keepLastPresented = false;
    host.keepBytesRead = true;
    EditorModel model;
    std::size_t taken = 0;
    host.onKeyWait = [&](std::size_t keysRead) {
        ++keysChecked;
        // What the program read: the script's bytes, the presses' bytes, and
        // Esc once the script has run out.
        for (; taken < keysRead; ++taken) model.Take(host.bytesRead[taken]);
        const Framebuffer& frame = ScreenFramebuffer();
        if (keysRead == 0) LearnStaticScene(frame);
        if (std::string problem = RegistersProblem(model); !problem.empty()) Broken(problem, keysRead);
        if (std::string problem = SceneProblem(frame, model); !problem.empty()) Broken(problem, keysRead);
    };
    if (RunProgram(host) != 0) Broken("exit status not 0", host.keysRead);
    // Once the stream runs out every byte is Esc: the boxes still open take
    // one each (four at most) and the editor one more.
    if (host.keysReadAfterScript > 5) Broken("kept reading after the stream ran out", host.keysRead);
    return 0;
}
