#pragma once

struct WindowCheck;

// Judges every visible answer field at the hundredth, shows the result picture, counts a correct
// exercise and rewrites the evaluation table. An error ends it where it occurs.
void CheckAnswers(const WindowCheck &window);
