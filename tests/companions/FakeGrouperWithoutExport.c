/* A library that does not export process_record_v201. */
int process_record_v200(char* a, char* line, char* b, char* c, char* d)
{
    (void)a;
    (void)line;
    (void)b;
    (void)c;
    (void)d;
    return 0;
}
