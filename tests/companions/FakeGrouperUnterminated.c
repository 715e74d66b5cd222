/* A grouper that leaves out the terminator: for a record starting with 'L'
   it copies "LONGER" into every buffer, for any other record "AB", without
   a zero byte behind either. */
#include <string.h>

int process_record_v201(char* a, char* line, char* b, char* c, char* d)
{
    const char* text = line[0] == 'L' ? "LONGER" : "AB";
    const size_t length = strlen(text);
    memcpy(a, text, length);
    memcpy(b, text, length);
    memcpy(c, text, length);
    memcpy(d, text, length);
    return 0;
}
