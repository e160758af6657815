/* The least an SDL2 program can do to follow the pointer: a 320 x 200
 * streaming texture with a 12 x 16 block drawn where the pointer is, uploaded
 * whole and drawn with one SDL_RenderCopy into the largest 4:3 rectangle of
 * a 960 x 720 window, on every motion. The latency bench measures it beside
 * the real program. Ends on SIGTERM or when the window closes. */
#include <SDL.h>
#include <string.h>

enum { W = 320, H = 200 };

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Brindlewick peer", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 960, 720, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, W, H);
    if (!window || !renderer || !texture) return 1;
    static Uint32 pixels[W * H];
    const SDL_Rect picture = {0, 0, 960, 720};
    SDL_ShowCursor(SDL_DISABLE);
    SDL_Event ev;
    while (SDL_WaitEvent(&ev)) {
        if (ev.type == SDL_QUIT) break;
        if (ev.type != SDL_MOUSEMOTION && ev.type != SDL_WINDOWEVENT) continue;
        if (ev.type == SDL_MOUSEMOTION) {
            memset(pixels, 0, sizeof pixels);
            const int px = ev.motion.x * W / picture.w;
            const int py = ev.motion.y * H / picture.h;
            for (int y = py; y < py + 16 && y < H; ++y) {
                for (int x = px; x < px + 12 && x < W; ++x) pixels[y * W + x] = 0xFFFFFFFFu;
            }
        }
        SDL_UpdateTexture(texture, NULL, pixels, W * (int)sizeof(Uint32));
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, NULL, &picture);
        SDL_RenderPresent(renderer);
    }
    SDL_Quit();
    return 0;
}
