/*
 * Runs the program without a window, sound or real time: keys come from a script, and frames,
 * tones, delays and console lines end up in fields to be read afterwards. A key wait feeds script
 * steps into the queue until a byte is ready or the script runs out.
 */
#include "hosts/headless/headless_host.h"

#include "pc/graphics.h"

HeadlessHost::HeadlessHost(std::vector<std::uint8_t> keys, ScreenMode mode) : mode_(mode)
{
    script_.reserve(keys.size());
    for (const std::uint8_t byte : keys) script_.push_back({false, byte, {}});
}

HeadlessHost HeadlessHost::WithScript(std::vector<ScriptStep> script, ScreenMode mode)
{
    HeadlessHost host({}, mode);
    host.script_ = std::move(script);
    return host;
}

bool HeadlessHost::OpenScreen(ScreenMode& best)
{
    if (!hasDisplay) return false;
    best = mode_;
    screenOpen = true;
    return true;
}

void HeadlessHost::Present(const Framebuffer& frame, const Palette& palette)
{
    // With this off, lastPresented stays as it was, and keepFrames then stores that same old
    // picture at each key wait.
    if (!keepLastPresented) return;
    lastPresented.frame = frame;
    lastPresented.palette = palette;
}

std::uint8_t HeadlessHost::ReadKeyByte()
{
    if (recordServiceCalls) serviceCalls.emplace_back("ReadKeyByte");
    if (onKeyWait) onKeyWait(keysRead);
    if (keepFrames) framesAtKeyWaits.push_back(lastPresented);
    // Steps are fed only while the queue has nothing ready, so a step that yields several bytes
    // serves several reads before the next one is taken.
    while (!queue_.Ready()) {
        if (nextStep_ == script_.size()) {
            queue_.Close();  // the script has run out
            break;
        }
        const ScriptStep& step = script_[nextStep_++];
        if (step.control) queue_.PressControl(step.controlPress);
        else if (step.press) queue_.PressAt(step.point);
        else queue_.Press(PcKeyBytes{1, {step.byte, 0}}, false);
    }
    ++keysRead;
    // Counts the read that finds the script exhausted as well as those after it.
    if (queue_.Closed()) ++keysReadAfterScript;
    const std::uint8_t key = queue_.Pop();
    if (keepBytesRead) bytesRead.push_back(key);
    return key;
}

void HeadlessHost::ToneOn(std::uint16_t frequencyHz)
{
    if (recordServiceCalls) serviceCalls.push_back("ToneOn " + std::to_string(frequencyHz));
    toneFrequencyHz_ = frequencyHz;
    toneLengthMs_ = 0;
}

void HeadlessHost::ToneLength(std::uint32_t lengthMs) { toneLengthMs_ = lengthMs; }

void HeadlessHost::ToneOff()
{
    if (recordServiceCalls) serviceCalls.emplace_back("ToneOff");
    // A tone is recorded when it ends, with length 0 if none was set since it began.
    tones.push_back({toneFrequencyHz_, toneLengthMs_});
}

void HeadlessHost::DelayMs(std::uint16_t delayMs)
{
    if (recordServiceCalls) serviceCalls.push_back("DelayMs " + std::to_string(delayMs));
    clockMs += delayMs;
}

void HeadlessHost::CloseScreen() { screenOpen = false; }

void HeadlessHost::WriteConsoleLine(std::string_view utf8) { consoleLines.emplace_back(utf8); }
