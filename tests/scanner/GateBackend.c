/* A SANE backend for the tests, named "gate", that takes its time the way
   a workstation's network backends do: every device listing appends a
   line to the file that SANE_GATE_LOG names, then waits while the file
   that SANE_GATE_HOLD names exists (at most a minute). It lists one device,
   "gate:ward", which cannot be opened. SANE's dll backend loads it as
   libsane-gate.so.1 from a folder on LD_LIBRARY_PATH. */
#include <sane/sane.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static const SANE_Device kWard = {"ward", "Ward", "Gate", "flatbed scanner"};
static const SANE_Device* kDevices[] = {&kWard, NULL};

SANE_Status sane_gate_init(SANE_Int* version, SANE_Auth_Callback authorize)
{
    (void)authorize;
    if (version)
        *version = SANE_VERSION_CODE(1, 0, 0);
    return SANE_STATUS_GOOD;
}

void sane_gate_exit(void) {}

SANE_Status sane_gate_get_devices(const SANE_Device*** list, SANE_Bool localOnly)
{
    (void)localOnly;
    const char* log = getenv("SANE_GATE_LOG");
    if (log) {
        FILE* f = fopen(log, "a");
        if (f) {
            fputs("listed\n", f);
            fclose(f);
        }
    }
    const char* hold = getenv("SANE_GATE_HOLD");
    for (int waited = 0; hold && waited < 60000 && access(hold, F_OK) == 0; waited += 20)
        usleep(20000);
    *list = kDevices;
    return SANE_STATUS_GOOD;
}

SANE_Status sane_gate_open(SANE_String_Const name, SANE_Handle* handle)
{
    (void)name;
    (void)handle;
    return SANE_STATUS_DEVICE_BUSY;
}

void sane_gate_close(SANE_Handle handle) { (void)handle; }

const SANE_Option_Descriptor* sane_gate_get_option_descriptor(SANE_Handle handle, SANE_Int option)
{
    (void)handle;
    (void)option;
    return NULL;
}

SANE_Status sane_gate_control_option(SANE_Handle handle, SANE_Int option, SANE_Action action, void* value,
                                     SANE_Int* info)
{
    (void)handle; (void)option; (void)action; (void)value; (void)info;
    return SANE_STATUS_UNSUPPORTED;
}

SANE_Status sane_gate_get_parameters(SANE_Handle handle, SANE_Parameters* parameters)
{
    (void)handle; (void)parameters;
    return SANE_STATUS_INVAL;
}

SANE_Status sane_gate_start(SANE_Handle handle)
{
    (void)handle;
    return SANE_STATUS_IO_ERROR;
}

SANE_Status sane_gate_read(SANE_Handle handle, SANE_Byte* data, SANE_Int maxLength, SANE_Int* length)
{
    (void)handle; (void)data; (void)maxLength;
    *length = 0;
    return SANE_STATUS_EOF;
}

void sane_gate_cancel(SANE_Handle handle) { (void)handle; }

SANE_Status sane_gate_set_io_mode(SANE_Handle handle, SANE_Bool nonBlocking)
{
    (void)handle; (void)nonBlocking;
    return SANE_STATUS_UNSUPPORTED;
}

SANE_Status sane_gate_get_select_fd(SANE_Handle handle, SANE_Int* fd)
{
    (void)handle; (void)fd;
    return SANE_STATUS_UNSUPPORTED;
}
