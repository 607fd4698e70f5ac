#include "service/OffThread.h"

#include <QThread>
#include <algorithm>

QThreadPool &offThreadPool()
{
    // Never destroyed: a step may still run while the program exits.
    static QThreadPool *const pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 2));
        return made;
    }();
    return *pool;
}
