// Runs the program on the headless host with a key script and writes the
// frames it shows while waiting for keys as PNG files.
//
//   snapshot [--mode 640x480|640x350|640x200] [--keys SCRIPT] [--frame N|end|last] OUT
//   snapshot --codes SCRIPT     the script's keys as W3C KeyboardEvent.code
//                               names, one a line, for the web page's test
//
// SCRIPT: one letter a key, R L U D for the arrows, X Del, S Space, E Enter,
// Q Esc. With --frame, OUT is the PNG of that frame, counted from 0 over the
// key-byte reads ("end": the read right after the script, where the program
// waits once every scripted key is in; "last": the last one); without it,
// OUT is a folder that gets every frame.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "key_script.h"
#include "png_frames.h"
#include "shell/main_routine.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: snapshot [--mode WxH] [--keys SCRIPT] [--frame N|end|last] OUT\n"
                         "       snapshot --codes SCRIPT\n");
    return 2;
}

int PrintCodes(const char* script)
{
    std::vector<PcKey> keys;
    if (!KeyScriptKeys(script, keys)) {
        std::fprintf(stderr, "snapshot: a key script holds only R L U D X S E Q and blanks\n");
        return 2;
    }
    for (const PcKey key : keys) {
        const std::string_view code = CodeOfPcKey(key);
        std::printf("%.*s\n", static_cast<int>(code.size()), code.data());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--codes") return PrintCodes(argv[2]);
    ScreenMode mode{640, 480};
    std::string keys, frameArg, out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--mode" && i + 1 < argc) {
            int w = 0, h = 0;
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2) return Usage();
            mode = {static_cast<std::int16_t>(w), static_cast<std::int16_t>(h)};
        } else if (arg == "--keys" && i + 1 < argc) {
            keys = argv[++i];
        } else if (arg == "--frame" && i + 1 < argc) {
            frameArg = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && out.empty()) {
            out = arg;
        } else {
            return Usage();
        }
    }
    if (out.empty()) return Usage();

    std::vector<std::uint8_t> bytes;
    if (!ParseKeyScript(keys, bytes)) {
        std::fprintf(stderr, "snapshot: a key script holds only R L U D X S E Q and blanks\n");
        return 2;
    }
    HeadlessHost host(bytes, mode);
    const int status = RunProgram(host);
    const auto& frames = host.framesAtKeyWaits;
    if (!frameArg.empty()) {
        const std::size_t index = frameArg == "last" ? frames.size() - 1
                                  : frameArg == "end" ? bytes.size()
                                                      : std::stoul(frameArg);
        if (index >= frames.size()) {
            std::fprintf(stderr, "snapshot: only %zu frames\n", frames.size());
            return 1;
        }
        return WritePng(out, FrameToRgb(frames[index].frame, frames[index].palette)) ? 0 : 1;
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame_%03zu.png", i);
        if (!WritePng(out + name, FrameToRgb(frames[i].frame, frames[i].palette))) return 1;
    }
    return status;
}
