#include "platform/sdl/sdl_host.h"

#include <algorithm>
#include <cstdio>

#include "platform/ega_colour.h"
#include "platform/sdl/draw_rect.h"

namespace {

constexpr int kAudioBufferSamples = 512;
// Tones are scheduled this far ahead of what the audio side has rendered,
// so they land in a buffer not yet handed to the device.
constexpr std::uint64_t kAudioLeadSamples = kAudioBufferSamples;
constexpr Uint32 kAudioPollMs = 20;

const char* const kWindowTitle = "Расшифровка цветовой маркировки резисторов";

}  // namespace

SdlHost::~SdlHost() { CloseScreen(); }

bool SdlHost::OpenScreen(ScreenMode& best)
{
    // A 640x480 picture needs no GPU: present through the window surface and
    // keep the GL stack out of the process.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_PING, "1");
    // SDL falls back to its offscreen driver when no display answers; a
    // picture nobody can see is no display for us, unless asked for by name.
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool driverRequested = requested != nullptr && *requested != '\0';
    if (!driverRequested && SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr) return false;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driverRequested && driver != nullptr &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        SDL_Quit();
        return false;
    }

    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        scale = std::max(1, std::min(usable.w / 640, usable.h / 480));
    }
    window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale, 480 * scale,
                               SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        SDL_Quit();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    picture_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_StartTextInput();
    OpenAudio();
    best = {640, 480};
    return true;
}

void SdlHost::OpenAudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no audio: the program runs silently
    SDL_AudioSpec want{};
    want.freq = SpeakerSynth::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kAudioBufferSamples;
    want.callback = &SdlHost::AudioCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // no changes allowed: we render 48 kHz mono
    audioPaused_ = true;
}

void SdlHost::AudioCallback(void* self, Uint8* stream, int bytes)
{
    auto* host = static_cast<SdlHost*>(self);
    host->synth_.Render(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 2);
}

void SdlHost::Present(const Framebuffer& frame, const Palette& palette)
{
    if (picture_ == nullptr || frame.width != picture_->w || frame.height != picture_->h) {
        if (picture_ != nullptr) SDL_FreeSurface(picture_);
        picture_ = SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    SDL_LockSurface(picture_);
    ConvertFrameToArgb(frame, palette, static_cast<std::uint32_t*>(picture_->pixels), picture_->pitch);
    SDL_UnlockSurface(picture_);
    haveFrame_ = true;
    Repaint();
}

void SdlHost::Repaint()
{
    if (window_ == nullptr || !haveFrame_) return;
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (screen == nullptr) return;
    const DrawRect r = FitPicture(screen->w, screen->h);
    // Black bars only where the picture does not go.
    const SDL_Rect bars[4] = {{0, 0, screen->w, r.y},
                              {0, r.y + r.h, screen->w, screen->h - r.y - r.h},
                              {0, r.y, r.x, r.h},
                              {r.x + r.w, r.y, screen->w - r.x - r.w, r.h}};
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(screen, &bar, SDL_MapRGB(screen->format, 0, 0, 0));
    }
    SDL_Rect target{r.x, r.y, r.w, r.h};
    if (r.w == picture_->w && r.h == picture_->h) {
        SDL_BlitSurface(picture_, nullptr, screen, &target);
    } else {
        SDL_BlitScaled(picture_, nullptr, screen, &target);  // nearest neighbour
    }
    SDL_UpdateWindowSurface(window_);
}

void SdlHost::HandleEvent(const SDL_Event& event)
{
    switch (TranslateEvent(event, keyBytes_)) {
    case HostAction::Close:
        // From now on every key byte is Esc: it closes any open box and then
        // leaves the editor, so the run ends in order.
        closed_ = true;
        keyBytes_.clear();
        break;
    case HostAction::ToggleFullscreen:
        fullscreen_ = !fullscreen_;
        SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        Repaint();
        break;
    case HostAction::Repaint: Repaint(); break;
    case HostAction::None: break;
    }
    if (closed_) keyBytes_.clear();
}

