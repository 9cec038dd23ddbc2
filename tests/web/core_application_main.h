// Included before each suite that runs under node: there is no window system there, so
// QTEST_MAIN makes a QCoreApplication instead of a QApplication. Only the test functions that
// need no window are run.
#pragma once

#include <QtTest/qtest.h>

#undef QTEST_MAIN_SETUP
#define QTEST_MAIN_SETUP() QTEST_QAPP_SETUP(QCoreApplication)
