/* The game's paced frame without the game: a 540 x 960 window drawing one
 * full-screen texture a frame (what the menu at rest draws from its cache)
 * through an SDL renderer, paced to 60 Hz by sleeping until one period after
 * the previous frame started, as the game's pacer does, or uncapped. Prints
 * the CPU a frame of the whole process (the driver's threads included).
 *
 *   paced-draw FPS FRAMES      (FPS 0: uncapped)
 */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>

static double cpu_seconds(void)
{
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int main(int argc, char** argv)
{
    const int fps = argc > 1 ? atoi(argv[1]) : 60;
    const int frames = argc > 2 ? atoi(argv[2]) : 600;
    const int w = 540, h = 960;
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("paced-draw", 0, 0, w, h, 0);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : NULL;
    if (!r)
        return 1;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    Uint32* px = malloc((size_t)w * h * 4);
    for (int i = 0; i < w * h; ++i) px[i] = 0xff000000u | (Uint32)(i * 2654435761u >> 8);
    SDL_UpdateTexture(t, NULL, px, w * 4);
    free(px);
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 period = fps > 0 ? freq / (Uint64)fps : 0;
    double start = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    for (int f = 0; f < frames + 60; ++f)
    {
        if (f == 60)
            start = cpu_seconds(); /* past the start and the shaders' first compile */
        SDL_Event e;
        while (SDL_PollEvent(&e))
        {
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, t, NULL, NULL);
        SDL_RenderPresent(r);
        if (period)
        {
            const Uint64 next = last + period;
            Uint64 now = SDL_GetPerformanceCounter();
            if (now < next)
                SDL_Delay((Uint32)((next - now) * 1000 / freq));
            last = next;
        }
    }
    printf("fps %d: %.3f ms of CPU a frame over %d frames\n", fps,
           (cpu_seconds() - start) * 1000 / frames, frames);
    SDL_Quit();
    return 0;
}
