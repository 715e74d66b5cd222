/* A SANE backend for the tests, named "latch", whose reader thread is run
   the way SANE's thread helper runs a backend's reader: the reader asks to
   be cancelled asynchronously, writes the page into a pipe, and is
   cancelled and joined when the last byte has been read. This reader takes
   the lock of a stdio stream of the backend's, writes the last byte and
   keeps the lock a while, with no cancellation point in between, as the C
   library's own code does inside its locks; a reader killed there leaves
   the lock held for good, and the backend then ends the page with an I/O
   error instead of its last bytes. Device "latch:0" scans a
   grey page of kWidth x kHeight; starting a scan on "latch:crash" ends the
   process that hosts the backend. SANE's dll backend loads it as
   libsane-latch.so.1 from a folder on LD_LIBRARY_PATH. */
#include <sane/sane.h>

#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

enum { kWidth = 16, kHeight = 12, kPageBytes = kWidth * kHeight };

static const SANE_Device kPage = {"0", "Latch", "Reader", "flatbed scanner"};
static const SANE_Device kCrash = {"crash", "Latch", "Crash", "flatbed scanner"};
static const SANE_Device* kDevices[] = {&kPage, &kCrash, NULL};

struct Latch
{
    int crash;
    int pipe[2];
    pthread_t reader;
    int reading;
    int total;
    int eof;
    FILE* stream; /* whose lock the reader holds at the page's end */
};

static struct Latch latch;

static void holdWithoutCancellationPoint(long milliseconds)
{
    struct timespec start, now;
    clock_gettime(CLOCK_MONOTONIC, &start);
    do
        clock_gettime(CLOCK_MONOTONIC, &now);
    while ((now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000 < milliseconds);
}

static void* readPage(void* unused)
{
    (void)unused;
    int old;
    pthread_setcancelstate(PTHREAD_CANCEL_ENABLE, &old);
    pthread_setcanceltype(PTHREAD_CANCEL_ASYNCHRONOUS, &old);
    unsigned char page[kPageBytes];
    for (int i = 0; i < kPageBytes; ++i)
        page[i] = (unsigned char)(i % kWidth * 16);
    if (write(latch.pipe[1], page, kPageBytes - 1) != kPageBytes - 1)
        return NULL;
    flockfile(latch.stream);
    /* the raw system call, which unlike write() is no cancellation point */
    if (syscall(SYS_write, latch.pipe[1], page + kPageBytes - 1, 1) == 1)
        holdWithoutCancellationPoint(300);
    funlockfile(latch.stream);
    return NULL;
}

static void endReader(void)
{
    if (!latch.reading)
        return;
    close(latch.pipe[0]);
    pthread_cancel(latch.reader);
    pthread_join(latch.reader, NULL);
    close(latch.pipe[1]);
    latch.reading = 0;
}

SANE_Status sane_latch_init(SANE_Int* version, SANE_Auth_Callback authorize)
{
    (void)authorize;
    if (version)
        *version = SANE_VERSION_CODE(1, 0, 0);
    return SANE_STATUS_GOOD;
}

void sane_latch_exit(void)
{
    if (latch.stream)
        fclose(latch.stream);
    latch.stream = NULL;
}

SANE_Status sane_latch_get_devices(const SANE_Device*** list, SANE_Bool localOnly)
{
    (void)localOnly;
    *list = kDevices;
    return SANE_STATUS_GOOD;
}

SANE_Status sane_latch_open(SANE_String_Const name, SANE_Handle* handle)
{
    FILE* stream = latch.stream ? latch.stream : fopen("/dev/null", "w");
    if (!stream)
        return SANE_STATUS_IO_ERROR;
    memset(&latch, 0, sizeof latch);
    latch.stream = stream;
    latch.crash = strcmp(name, "crash") == 0;
    *handle = &latch;
    return SANE_STATUS_GOOD;
}

void sane_latch_close(SANE_Handle handle)
{
    (void)handle;
    endReader();
}

const SANE_Option_Descriptor* sane_latch_get_option_descriptor(SANE_Handle handle, SANE_Int option)
{
    (void)handle;
    (void)option;
    return NULL;
}

SANE_Status sane_latch_control_option(SANE_Handle handle, SANE_Int option, SANE_Action action, void* value,
                                      SANE_Int* info)
{
    (void)handle; (void)option; (void)action; (void)value; (void)info;
    return SANE_STATUS_UNSUPPORTED;
}

SANE_Status sane_latch_get_parameters(SANE_Handle handle, SANE_Parameters* parameters)
{
    (void)handle;
    parameters->format = SANE_FRAME_GRAY;
    parameters->last_frame = SANE_TRUE;
    parameters->bytes_per_line = kWidth;
    parameters->pixels_per_line = kWidth;
    parameters->lines = kHeight;
    parameters->depth = 8;
    return SANE_STATUS_GOOD;
}

SANE_Status sane_latch_start(SANE_Handle handle)
{
    (void)handle;
    if (latch.crash)
        kill(getpid(), SIGKILL);
    endReader();
    if (pipe(latch.pipe) != 0)
        return SANE_STATUS_IO_ERROR;
    if (pthread_create(&latch.reader, NULL, readPage, NULL) != 0)
        return SANE_STATUS_NO_MEM;
    latch.reading = 1;
    latch.total = 0;
    latch.eof = 0;
    return SANE_STATUS_GOOD;
}

SANE_Status sane_latch_read(SANE_Handle handle, SANE_Byte* data, SANE_Int maxLength, SANE_Int* length)
{
    (void)handle;
    *length = 0;
    if (latch.eof)
        return SANE_STATUS_EOF;
    if (!latch.reading)
        return SANE_STATUS_INVAL;
    const ssize_t got = read(latch.pipe[0], data, (size_t)maxLength);
    if (got <= 0)
        return SANE_STATUS_IO_ERROR;
    latch.total += (int)got;
    if (latch.total >= kPageBytes) {
        endReader();
        latch.eof = 1;
        if (ftrylockfile(latch.stream) != 0)
            return SANE_STATUS_IO_ERROR; /* held by a reader that is gone */
        funlockfile(latch.stream);
    }
    *length = (SANE_Int)got;
    return SANE_STATUS_GOOD;
}

void sane_latch_cancel(SANE_Handle handle)
{
    (void)handle;
    endReader();
}

SANE_Status sane_latch_set_io_mode(SANE_Handle handle, SANE_Bool nonBlocking)
{
    (void)handle;
    return nonBlocking ? SANE_STATUS_UNSUPPORTED : SANE_STATUS_GOOD;
}

SANE_Status sane_latch_get_select_fd(SANE_Handle handle, SANE_Int* fd)
{
    (void)handle; (void)fd;
    return SANE_STATUS_UNSUPPORTED;
}
