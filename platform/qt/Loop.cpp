// The message loop is Qt's own.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/Backend.h"

void QtBackend::RunMessageLoop()
{
    looping_ = true;
    QApplication::exec();
    looping_ = false;
}

// Outside the loop there is nothing to end: Run does not start it once the
// program has asked to end, and an exit asked for now would end the next
// run of the loop at once.
void QtBackend::Terminate()
{
    if (looping_) QApplication::exit(0);
}

void QtBackend::Post(std::function<void()> task)
{
    QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
}

// A Linux program tells of its fault where it was started, and ends with
// a core dump for the one who debugs it.
void QtBackend::Fail(const std::string& what)
{
    std::fprintf(stderr, "potterinko: %s\n", what.c_str());
    std::abort();
}
