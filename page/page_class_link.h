#pragma once

#include <QString>

class TfKestrin;

// In the browser: the class link. A teacher's link names a set in the page's address,
// kestrin1.html?types=3,4&code=K7Q2M&form=B (the form A when none is given); the window then
// starts with those types ticked and the generator seeded from the code and the form, so that
// its exercises are that form's of the sheet, and Test > New starts them again from the first.
// Without the three parameters, or with a wrong one, the window starts as it always does.
// Called once, after the window is made.
void startClassLink(TfKestrin &window);

// The line the page's text gives the link: which set the window holds, or what was wrong with
// the link; empty without a link.
QString classLinkLine();
