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
// OUT is a folder (it must exist) that gets every frame.
//
// A frame is written, or kept for --frame, as the program shows it: the tool
// holds at most one frame however long the script, so a script of any length
// runs in the same memory.
#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "key_script.h"
#include "png_frames.h"
#include "shell/main_routine.h"

namespace {

// The screen modes the program is drawn for: VGA's, EGA's and CGA's
// 640-pixel modes.
constexpr ScreenMode kModes[] = {{640, 480}, {640, 350}, {640, 200}};

int Usage()
{
    std::fprintf(stderr, "usage: snapshot [--mode WxH] [--keys SCRIPT] [--frame N|end|last] OUT\n"
                         "       snapshot --codes SCRIPT\n");
    return 2;
}

int Refuse(const std::string& line)
{
    std::fprintf(stderr, "snapshot: %s\n", line.c_str());
    return 2;
}

std::optional<ScreenMode> ModeNamed(std::string_view name)
{
    for (const ScreenMode mode : kModes) {
        if (name == std::to_string(mode.width) + "x" + std::to_string(mode.height)) return mode;
    }
    return std::nullopt;
}

// A frame number: digits alone, within range.
std::optional<std::size_t> FrameNumber(std::string_view text)
{
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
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
            const std::optional<ScreenMode> named = ModeNamed(argv[++i]);
            if (!named) return Refuse("--mode is one of 640x480, 640x350 and 640x200, not \"" + std::string(argv[i]) + "\"");
            mode = *named;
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
    if (!ParseKeyScript(keys, bytes)) return Refuse("a key script holds only R L U D X S E Q and blanks");
    const bool oneFrame = !frameArg.empty();
    const bool lastFrame = frameArg == "last";
    std::size_t wanted = bytes.size();  // "end"
    if (oneFrame && !lastFrame && frameArg != "end") {
        const std::optional<std::size_t> number = FrameNumber(frameArg);
        if (!number) return Refuse("--frame takes a frame number, end or last, not \"" + frameArg + "\"");
        wanted = *number;
    }
    if (!oneFrame && !IsFolder(out)) {
        std::fprintf(stderr, "snapshot: no folder %s to write the frames into\n", out.c_str());
        return 1;
    }

    HeadlessHost host(bytes, mode);
    host.keepFrames = false;
    std::optional<ShownFrame> kept;
    std::string unwritten;  // the first file that could not be written
    // At a key wait the frame shown is the one last presented.
    host.onKeyWait = [&](std::size_t index) {
        if (oneFrame) {
            if (lastFrame || index == wanted) kept = host.lastPresented;
            return;
        }
        if (!unwritten.empty()) return;
        char name[32];
        std::snprintf(name, sizeof name, "/frame_%03zu.png", index);
        if (!WritePng(out + name, FrameToRgb(host.lastPresented.frame, host.lastPresented.palette))) {
            unwritten = out + name;
        }
    };
    const int status = RunProgram(host);
    if (oneFrame) {
        if (!kept) {
            std::fprintf(stderr, "snapshot: only %zu frames\n", host.keysRead);
            return 1;
        }
        unwritten = WritePng(out, FrameToRgb(kept->frame, kept->palette)) ? "" : out;
    }
    if (!unwritten.empty()) {
        std::fprintf(stderr, "snapshot: cannot write %s\n", unwritten.c_str());
        return 1;
    }
    return oneFrame ? 0 : status;
}
