#include "browser/page_screen.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <emscripten.h>
#include <emscripten/bind.h>

#include <utility>

// A query for the ratio as it is now reports the change away from it, once; it is then asked
// again for the new ratio. Not every change is reported: Chromium reports none when the ratio
// falls to 1 (a window dragged from a laptop's screen to a projector), so the ratio is also read
// twice a second. Qt's handler for a resized page sets the canvas's backing size from the ratio,
// so it is run first. (JavaScript, left as written.)
// clang-format off
EM_JS(void, watchPageRatio, (), {
    let known = window.devicePixelRatio;
    const check = function() {
        if (window.devicePixelRatio === known) {
            return;
        }
        known = window.devicePixelRatio;
        window.dispatchEvent(new Event('resize'));
        Module['kestrin1PageRatioChanged']();
    };
    const watch = function() {
        window.matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)')
            .addEventListener('change', function() {
                watch();
                check();
            }, { once: true });
    };
    watch();
    window.setInterval(check, 500);
});
// clang-format on

namespace {

struct Follower
{
    QPointer<QObject> context;
    std::function<void()> changed;
};

QList<Follower> &followers()
{
    static QList<Follower> list;
    return list;
}

void pageRatioChanged()
{
    // The canvas has its new backing size by now, but what the windows had painted is gone.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->isVisible()) {
            widget->update();
        }
    }
    followers().removeIf([](const Follower &follower) { return !follower.context; });
    for (const Follower &follower : std::as_const(followers())) {
        QMetaObject::invokeMethod(follower.context, follower.changed, Qt::QueuedConnection);
    }
}

} // namespace

EMSCRIPTEN_BINDINGS(kestrin1_page_screen)
{
    emscripten::function("kestrin1PageRatioChanged", &pageRatioChanged);
}

void followPageRatio(QObject *context, std::function<void()> changed)
{
    [[maybe_unused]] static const bool watching = [] {
        watchPageRatio();
        return true;
    }();
    followers().append({context, std::move(changed)});
}

std::optional<bool> formScrolledOnPage(const QWidget &window, const QSize &laidOut)
{
    QScreen *screen = window.screen();
    if (!screen) {
        return std::nullopt;
    }
    const QSize page = screen->availableGeometry().size();
    return laidOut.width() > page.width() || laidOut.height() > page.height();
}
