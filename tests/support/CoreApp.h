#pragma once
// The one QCoreApplication of a test binary without windows. It is made on first use and
// never destroyed: a static one would be torn down at exit after Qt's own globals (the
// sound device list among them), which crashes the binary after every test has passed.

#include <QCoreApplication>

namespace brillor::test {

inline QCoreApplication& coreApp()
{
    static int argc = 1;
    static char name[] = "io_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    return *QCoreApplication::instance();
}

} // namespace brillor::test
