// Starts a program and reports how long X took to map its first top-level window, and the
// program's peak resident memory.
//
//   map_timer SETTLE_MS PROGRAM [ARGS...]
//
// Prints "map_ms=<ms> maxrss_kb=<kB>". The time runs from just before fork to the MapNotify that
// the X server sends for a new child of the root window: the timer subscribes to
// SubstructureNotify on the root before the program starts and blocks on the event queue. Once
// the window is mapped the program is given SETTLE_MS to paint it, then terminated; the peak
// resident memory is the child's ru_maxrss from wait4, its high-water mark over its whole life.
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double millisecondsSince(const timespec& start) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec - start.tv_sec) * 1e3 + double(now.tv_nsec - start.tv_nsec) / 1e6;
}

// Blocks until a top-level window is mapped; false when the connection breaks first.
bool waitForTopLevelMap(xcb_connection_t* connection, xcb_window_t root) {
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
            continue;
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        if (map->event == root && !map->override_redirect)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SETTLE_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "map_timer: cannot connect to the X server\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t* error = xcb_request_check(
        connection,
        xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask));
    if (error) {
        std::free(error);
        std::fprintf(stderr, "map_timer: cannot watch the root window\n");
        return 2;
    }

    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child == 0) {
        close(xcb_get_file_descriptor(connection));
        execvp(argv[2], argv + 2);
        std::perror("map_timer: exec");
        _exit(127);
    }
    if (child < 0) {
        std::perror("map_timer: fork");
        return 2;
    }

    const bool mapped = waitForTopLevelMap(connection, root);
    const double mapMs = millisecondsSince(start);
    if (mapped)
        usleep(useconds_t(settleMs) * 1000);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    xcb_disconnect(connection);
    if (!mapped) {
        std::fprintf(stderr, "map_timer: the X connection closed before any window was mapped\n");
        return 1;
    }
    std::printf("map_ms=%.2f maxrss_kb=%ld\n", mapMs, usage.ru_maxrss);
    return 0;
}
