/* A grouper that writes far more than each buffer's size: 40 to 60
   characters and a terminator into every buffer. */
#include <string.h>

static void fill(char* out, char c, size_t count)
{
    memset(out, c, count);
    out[count] = '\0';
}

int process_record_v201(char* a, char* line, char* b, char* c, char* d)
{
    (void)line;
    fill(a, 'A', 40);
    fill(b, 'B', 60);
    fill(c, 'C', 40);
    fill(d, 'D', 40);
    return 0;
}
