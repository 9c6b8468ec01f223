/* Pointer input for KWin on Wayland, as a player gives it, through KWin's fake-input protocol.
 *
 * Reads one command a line on standard input and answers "ok" once the compositor has handled it:
 *   move X Y          the pointer to X, Y in the compositor's logical coordinates
 *   button CODE 1|0   press or release an evdev button (272, 0x110, is the left one)
 * Exits with 0 at the end of its input, 1 where KWin offers no fake input to it (KWin offers it
 * only to a program that a desktop entry trusts with it) or the connection fails, 2 on a line it
 * does not know. A test helper: never installed. */

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <wayland-client.h>

#include "fake-input-client-protocol.h"

/* pointer_motion_absolute came with version 3 */
enum { NEEDED_VERSION = 3 };

static struct org_kde_kwin_fake_input *fake_input;

static void global_added(void *data, struct wl_registry *registry, uint32_t name,
                         const char *interface, uint32_t version)
{
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0
        && version >= NEEDED_VERSION)
        fake_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface,
                                      NEEDED_VERSION);
}

static void global_removed(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global_added, global_removed};

/* Sends a request's effect on its way and waits until the compositor has handled it. */
static int handled(struct wl_display *display)
{
    if (wl_display_roundtrip(display) < 0) {
        fprintf(stderr, "brixotal-fake-input: the compositor went away: %s\n", strerror(errno));
        return 0;
    }
    puts("ok");
    fflush(stdout);
    return 1;
}

int main(void)
{
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "brixotal-fake-input: no Wayland display: %s\n", strerror(errno));
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    if (wl_display_roundtrip(display) < 0 || !fake_input) {
        fprintf(stderr, "brixotal-fake-input: the compositor offers no org_kde_kwin_fake_input"
                        " of version %d to this program\n", NEEDED_VERSION);
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fake_input, "Brixotal tests", "plays the game as a player");
    if (!handled(display))
        return 1;

    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        double x, y;
        unsigned code, state;
        char end;
        if (sscanf(line, "move %lf %lf %c", &x, &y, &end) == 2)
            org_kde_kwin_fake_input_pointer_motion_absolute(fake_input, wl_fixed_from_double(x),
                                                            wl_fixed_from_double(y));
        else if (sscanf(line, "button %u %u %c", &code, &state, &end) == 2 && state <= 1)
            org_kde_kwin_fake_input_button(fake_input, code, state);
        else {
            fprintf(stderr, "brixotal-fake-input: not a command: %s", line);
            return 2;
        }
        if (!handled(display))
            return 1;
    }
    org_kde_kwin_fake_input_destroy(fake_input);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return 0;
}
