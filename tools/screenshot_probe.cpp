// Shows the main window with one exercise on it, for the screenshots in docs/: the first
// exercise of the given type (and, for the oblique types, variant), optionally answered and
// checked. The window is the program's own; only the choice of exercise is scripted.
//
//   kestrin1_screenshot_probe TYPE [VARIANT] [checked | mistaken]

#include "app/kestrin1.h"
#include "runtime/format_value.h"
#include "runtime/random.h"
#include "test_support.h"
#include "widgets/field_frame_style.h"

#include <QApplication>

#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    installFieldFrameStyle();
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s TYPE [VARIANT] [checked]\n", argv[0]);
        return 2;
    }
    const int type = std::atoi(argv[1]);
    const int variant =
        argc > 2 && std::strcmp(argv[2], "checked") != 0 && std::strcmp(argv[2], "mistaken") != 0
            ? std::atoi(argv[2])
            : -1;
    // "checked" answers every open field right; "mistaken" gets the last open field wrong.
    const bool mistaken = std::strcmp(argv[argc - 1], "mistaken") == 0;
    const bool checked = mistaken || std::strcmp(argv[argc - 1], "checked") == 0;

    TfKestrin window;
    selectTypes(window, {type});
    // The oblique triangle's variant shows in the record: C lies beyond D exactly when AC < AD.
    std::uint32_t seed = 1;
    for (;; ++seed) {
        RandSeed(seed);
        window.btTest->click();
        const bool obtuse = window.values()[0][0] < window.values()[0][3];
        window.mTestNew->trigger();
        if (variant < 0 || (type >= 3 && obtuse == (variant == 1))) {
            break;
        }
    }
    RandSeed(seed);
    window.btTest->click();
    if (checked) {
        const QList<OpenField> fields = answerOpenFields(window);
        if (mistaken && !fields.isEmpty()) {
            const OpenField &last = fields.back();
            last.edit->setText(FormatValue(window.values()[last.row][last.column] + 1));
        }
        window.btTest->click();
    }
    window.show();
    return application.exec();
}
