/* A document viewer for the tests: it maps its window late, titled with
   the document's file name, retitles it later without the name, and stays
   until its X server goes (at most a minute). It writes its window id, in
   decimal, into the file that LATE_VIEWER_RECORD names.

   late_viewer <document> */
#include <xcb/xcb.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kMapAfterMs = 1500, kRetitleAfterMs = 2000, kLifetimeMs = 60000, kStepMs = 20 };

static void set_title(xcb_connection_t* c, xcb_window_t window, const char* title)
{
    const char* names[] = {"_NET_WM_NAME", "UTF8_STRING"};
    xcb_atom_t atoms[2];
    for (int i = 0; i < 2; ++i) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(names[i]), names[i]), NULL);
        atoms[i] = r ? r->atom : XCB_ATOM_NONE;
        free(r);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, strlen(title), title);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atoms[0], atoms[1], 8, strlen(title), title);
    xcb_flush(c);
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const char* slash = strrchr(argv[1], '/');
    const char* name = slash ? slash + 1 : argv[1];
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;

    usleep(kMapAfterMs * 1000);
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 10, 10, 300, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, NULL);
    char title[512];
    snprintf(title, sizeof title, "%s - Late Viewer", name);
    set_title(c, window, title);
    xcb_map_window(c, window);
    xcb_flush(c);
    const char* record = getenv("LATE_VIEWER_RECORD");
    if (record) {
        FILE* f = fopen(record, "w");
        if (f) {
            fprintf(f, "%u\n", window);
            fclose(f);
        }
    }

    usleep(kRetitleAfterMs * 1000);
    set_title(c, window, "Late Viewer");

    for (int waited = 0; waited < kLifetimeMs && !xcb_connection_has_error(c); waited += kStepMs) {
        free(xcb_poll_for_event(c));
        usleep(kStepMs * 1000);
    }
    xcb_disconnect(c);
    return 0;
}