bool SdlHost::AudioBusy()
{
    if (audio_ == 0 || audioPaused_) return false;
    SDL_LockAudioDevice(audio_);
    const bool idle = synth_.Idle();
    SDL_UnlockAudioDevice(audio_);
    if (idle && !toneSounding_) {
        // Nothing left to play: stop the audio thread so waiting costs nothing.
        SDL_PauseAudioDevice(audio_, 1);
        audioPaused_ = true;
        return false;
    }
    return true;
}

std::uint8_t SdlHost::ReadKeyByte()
{
    for (;;) {
        if (closed_) return 27;
        if (!keyBytes_.empty()) {
            const std::uint8_t byte = keyBytes_.front();
            keyBytes_.pop_front();
            return byte;
        }
        SDL_Event event;
        // Block in the event wait; while a tone is still playing, wake up now
        // and then to stop the audio thread once it has finished.
        const bool gotEvent = AudioBusy() ? SDL_WaitEventTimeout(&event, kAudioPollMs) == 1 : SDL_WaitEvent(&event) == 1;
        if (gotEvent) HandleEvent(event);
        else if (window_ == nullptr) closed_ = true;
    }
}

std::uint64_t SdlHost::StampNow()
{
    SDL_LockAudioDevice(audio_);
    const bool idle = synth_.Idle();
    const std::uint64_t rendered = synth_.RenderedSamples();
    SDL_UnlockAudioDevice(audio_);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (idle && !toneSounding_) {
        // A new run of tones: tie the sample clock to real time afresh.
        anchorSample_ = std::max(rendered + kAudioLeadSamples, lastStamp_);
        anchorTicks_ = now;
        return anchorSample_;
    }
    const std::uint64_t elapsed = (now - anchorTicks_) * SpeakerSynth::kSampleRate / SDL_GetPerformanceFrequency();
    return std::max(anchorSample_ + elapsed, lastStamp_);
}

void SdlHost::ToneOn(std::uint16_t frequencyHz)
{
    if (audio_ == 0) return;
    if (toneSounding_) ToneOff();
    const std::uint64_t stamp = StampNow();
    SDL_LockAudioDevice(audio_);
    synth_.Schedule(stamp, frequencyHz);
    SDL_UnlockAudioDevice(audio_);
    if (audioPaused_) {
        SDL_PauseAudioDevice(audio_, 0);
        audioPaused_ = false;
    }
    toneSounding_ = true;
    toneOnStamp_ = lastStamp_ = stamp;
    toneDelayedSamples_ = 0;
}

void SdlHost::ToneOff()
{
    if (audio_ == 0 || !toneSounding_) return;
    // The tone lasts exactly the delays made while it sounded.
    const std::uint64_t stamp = toneDelayedSamples_ > 0 ? toneOnStamp_ + toneDelayedSamples_ : StampNow();
    SDL_LockAudioDevice(audio_);
    synth_.Schedule(stamp, 0);
    SDL_UnlockAudioDevice(audio_);
    toneSounding_ = false;
    lastStamp_ = std::max(lastStamp_, stamp);
}

void SdlHost::DelayMs(std::uint16_t delayMs)
{
    if (toneSounding_) toneDelayedSamples_ += static_cast<std::uint64_t>(delayMs) * SpeakerSynth::kSampleRate / 1000;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 deadline = SDL_GetPerformanceCounter() + frequency * delayMs / 1000;
    // Keys typed meanwhile are queued in order; the window is repainted too.
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= deadline) break;
        const auto remainingMs = static_cast<int>((deadline - now) * 1000 / frequency);
        SDL_Event event;
        if (remainingMs == 0) {
            while (SDL_PollEvent(&event) == 1) HandleEvent(event);
            SDL_Delay(0);
            continue;
        }
        if (SDL_WaitEventTimeout(&event, remainingMs) == 1) HandleEvent(event);
    }
}

void SdlHost::CloseScreen()
{
    if (audio_ != 0) {
        SDL_CloseAudioDevice(audio_);
        audio_ = 0;
    }
    if (picture_ != nullptr) {
        SDL_FreeSurface(picture_);
        picture_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_Quit();
    }
    haveFrame_ = false;
}

void SdlHost::WriteConsoleLine(std::string_view utf8)
{
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
