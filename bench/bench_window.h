#pragma once

#include "app/kestrin1.h"

// selectTypes and answerOpenFields, as the tests use them.
#include "test_support.h"

// The one main window that the benchmarks share; the figure reaches it through fKestrin.
TfKestrin &BenchWindow();

// Whether correct.png and false.png are in the working folder; a check needs them.
bool picturesPresent();
