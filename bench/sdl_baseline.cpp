// The smallest SDL2 program that does what ours does on the screen: a
// 640x480 window, one 8-bit indexed frame shown through a 16-entry palette
// on the window surface (no GPU), blocking in the event wait. Each arrow
// moves a 16x16 square and shows the frame again; Esc ends it. The figures
// of the real program are measured against this one.
#define SDL_MAIN_HANDLED
#include <SDL.h>

namespace {

void Present(SDL_Window* window, SDL_Surface* indexed, int squareX, int squareY)
{
    SDL_FillRect(indexed, nullptr, 1);
    SDL_Rect square{squareX, squareY, 16, 16};
    SDL_FillRect(indexed, &square, 15);
    SDL_BlitSurface(indexed, nullptr, SDL_GetWindowSurface(window), nullptr);
    SDL_UpdateWindowSurface(window);
}

}  // namespace

int main()
{
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_Color colours[16] = {{0, 0, 0, 255},     {0, 0, 170, 255},   {0, 170, 0, 255},   {0, 170, 170, 255},
                             {170, 0, 0, 255},   {170, 0, 170, 255}, {170, 85, 0, 255},  {170, 170, 170, 255},
                             {85, 85, 85, 255},  {85, 85, 255, 255}, {85, 255, 85, 255}, {85, 255, 255, 255},
                             {255, 85, 85, 255}, {255, 85, 255, 255}, {255, 255, 85, 255}, {255, 255, 255, 255}};
    SDL_SetPaletteColors(indexed->format->palette, colours, 0, 16);
    int x = 312, y = 232;
    Present(window, indexed, x, y);
    SDL_Event event;
    while (SDL_WaitEvent(&event) == 1) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) Present(window, indexed, x, y);
        if (event.type != SDL_KEYDOWN) continue;
        const SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_ESCAPE) break;
        if (key == SDLK_UP) y -= 16;
        if (key == SDLK_DOWN) y += 16;
        if (key == SDLK_LEFT) x -= 16;
        if (key == SDLK_RIGHT) x += 16;
        Present(window, indexed, x, y);
    }
    SDL_FreeSurface(indexed);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
