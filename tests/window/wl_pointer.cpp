// A pointer for a headless Wayland compositor: one without input devices
// offers its clients no pointer at all. This client creates a virtual pointer
// (wlroots' virtual pointer protocol) and moves and clicks it as told on its
// standard input, one command a line, until that closes:
//   move X Y W H   to (X, Y) of a W x H desktop (the output, in its units)
//   press | release   the left button
// The pointer's events reach the window through the compositor as a real
// mouse's do. It answers each command with "ok" once the compositor has it.
//
// The two interfaces are written out here with the requests used; the
// compositor knows their full definition.
//
// Usage: wl_pointer < FIFO   (WAYLAND_DISPLAY and XDG_RUNTIME_DIR as for any client)
#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// In the protocol's order: the opcodes are the positions.
const wl_message kPointerRequests[] = {
    {"motion", "uff", nullptr},   {"motion_absolute", "uuuuu", nullptr},
    {"button", "uuu", nullptr},   {"axis", "uuf", nullptr},
    {"frame", "", nullptr},       {"axis_source", "u", nullptr},
    {"axis_stop", "uu", nullptr}, {"axis_discrete", "uufi", nullptr},
    {"destroy", "", nullptr},
};
constexpr uint32_t kMotionAbsolute = 1;
constexpr uint32_t kButton = 2;
constexpr uint32_t kFrame = 4;
constexpr uint32_t kLeftButton = 0x110;  // BTN_LEFT
const wl_interface kVirtualPointer = {"zwlr_virtual_pointer_v1", 1, 9,
                                      kPointerRequests,          0, nullptr};
const wl_interface* kCreateTypes[] = {&wl_seat_interface, &kVirtualPointer};
const wl_message kManagerRequests[] = {{"create_virtual_pointer", "?on", kCreateTypes}};
const wl_interface kManager = {
    "zwlr_virtual_pointer_manager_v1", 1, 1, kManagerRequests, 0, nullptr};

struct Globals {
    wl_seat* seat = nullptr;
    wl_proxy* manager = nullptr;
};

void Announce(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat) {
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, kManager.name) == 0) {
        globals->manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kManager, 1));
    }
}

void Remove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kListener = {Announce, Remove};

uint32_t NowMs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

bool Run(wl_proxy* pointer, const char* line) {
    unsigned x = 0;
    unsigned y = 0;
    unsigned w = 0;
    unsigned h = 0;
    if (std::sscanf(line, "move %u %u %u %u", &x, &y, &w, &h) == 4) {
        wl_proxy_marshal(pointer, kMotionAbsolute, NowMs(), x, y, w, h);
    } else if (std::strncmp(line, "press", 5) == 0 || std::strncmp(line, "release", 7) == 0) {
        wl_proxy_marshal(pointer, kButton, NowMs(), kLeftButton, line[0] == 'p' ? 1u : 0u);
    } else {
        std::fprintf(stderr, "wl_pointer: unknown command: %s", line);
        return false;
    }
    wl_proxy_marshal(pointer, kFrame);
    return true;
}

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "wl_pointer: no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry_add_listener(wl_display_get_registry(display), &kListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.manager) {
        std::fprintf(stderr, "wl_pointer: the compositor offers no seat or no virtual pointer\n");
        return 1;
    }
    wl_proxy* pointer =
        wl_proxy_marshal_constructor(globals.manager, 0, &kVirtualPointer, globals.seat, nullptr);
    wl_display_roundtrip(display);
    std::printf("ready\n");
    std::fflush(stdout);
    char line[128];
    while (std::fgets(line, sizeof line, stdin)) {
        if (!Run(pointer, line)) continue;
        if (wl_display_roundtrip(display) < 0) return 1;
        std::printf("ok\n");
        std::fflush(stdout);
    }
    wl_display_disconnect(display);
    return 0;
}
