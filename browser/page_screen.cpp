#include "browser/page_screen.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <emscripten.h>
#include <emscripten/bind.h>

#include <utility>

// Qt 6.4's painter never draws at a ratio below 1, while its screen on the page takes the
// browser's ratio as it is: zoomed out, the windows' backing stores are made smaller than the
// window and drawn into at ratio 1, so only their top left part is drawn and shown. Below 1,
// Qt is given the ratio 1 (the browser shrinks the canvas into the page) and the browser's own
// ratio is kept for the watch below. (JavaScript, left as written.)
// clang-format off
EM_JS(void, clampPageRatio, (), {
    let holder = window;
    let own;
    while (holder && !(own = Object.getOwnPropertyDescriptor(holder, 'devicePixelRatio'))) {
        holder = Object.getPrototypeOf(holder);
    }
    if (!own || !own.get || (holder === window && !own.configurable)) {
        return;
    }
    const browserRatio = function() { return own.get.call(window); };
    Module['kestrin1BrowserRatio'] = browserRatio;
    Object.defineProperty(window, 'devicePixelRatio', {
        configurable: true,
        enumerable: true,
        get: function() { return Math.max(1, browserRatio()); },
    });
});
// clang-format on

// A query for the browser's ratio as it is now reports the change away from it, once; it is
// then asked again for the new ratio. Not every change is reported: Chromium reports none when
// the ratio falls to 1 (a window dragged from a laptop's screen to a projector), so the ratio is
// also read twice a second. Qt's handler for a resized page sets the canvas's backing size from
// the ratio, so it is run first; only a change of the ratio Qt is given is handed on.
// (JavaScript, left as written.)
// clang-format off
EM_JS(void, watchPageRatio, (), {
    const browserRatio = Module['kestrin1BrowserRatio']
        || function() { return window.devicePixelRatio; };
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
        window.matchMedia('(resolution: ' + browserRatio() + 'dppx)')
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

void keepPageRatioDrawable()
{
    clampPageRatio();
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
