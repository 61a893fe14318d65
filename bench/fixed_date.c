/* Preloaded by tools/compare-bare --date MMDD: the calendar day the game sees (the
 * December snowfall is on or off by the date), so a measurement can be made with or
 * without it on any day. Only the month and day of localtime_r change. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <time.h>

struct tm* localtime_r(const time_t* t, struct tm* out) {
    static struct tm* (*real)(const time_t*, struct tm*);
    if (!real) real = (struct tm * (*)(const time_t*, struct tm*)) dlsym(RTLD_NEXT, "localtime_r");
    struct tm* r = real(t, out);
    const char* d = getenv("VX_FIXED_DATE");
    if (r && d) {
        const int v = atoi(d);
        r->tm_mon = v / 100 - 1;
        r->tm_mday = v % 100;
    }
    return r;
}
