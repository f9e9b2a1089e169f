/* Starts a program on the X display and prints one line:
 *   first-paint <ms> peak-kb <kb>
 * the milliseconds from the start to the first drawing into one of its top-level windows (the
 * X Damage extension reports it), and the peak resident memory of the program and its children
 * a settle time after that. The program is then asked to close its windows as a user would
 * (WM_DELETE_WINDOW), and ended if it does not.
 *
 * Usage: first_paint SETTLE_MS PROGRAM [ARGUMENT...]
 * For scripts/bench-peers.sh; the same method times every program it compares. */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* The parent of process pid, or -1. */
static int parent_of(int pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/stat", pid);
    FILE *f = fopen(path, "r");
    if (!f)
        return -1;
    char line[1024];
    int parent = -1;
    if (fgets(line, sizeof line, f)) {
        const char *end = strrchr(line, ')'); /* the name may hold spaces */
        if (end)
            sscanf(end + 2, "%*c %d", &parent);
    }
    fclose(f);
    return parent;
}

static long peak_kb_of(int pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", pid);
    FILE *f = fopen(path, "r");
    if (!f)
        return 0;
    char line[256];
    long kb = 0;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            break;
    fclose(f);
    return kb;
}

static int descends_from(int pid, int root)
{
    for (int depth = 0; pid > 1 && depth < 64; ++depth) {
        if (pid == root)
            return 1;
        pid = parent_of(pid);
    }
    return 0;
}

/* Peak resident memory of root and every process below it. */
static long tree_peak_kb(int root)
{
    long total = 0;
    DIR *proc = opendir("/proc");
    struct dirent *entry;
    while (proc && (entry = readdir(proc))) {
        const int pid = atoi(entry->d_name);
        if (pid > 0 && descends_from(pid, root))
            total += peak_kb_of(pid);
    }
    if (proc)
        closedir(proc);
    return total;
}

static int wait_for_event(Display *display, double deadline)
{
    while (!XPending(display)) {
        const double left = deadline - now_ms();
        if (left <= 0)
            return 0;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(display), &fds);
        struct timeval timeout = { (long)(left / 1e3), (long)((long)left % 1000) * 1000 };
        select(ConnectionNumber(display) + 1, &fds, NULL, NULL, &timeout);
    }
    return 1;
}

/* A window may be gone by the time it is asked to close; that is no failure. */
static int ignore_error(Display *display, XErrorEvent *error)
{
    (void)display;
    (void)error;
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: first_paint SETTLE_MS PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const int settle_ms = atoi(argv[1]);
    Display *display = XOpenDisplay(NULL);
    int damage_event, damage_error;
    if (!display || !XDamageQueryExtension(display, &damage_event, &damage_error)) {
        fprintf(stderr, "first_paint: no X display with the Damage extension\n");
        return 2;
    }
    XSetErrorHandler(ignore_error);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = now_ms();
    const pid_t pid = fork();
    if (pid == 0) {
        /* The program's own chatter would mix with the result line. */
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    double painted = -1;
    Window windows[64];
    int window_count = 0;
    const double deadline = start + 60000;
    while (painted < 0 && wait_for_event(display, deadline)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect && window_count < 64) {
            windows[window_count++] = event.xmap.window;
            XDamageCreate(display, event.xmap.window, XDamageReportNonEmpty);
        } else if (event.type == damage_event + XDamageNotify) {
            painted = now_ms() - start;
        }
    }
    if (painted < 0) {
        fprintf(stderr, "first_paint: %s drew no window within a minute\n", argv[2]);
        kill(pid, SIGKILL);
        waitpid(pid, NULL, 0);
        return 1;
    }

    const double settled = now_ms() + settle_ms;
    while (wait_for_event(display, settled)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect && window_count < 64)
            windows[window_count++] = event.xmap.window;
    }
    const long peak = tree_peak_kb(pid);
    printf("first-paint %.1f peak-kb %ld\n", painted, peak);
    fflush(stdout);

    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom close_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    for (int i = 0; i < window_count; ++i) {
        XEvent message = { 0 };
        message.xclient.type = ClientMessage;
        message.xclient.window = windows[i];
        message.xclient.message_type = protocols;
        message.xclient.format = 32;
        message.xclient.data.l[0] = (long)close_window;
        message.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, windows[i], False, NoEventMask, &message);
    }
    XFlush(display);
    for (int waited = 0; waited < 100; ++waited) {
        if (waitpid(pid, NULL, WNOHANG) == pid)
            return 0;
        usleep(50000);
    }
    kill(pid, SIGTERM);
    usleep(500000);
    if (waitpid(pid, NULL, WNOHANG) != pid) {
        kill(pid, SIGKILL);
        waitpid(pid, NULL, 0);
    }
    return 0;
}
