/*
 * Attaches Qt's kinetic scroller to a viewport for touch gestures, then turns overshoot off on
 * both axes.
 */
#include "browser/page_touch.h"

#include <QScroller>
#include <QVariant>
#include <QWidget>

void panOnTouch(QWidget *viewport)
{
    QScroller::grabGesture(viewport, QScroller::TouchGesture);
    QScrollerProperties properties = QScroller::scroller(viewport)->scrollerProperties();
    for (auto policy : {QScrollerProperties::HorizontalOvershootPolicy,
                        QScrollerProperties::VerticalOvershootPolicy}) {
        properties.setScrollMetric(policy,
                                   QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    }
    // scrollerProperties() returned a copy, so the policies changed above take effect only once
    // set back.
    QScroller::scroller(viewport)->setScrollerProperties(properties);
}
