/* A grouper that echoes fields of the record: a = characters 1-5, c = 6-10,
   b = 11-28 (each stopping at the line end), d = the length of the line it
   was given, line end included. */
#include <stdio.h>
#include <string.h>

static void copy_field(char* out, const char* line, size_t from, size_t width)
{
    const size_t length = strcspn(line, "\n");
    size_t n = 0;
    while (n < width && from + n < length) {
        out[n] = line[from + n];
        ++n;
    }
    out[n] = '\0';
}

int process_record_v201(char* a, char* line, char* b, char* c, char* d)
{
    copy_field(a, line, 0, 5);
    copy_field(c, line, 5, 5);
    copy_field(b, line, 10, 18);
    snprintf(d, 6, "%zu", strlen(line));
    return 0;
}
