/*
 * Gives freed glibc heap memory back to the system, at once and again 200 ms later.
 */
#include "service/HeapTrim.h"

#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void returnFreedMemoryNowAndSoon()
{
    returnFreedMemory();
    QTimer::singleShot(200, &returnFreedMemory);
}
