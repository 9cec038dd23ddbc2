#pragma once

#include "app/kestrin1.h"

#include <initializer_list>

// The one main window that the benchmarks share; the figure reaches it through fKestrin.
TfKestrin &BenchWindow();

// Selects exactly the listed exercise types through the menu, as the pupil would.
void selectTypes(TfKestrin &window, std::initializer_list<int> types);

// Types the correct answer, as the pupil sees the value shown, into every open field.
void typeCorrectAnswers(TfKestrin &window);

// Whether correct.png and false.png are in the working folder; a check needs them.
bool picturesPresent();
